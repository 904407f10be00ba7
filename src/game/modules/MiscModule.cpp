/*
 * Runs the free-item balloon as a state machine whose state and elapsed time live in MiscModel, so
 * Init can resume from them. Tick counts time and, once the limit is reached, has
 * ShowFreeItemAdButton load a balloon and start the arrival routine. That routine ends by
 * switching tap detection on. A tap opens the offer page with a callback, the callback starts the
 * departure routine, and that routine sets the cool-down and restarts the clock. The balloon may
 * vanish with its scene, so both routines test the reference again after waiting.
 */
#include "game/modules/MiscModule.h"

#include <cstdlib>
#include <sstream>
#include <vector>

#include "config/globalConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"
#include "framework/ResourceManager.h"
#include "framework/RoutineRunner.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"

namespace {

// A number as C# float parsing takes it; a part that is not one gives 0.
float ParsePart(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    const float value = std::strtof(begin, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t'))
        ++end;
    // The whole part must be a number, trailing blanks aside: "1.5 " gives 1.5, while "1.5x" stops
    // at the x and gives 0, as does an empty part.
    if (end == begin || end == nullptr || *end != '\0') return 0.0f;
    return value;
}

}  // namespace

void MiscModule::Init() {
    // If the asset can't be loaded, the default config stays in place and the set-up goes on.
    if (auto* asset = ResourceManager::GetInstance()->LoadObject<engine::TextAsset>(ConfigPath))
        freeItemAdConfig = FreeItemAdConfig::FromJson(asset->text());
    MiscModel* model = miscModel();
    // A balloon that was hovering or on its way when the state was last set comes back in place,
    // without flying in again.
    if (model->freeItemAdState == FreeItemAdState::Opened ||
        model->freeItemAdState == FreeItemAdState::Opening)
        ShowFreeItemAdButton(true);
    else
        clocking = true;
}

void MiscModule::Release() {
    clocking = false;
    detectBalloonClick = false;
    positionBalloon = false;
    // Both routines write to this module's members when they resume, so they are stopped before
    // the balloon is dealt with.
    StopRoutine(leaveCoroutine);
    StopRoutine(comeCoroutine);
    if (balloonTrans) {
        engine::TweenManager::Kill(balloonTrans.get());
        engine::TweenManager::Kill(balloonTrans->gameObject());
        SetColliderEnabled(false);
    }
}

PlayerData* MiscModule::playerData() const {
    return GlobalDataManager::GetInstance()->playerData.get();
}

engine::Camera* MiscModule::sceneCamera() {
    // Only the main camera sees the balloon where the player does: while the showcase or another
    // camera has replaced it there is nothing to tap.
    return engine::Camera::main();
}

void MiscModule::Tick(int) {
    MiscModel* model = miscModel();
    // This return stands before both the clock and the tap test, so neither runs until the
    // tutorial is complete.
    if (!MiscModel::IsTutorialComplete()) return;
    if (clocking) {
        model->elapseTime += engine::Time::deltaTime();
        const Config::globalConfig& global = Config::globalConfig::getInstace();
        // A negative threshold means that nothing is due. It stays so unless the state is Unstart
        // or CoolDown, each of which has its own limit. With a limit of 60, an elapsed time of
        // 59.9 waits and 60.1 brings the balloon.
        float threshold = -1.0f;
        if (model->freeItemAdState == FreeItemAdState::Unstart)
            threshold = static_cast<float>(global.AdvertFreeItemTime);
        if (model->freeItemAdState == FreeItemAdState::CoolDown)
            threshold = static_cast<float>(global.AdvertFreeItemCD);
        if (threshold >= 0.0f && model->elapseTime >= threshold) {
            // The clock stops before the balloon is requested, otherwise later ticks would go on
            // counting towards another one. FinishBalloonLeave starts it again.
            model->elapseTime = 0.0f;
            clocking = false;
            ShowFreeItemAdButton(false);
        }
    }
    if (detectBalloonClick) DetectButtonClick();
}

engine::Vector3 MiscModule::GetBalloonEndPos() {
    std::vector<std::string> parts;
    std::stringstream text(Config::globalConfig::getInstace().AdvertFreeItemPos);
    for (std::string part; std::getline(text, part, ',');)
        parts.push_back(part);
    // "1,2.5,-3" gives (1, 2.5, -3) and "1,2" gives the origin. Parts after the third are ignored,
    // and a part that is no number zeroes just its own axis.
    if (parts.size() < 3) return {0.0f, 0.0f, 0.0f};
    return {ParsePart(parts[0]), ParsePart(parts[1]), ParsePart(parts[2])};
}

void MiscModule::ShowFreeItemAdButton(bool immediate) {
    engine::GameObject* balloon =
        ResourceManager::GetInstance()->LoadSceneObject(freeItemAdConfig.balloonTmpl);
    balloonEndPos = GetBalloonEndPos();
    balloonTrans = balloon->transform();
    // Cleared first, so a balloon without children doesn't keep the animator of the one before. A
    // null animator is allowed and simply means no animation.
    balloonAnimator = nullptr;
    if (balloonTrans->childCount() > 0)
        balloonAnimator = balloonTrans->GetChild(0)->gameObject()->GetComponent<engine::Animator>();
    // Taps stay off until the arrival routine has put the balloon in place.
    detectBalloonClick = false;
    StopRoutine(comeCoroutine);
    comeCoroutine = StartRoutine(FinishBalloonCome(immediate));
}

bool MiscModule::StatePlayed() const {
    // Without an animator the state counts as finished, so the routines that wait on this never
    // hang. A clip of 2 seconds counts as played after about 1.96.
    return !balloonAnimator || balloonAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime >= StateEndTime;
}

void MiscModule::SetColliderEnabled(bool on) {
    if (!balloonTrans) return;
    if (auto* collider = balloonTrans->gameObject()->GetComponent<engine::Collider>())
        collider->set_enabled(on);
}

engine::Routine MiscModule::FinishBalloonCome(bool immediate) {
    miscModel()->freeItemAdState = FreeItemAdState::Opening;
    co_await engine::NextFrame{};
    // The balloon can be gone with the zoo scene by now.
    if (!balloonTrans) co_return;
    balloonTrans->set_position(balloonEndPos);
    if (immediate) {
        detectBalloonClick = true;
        positionBalloon = true;
        // Starting at normalised time 1 skips to the end of the idle clip, where the animated
        // arrival below starts it from 0.
        if (balloonAnimator) balloonAnimator->Play(animStateIdle, 0, 1.0f);
        miscModel()->freeItemAdState = FreeItemAdState::Opened;
        co_return;
    }
    // The collider is off during the flight and comes back on together with tap detection.
    SetColliderEnabled(false);
    if (balloonAnimator) balloonAnimator->Play(animStateCome, 0, 0.0f);
    while (!StatePlayed()) {
        co_await engine::NextFrame{};
        if (!balloonTrans) co_return;
    }
    SetColliderEnabled(true);
    detectBalloonClick = true;
    positionBalloon = true;
    if (balloonAnimator) balloonAnimator->Play(animStateIdle, 0, 0.0f);
    miscModel()->freeItemAdState = FreeItemAdState::Opened;
}

engine::Routine MiscModule::FinishBalloonLeave() {
    if (balloonAnimator) balloonAnimator->Play(animStateLeave, 0, 0.0f);
    // The loop also ends when the balloon disappears. The lines after it still run then, so the
    // cool-down begins either way.
    while (balloonTrans && !StatePlayed())
        co_await engine::NextFrame{};
    if (balloonTrans) {
        engine::GameObject* balloon = balloonTrans->gameObject();
        balloon->SetActive(false);
        engine::Object::Destroy(balloon);
    }
    balloonTrans = nullptr;
    balloonAnimator = nullptr;
    miscModel()->freeItemAdState = FreeItemAdState::CoolDown;
    clocking = true;
}

bool MiscModule::IsPointerOverUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    // With no touch on the screen, as with a mouse, the interface is not considered and the ray
    // into the scene alone decides.
    if (events == nullptr || engine::Input::touchCount() < 1) return false;
    return events->IsPointerOverGameObject(engine::Input::GetTouch(0).fingerId);
}

