/*
 * Registers three component types with the engine's component registry, each under a text name
 * equal to its class name.
 */
#include "game/core/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "framework/GameSoundManager.h"
#include "framework/TimerMgr.h"
#include "ui/RepeatButton.h"

void RegisterGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<TimerMgr>("TimerMgr");
    ComponentRegistry::Register<GameSoundManager>("GameSoundManager");
    ComponentRegistry::Register<RepeatButton>("RepeatButton");
}
