/*
 * Points icon paths, three of them read from the global config, at the engine's built-in pictures.
 */
#include "ui/UIPictures.h"

#include <string>
#include <utility>

#include "config/globalConfig.h"
#include "engine/core/Debug.h"
#include "engine/ui/SpritePicture.h"

namespace UIPictures {

void Install() {
    const auto& config = Config::globalConfig::getInstace();
    // Built inside the function because the first three paths are known only once the config can
    // be read.
    const std::pair<std::string, const char*> pictures[] = {
        {config.AdvertAddTourist, "builtin/person"}, {config.AdvertAddVisit, "builtin/clock"},
        {config.AdvertAddTicket, "builtin/ticket"},  {"UIAtlas/UIAdvertActivity/GoldHeap", "builtin/coins"},
        {"UIAtlas/Main/Gold", "builtin/coin"},       {"UIAtlas/UIItemIcon/Star", "builtin/star"},
    };
    // A failed alias is logged and the loop goes on, so one missing picture does not cost the
    // others theirs.
    for (const auto& [path, picture] : pictures)
        if (!engine::SpritePictures::Alias(path, picture))
            engine::Debug::LogError("UIPictures: no picture " + std::string(picture) + " for " + path);
}

}  // namespace UIPictures
