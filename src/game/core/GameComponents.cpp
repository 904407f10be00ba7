#include "game/core/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "framework/GameSoundManager.h"
#include "framework/TimerMgr.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TimerMgr>("TimerMgr");
    ComponentRegistry::Register<GameSoundManager>("GameSoundManager");
}
