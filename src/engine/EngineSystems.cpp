#include "engine/AdsOverlay.h"
#include "engine/AdsService.h"
#include "engine/AnalyticsService.h"
#include "engine/Engine.h"
#include "engine/EngineComponents.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "engine/Timer.h"
#include "engine/TweenManager.h"
#include "engine/UIComponents.h"

namespace engine {

// Each engine system hooks itself into the frame of a fresh engine here.
void RegisterBuiltinSystems(Engine& engine) {
    (void)engine;
    RegisterEngineComponents();
    RegisterUIComponents();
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