void MiscModule::DetectButtonClick() {
    if (IsPointerOverUI() || !engine::Input::GetMouseButtonDown(0)) return;
    engine::Camera* camera = sceneCamera();
    if (camera == nullptr || !balloonTrans) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay(engine::Input::mousePosition()), hit,
                                  TapRayLength))
        return;
    // The hit must be the balloon's own transform; a ray that reports another object is no tap on
    // the balloon.
    if (hit.transform() != balloonTrans.get()) return;
    // Without an offer page a tap changes nothing: the balloon stays, still tappable, rather than
    // waiting for a page that will never close.
    Presentation& screens = Presentation::Current();
    if (!screens.HasAdvertTouristPage()) return;
    miscModel()->freeItemAdState = FreeItemAdState::ViewOpened;
    // Switched off before the page opens, so further presses can't open it twice. The callback
    // holds a plain pointer to this module, which has to outlive the page.
    detectBalloonClick = false;
    screens.ShowAdvertTouristPage(FreeItemPageData, [this](int detail) { OnAdvertTouristPageClose(detail); });
}

void MiscModule::OnAdvertTouristPageClose(int) {
    positionBalloon = false;
    SetColliderEnabled(false);
    miscModel()->freeItemAdState = FreeItemAdState::Closing;
    StopRoutine(leaveCoroutine);
    leaveCoroutine = StartRoutine(FinishBalloonLeave());
}

engine::RoutineHandle MiscModule::StartRoutine(engine::Routine routine) {
    // On the game manager component, which lives for the run; the routine host when it is absent.
    if (GameManager* host = GameManager::GetInstance())
        return engine::Engine::Get().StartRoutine(host, std::move(routine));
    return RoutineRunner::Run(std::move(routine));
}

void MiscModule::StopRoutine(engine::RoutineHandle& handle) {
    if (handle) engine::Engine::Get().StopRoutine(handle);
    // An emptied handle makes a second stop harmless, which lets callers stop a routine without
    // knowing whether one was started.
    handle = {};
}
