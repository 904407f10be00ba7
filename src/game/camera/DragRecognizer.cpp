#include "game/camera/DragRecognizer.h"

#include <array>
#include <string_view>

#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "ui/PageMgr.h"
#include "ui/UIPage.h"

namespace {
constexpr std::array<std::string_view, 3> kUpgradePages = {"UIParkPage", "UIEntryPage", "UIZooPage"};
}

bool DragRecognizer::CanBegin(const engine::DragGesture& drag, const std::vector<engine::Touch>& touches) {
    if (!BaseCanBegin(drag, touches)) return false;
    if (IsPointerOverUIObject()) return false;
    if (!HasMovedEnough(drag, touches)) return false;
    for (UIPage* page : PageMgr::AllPages())
        for (std::string_view name : kUpgradePages)
            if (page->name == name && page->isActive()) return false;
    return true;
}

bool DragRecognizer::IsPointerOverUIObject() {
    int pointer = engine::Input::kMouseFingerId;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch first = engine::Input::GetTouch(0);
        mousePosition = first.position;
        pointer = first.fingerId;
    } else {
        const engine::Vector3 m = engine::Input::mousePosition();
        mousePosition = {m.x, m.y};
    }
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    engine::PointerEventData data(events);
    data.position = mousePosition;
    results.clear();
    events->RaycastAll(data, results);
    for (const engine::RaycastResult& hit : results)
        if (hit.gameObject.get()) return true;
    return events->IsPointerOverGameObject(pointer);
}

void DragRecognizer::OnTap(engine::TapGesture& tap) {
    if (IsPointerOverUIObject()) return;
    if (tapRouter) tapRouter(tap);
}
