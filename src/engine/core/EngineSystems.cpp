#include "engine/core/Engine.h"
#include "engine/core/EngineComponents.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Physics.h"
#include "engine/services/AdsOverlay.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/tween/Timer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIComponents.h"

namespace engine {

// Each engine system hooks itself into the frame of a fresh engine here.
void RegisterBuiltinSystems(Engine& engine) {
    (void)engine;
    RegisterEngineComponents();
    RegisterUIComponents();
    Animation::InstallClock(engine);  // first after the Update pass, as if it ran in it
    Physics::Install(engine);
    Input::Install(engine);
    EventSystem::Install(engine);   // UI events right after the input is latched
    TweenManager::Install(engine);  // tweens before timers, after the routines
    Timer::Install(engine);
    engine.AddFrameHook(FramePhase::Update, [] {
        AdsService::Step(Time::unscaledDeltaTime());
        AdsOverlay::Sync();
    });
    engine.AddResetHook([] {
        AdsService::Reset();
        AnalyticsService::Reset();
    });
}

}  // namespace engine
