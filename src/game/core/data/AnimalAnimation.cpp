/*
 * Copies three state names from the global constants and chooses between pose and idle by a random
 * draw.
 */
#include "game/core/data/AnimalAnimation.h"

#include "config/globalConfig.h"
#include "engine/core/Random.h"

AnimalAnimation::AnimalAnimation() {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    walkName = global.AnimalWalk;
    poseName = global.AnimalPose;
    idleName = global.AnimalIdle;
}

const std::string& AnimalAnimation::GetRandomName() const {
    return GetNameForDraw(engine::Random::value());
}

const std::string& AnimalAnimation::GetNameForDraw(float draw) const {
    // A draw of exactly 0.5 gives the idle.
    return draw > 0.5f ? poseName : idleName;
}
