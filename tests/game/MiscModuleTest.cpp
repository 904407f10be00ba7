/*
 * Drives the free-item balloon through its whole cycle on simulated frames: waiting, flying in,
 * hovering, offer opened, flying off, cooling down. A ticker object calls the module once per
 * frame, so advancing the scene world is what moves the module's clock and its animation. Progress
 * is read from the MiscModel singleton and from the module's own fields, while a recording
 * presentation collects the offer pages that taps open. Taps are queued as mouse input at the
 * pixel the test camera gives for a world point. The last test needs no scene and checks only how
 * the hover position is parsed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "engine/core/Quaternion.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Animator.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Collider.h"
#include "framework/Math_F.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleSceneSupport.h"
#include "game/RecordingPresentation.h"
#include "game/modules/MiscModel.h"
#include "game/modules/MiscModule.h"

namespace {

// Ticks the module from the frame, as the game loop does.
class ModuleTicker : public engine::ScriptBehaviour {
  public:
    std::function<void()> tick;
    void Update() override {
        // The function is empty between AddComponent and the assignment in SetUp, and calling an
        // empty std::function throws.
        if (tick) tick();
    }
};

// The balloon module in a world with a camera looking straight down on the hover point.
class MiscModuleTest : public EconomyFixture {
  protected:
    void SetUp() override {
        // The scene world must exist before any GameObject is created, and TearDown drops it last
        // for the same reason.
        world = std::make_unique<ModuleSceneWorld>();
        EconomyFixture::SetUp();
        // The balloon clock stands still while this flag is set, so the tests start with it
        // cleared.
        zoo().isGuide = false;
        engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position({106.0f, 100.0f, -44.0f});
        cameraObject->transform()->set_rotation(engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->set_orthographic(true);
        camera->set_orthographicSize(40.0f);
        screens = &RecordingPresentation::Install();
        Start();
        // The lambda looks up the module on each call instead of capturing it, so Start() can
        // replace the module and the same ticker goes on driving the new one.
        engine::GameObject::Create("Ticker")->AddComponent<ModuleTicker>()->tick = [this] {
            ++ticked;
            module->Tick(Math_F::FloatToInt1000(engine::Time::deltaTime()));
        };
    }
    void TearDown() override {
        // Release runs while the scene and the economy fixture are still up; the world goes only
        // after both.
        module->Release();
        module.reset();
        EconomyFixture::TearDown();
        world.reset();
    }

    // Replaces the module but leaves the MiscModel singleton alone, so balloon state carries over
    // unless the test destroys that instance first. The old module is released before the new one
    // is built.
    void Start() {
        if (module) module->Release();
        module = std::make_unique<MiscModule>(9);
        module->Init();
    }
    FreeItemAdState State() { return MiscModel::GetInstance()->freeItemAdState; }
    // Frames of dt until the condition holds (at most `limit`); the number of frames taken.
    int FramesUntil(const std::function<bool()>& done, double dt, int limit) {
        // The condition is tested before each frame, so 0 means it already held. A return equal to
        // the limit may mean it never did, which is why callers check the state afterwards.
        int n = 0;
        while (!done() && n < limit) {
            ModuleSceneWorld::Frames(1, dt);
            ++n;
        }
        return n;
    }
    // Press and release go into separate frames, so each tap also advances the clock by two
    // default frames. The parameter hides the fixture's world member.
    void TapAt(engine::Vector3 world) {
        const engine::Vector3 screen = camera->WorldToScreenPoint(world);
        engine::Input::QueueMouseMove({screen.x, screen.y});
        engine::Input::QueueMouseButton(0, true);
        ModuleSceneWorld::Frames(1);
        engine::Input::QueueMouseButton(0, false);
        ModuleSceneWorld::Frames(1);
    }
    // Runs the clock to the first balloon and its arrival.
    void BalloonHovering() {
        // The limit allows 1000 * 0.25 = 250 s. A failed ASSERT here only leaves this helper; the
        // calling test carries on.
        FramesUntil([this] { return State() == FreeItemAdState::Opened; }, 0.25, 1000);
        ASSERT_EQ(State(), FreeItemAdState::Opened);
    }
    // Needs a balloon in the scene, since balloonTrans is dereferenced unchecked.
    bool ColliderOn() {
        return module->balloonTrans->gameObject()->GetComponent<engine::Collider>()->enabled();
    }

    std::unique_ptr<ModuleSceneWorld> world;
    std::unique_ptr<MiscModule> module;
    engine::Camera* camera = nullptr;
    RecordingPresentation* screens = nullptr;
    // Counts module ticks; tests set it to 0 where a measured wait begins.
    int ticked = 0;
};

TEST_F(MiscModuleTest, FirstBalloonComesAfterAMinuteOfPlayOnceTheTutorialIsOver) {
    zoo().isGuide = true;
    // 100 s of play, well over a minute, must leave the clock at zero during the tutorial.
    ModuleSceneWorld::Frames(400, 0.25);
    EXPECT_FALSE(module->balloonTrans);
    EXPECT_FLOAT_EQ(MiscModel::GetInstance()->elapseTime, 0.0f);

    zoo().isGuide = false;
    ticked = 0;
    // 239 * 0.25 = 59.75 s is just short; the next frame makes 60 s and brings the balloon.
    ModuleSceneWorld::Frames(239, 0.25);
    EXPECT_FALSE(module->balloonTrans);
    ModuleSceneWorld::Frames(1, 0.25);
    EXPECT_EQ(ticked, 240);
    ASSERT_TRUE(module->balloonTrans);
    EXPECT_EQ(State(), FreeItemAdState::Opening);
    EXPECT_FALSE(module->clocking);
    EXPECT_FLOAT_EQ(MiscModel::GetInstance()->elapseTime, 0.0f);
}

TEST_F(MiscModuleTest, ArrivalFliesInToTheHoverPointAndThenWatchesForTaps) {
    FramesUntil([this] { return static_cast<bool>(module->balloonTrans); }, 0.25, 1000);
    ASSERT_TRUE(module->balloonTrans);
    // A very short frame lets the arrival state begin without getting near its end.
    ModuleSceneWorld::Frames(1, 0.01);
    const engine::Vector3 at = module->balloonTrans->position();
    EXPECT_FLOAT_EQ(at.x, 106.0f);
    EXPECT_FLOAT_EQ(at.y, 4.0f);
    EXPECT_FLOAT_EQ(at.z, -44.0f);
    EXPECT_EQ(module->balloonAnimator->GetCurrentAnimatorStateInfo(0).name, "HotAirBalloon_Come");
    EXPECT_FALSE(ColliderOn());
    EXPECT_FALSE(module->detectBalloonClick);

    // The arrival counts as done from 98 % of its state on.
    module->balloonAnimator->Play("HotAirBalloon_Come", 0, 0.9795f);
    // The tiny step keeps the progress just under 0.98, so the state must not change yet.
    ModuleSceneWorld::Frames(1, 0.0001);
    EXPECT_EQ(State(), FreeItemAdState::Opening);
    module->balloonAnimator->Play("HotAirBalloon_Come", 0, 0.98f);
    ModuleSceneWorld::Frames(1, 0.0001);
    EXPECT_EQ(State(), FreeItemAdState::Opened);
    EXPECT_TRUE(ColliderOn());
    EXPECT_TRUE(module->detectBalloonClick);
    EXPECT_EQ(module->balloonAnimator->GetCurrentAnimatorStateInfo(0).name, "HotAirBalloon_Idle");
}

TEST_F(MiscModuleTest, TappingTheBalloonOpensTheOfferOnceAndGroundDoesNothing) {
    BalloonHovering();
    // 24 units off the hover point in both x and z, so the tap misses the balloon.
    TapAt({130.0f, 0.0f, -20.0f});
    EXPECT_TRUE(screens->advertTouristPages.empty());
    EXPECT_EQ(State(), FreeItemAdState::Opened);

    // The view is orthographic and straight down, so height does not shift the pixel: y = 8 lands
    // where the hover point at y = 4 does.
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_EQ(screens->advertTouristPages, std::vector<std::string>{"FreeItemButton"});
    EXPECT_EQ(State(), FreeItemAdState::ViewOpened);
    EXPECT_FALSE(module->detectBalloonClick);
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_EQ(screens->advertTouristPages.size(), 1u);
}

TEST_F(MiscModuleTest, WithoutTheOfferPageATapLeavesTheBalloonHoveringAndTappable) {
    screens->hasAdvertTouristPage = false;
    BalloonHovering();
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_EQ(State(), FreeItemAdState::Opened);
    EXPECT_TRUE(module->detectBalloonClick);
    EXPECT_TRUE(ColliderOn());
    // Once the page is there the same balloon opens it.
    screens->hasAdvertTouristPage = true;
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_EQ(screens->advertTouristPages, std::vector<std::string>{"FreeItemButton"});
    EXPECT_EQ(State(), FreeItemAdState::ViewOpened);
}

TEST_F(MiscModuleTest, WhileTheMainCameraIsSwitchedOffATapDoesNothing) {
    BalloonHovering();
    // The zoo's camera rig: the main camera and the showcase's orbit camera, which sees the same.
    engine::GameObject* rig = engine::GameObject::Create("Camera");
    camera->transform()->SetParent(rig->transform());
    engine::GameObject* orbit = engine::GameObject::Create("RotationCamera");
    orbit->transform()->SetParent(rig->transform());
    // Same pose and size as the main camera, so a tap resolved through this one would hit the
    // balloon. An empty page list therefore shows it is not used as a substitute.
    orbit->transform()->set_position({106.0f, 100.0f, -44.0f});
    orbit->transform()->set_rotation(engine::Quaternion::Euler({90.0f, 0.0f, 0.0f}));
    auto* orbitCamera = orbit->AddComponent<engine::Camera>();
    orbitCamera->set_orthographic(true);
    orbitCamera->set_orthographicSize(40.0f);
    GlobalDataManager::GetInstance()->zooGameSceneData->camera = engine::Ref<engine::GameObject>(rig);
    // The showcase switches the main camera off.
    camera->gameObject()->SetActive(false);
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_TRUE(screens->advertTouristPages.empty());
    EXPECT_EQ(State(), FreeItemAdState::Opened);
    camera->gameObject()->SetActive(true);
    TapAt({106.0f, 8.0f, -44.0f});
    EXPECT_EQ(screens->advertTouristPages, std::vector<std::string>{"FreeItemButton"});
}

TEST_F(MiscModuleTest, ClosingTheOfferSendsTheBalloonAwayAndTheNextComesAMinuteLater) {
    BalloonHovering();
    TapAt({106.0f, 8.0f, -44.0f});
    ASSERT_TRUE(screens->advertTouristPageClose);
    // Fetched before closing, because balloonTrans is cleared once the balloon has left.
    engine::GameObject* balloon = module->balloonTrans->gameObject();
    screens->advertTouristPageClose(0);
    EXPECT_EQ(State(), FreeItemAdState::Closing);
    EXPECT_FALSE(balloon->GetComponent<engine::Collider>()->enabled());
    // At 0.1 s a frame, 0.5 s takes 5 frames; the bounds leave two more for the frames on which
    // the state changes.
    const int frames = FramesUntil([this] { return State() == FreeItemAdState::CoolDown; }, 0.1, 100);
    EXPECT_GE(frames, 5);  // a departure of 0.5 s
    EXPECT_LE(frames, 7);
    EXPECT_FALSE(module->balloonTrans);
    EXPECT_TRUE(module->clocking);
    ModuleSceneWorld::Frames(1);
    EXPECT_EQ(engine::GameObject::Find("HotAirBalloon(Clone)"), nullptr);

    ticked = 0;
    FramesUntil([this] { return static_cast<bool>(module->balloonTrans); }, 0.25, 1000);
    // 1/60 s from the frame above plus 239 frames of 0.25 s fall short of a minute.
    EXPECT_EQ(ticked, 240);
}

TEST_F(MiscModuleTest, BalloonStateLivesOnlyInMemory) {
    BalloonHovering();
    // The module made again in the same run shows the hovering balloon at once.
    Start();
    // One frame is far too short for a new arrival, so Opened here must come from the surviving
    // model.
    ModuleSceneWorld::Frames(1);
    EXPECT_EQ(State(), FreeItemAdState::Opened);
    EXPECT_TRUE(module->detectBalloonClick);
    EXPECT_FLOAT_EQ(module->balloonAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    // A new run starts from the beginning.
    MiscModel::DestroyInstance();
    Start();
    EXPECT_EQ(State(), FreeItemAdState::Unstart);
    EXPECT_TRUE(module->clocking);
}

TEST(MiscModuleEndPos, HoverPositionComesFromTheConstant) {
    struct Case {
        const char* text;
        engine::Vector3 pos;
    };
    // Spaces around a number are dropped and a fourth part is ignored. An unreadable part becomes
    // 0 while its neighbours keep their values, but with fewer than three parts the whole position
    // is zero: "1,2" does not give (1, 2, 0).
    const Case cases[] = {
        {"106,4,-44", {106.0f, 4.0f, -44.0f}},
        {"1.5, 2 ,3,9", {1.5f, 2.0f, 3.0f}},
        {"1,x,3", {1.0f, 0.0f, 3.0f}},
        {"1,2", {0.0f, 0.0f, 0.0f}},
        {"", {0.0f, 0.0f, 0.0f}},
    };
    // A reference into the shared config, so each assignment changes what GetBalloonEndPos reads.
    // The checks are EXPECTs, which do not leave the test early, so the saved text is put back
    // even after a mismatch.
    std::string& constant = Config::globalConfig::getInstace().AdvertFreeItemPos;
    const std::string saved = constant;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        constant = c.text;
        const engine::Vector3 pos = MiscModule::GetBalloonEndPos();
        EXPECT_FLOAT_EQ(pos.x, c.pos.x);
        EXPECT_FLOAT_EQ(pos.y, c.pos.y);
        EXPECT_FLOAT_EQ(pos.z, c.pos.z);
    }
    constant = saved;
}

}  // namespace
