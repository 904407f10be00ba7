/*
 * Hooks page tracking and template loading into PageMgr; the flag makes later calls return.
 */
#include "ui/UIBind.h"

#include <string>

#include "engine/scene/Resources.h"
#include "ui/PageMgr.h"

void UIBind::Bind() {
    if (isBind) return;
    isBind = true;
    PageMgr::Track();
    PageMgr::delegateSyncLoadUI = [](const std::string& path) {
        return engine::Resources::LoadTemplate(path);
    };
}
