#include "config/globalConfig.h"

namespace Config {

// The store links and the attribution key are per deployment and never live in the source.
globalConfig::globalConfig()
    : GameUpdateAppleUrl(ZOO_GAME_UPDATE_APPLE_URL),
      GameUpdateAndroidUrl(ZOO_GAME_UPDATE_ANDROID_URL),
      AttributionDevKey(ZOO_ATTRIBUTION_DEV_KEY) {}

globalConfig& globalConfig::getInstace() {
    if (!_inst) _inst = new globalConfig();  // lives for the whole run
    return *_inst;
}

}  // namespace Config
