// The zoo camera on the shipped zoo scene: drags keep the ground under the pointer, zoom stays in
// its range, the area follows the groups loaded and its border holds the camera, centring keeps the
// camera's height, and following an object.
#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "framework/Const.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/RecordingPresentation.h"
#include "game/camera/DragRecognizer.h"
#include "game/camera/TraceCamera.h"
#include "game/camera/ZooCamera.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/ZooGameLoader.h"
#include "ui/PageMgr.h"

namespace {

using engine::GestureRecognitionState;
using engine::Vector2;
using engine::Vector3;

nlohmann::json Layout() {
    std::ifstream in(std::string(ZOO_SOURCE_DIR) + "/content/layout/zoo_layout.json");
    return nlohmann::json::parse(in);
}

engine::DragGesture Drag(GestureRecognitionState state, Vector2 delta, Vector2 at = {270, 480}) {
    engine::DragGesture g;
    g.state = state;
    g.position = at;
    g.deltaMove = delta;
    return g;
}

engine::PinchGesture Pinch(engine::ContinuousGesturePhase phase, float delta = 0.0f) {
    engine::PinchGesture g;
    g.phase = phase;
    g.delta = delta;
    return g;
}

class ZooCameraTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Forget();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
        engine::Screen::SetSize(540, 960);
        ASSERT_TRUE(engine::SceneManager::LoadScene(Config::globalConfig::getInstace().ZooSceneName));
        Frames(2);  // the scene comes in at the end of the first frame and starts in the second
        zoo = dynamic_cast<ZooCamera*>(FingerCamera::GetInstance());
        ASSERT_NE(zoo, nullptr) << "the scene's camera rig carries the zoo camera";
        rig = zoo->transform();
        cam = engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        ASSERT_EQ(zoo->cacheCam.get(), cam);
    }
    void TearDown() override { Forget(); }
    static void Forget() { engine::SingletonRegistry::DestroyAll(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(1.0 / 60.0);
    }
    // The zoo has loaded with these groups: the loader's groups, then 10017 through the bus.
    void Loaded(std::vector<int> groups) {
        ZooGameLoader::GetInstance()->loadGroup = std::move(groups);
        MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
        MessageManager::GetInstance()->Tick();
    }
    Vector3 Ground(Vector2 screen) const {
        engine::Ray r = cam->ScreenPointToRay({screen.x, screen.y, 0});
        return *Math_F::GetIntersectWithLineAndGround(r.origin, r.direction);
    }
    Vector2 OnScreen(Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    float UpperX() const { return zoo->cameraArea.at(1).x; }
    // Drags with exact steps: `dragSensitivity` world units per pixel along the rig's axes.
    void PlainSteps(DragType type, float sensitivity = 0.1f) {
        zoo->dragType = type;
        zoo->dragFollowsPointer = false;
        zoo->dragSensitivity = sensitivity;
    }

    ZooCamera* zoo = nullptr;
    engine::Transform* rig = nullptr;
    engine::Camera* cam = nullptr;
};

TEST_F(ZooCameraTest, ADragKeepsTheGroundUnderThePointerAtEveryZoom) {
    Loaded({1, 2});
    for (float size : {65.0f, 30.0f, 10.0f}) {
        SCOPED_TRACE("orthographic size " + std::to_string(size));
        cam->set_orthographicSize(size);
        rig->set_position(zoo->editorInitPos);
        Vector2 pointer{200, 300};
        const Vector3 grabbed = Ground(pointer);
        engine::Input::QueueMouseMove(pointer);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        for (int step = 0; step < 6; ++step) {
            pointer += Vector2{12, 35};
            engine::Input::QueueMouseMove(pointer);
            Frames(1);
            const Vector3 under = Ground(pointer);
            EXPECT_NEAR(under.x, grabbed.x, 0.02f) << "step " << step;
            EXPECT_NEAR(under.z, grabbed.z, 0.02f) << "step " << step;
        }
        EXPECT_GT(rig->position().x, zoo->editorInitPos.x) << "the camera went down the screen";
        engine::Input::QueueMouseButton(0, false);
        Frames(20);  // the glide runs out
    }
}

TEST_F(ZooCameraTest, ATapOnTheZooReachesTheTapRouter) {
    const std::vector<Vector2>& taps = RecordingPresentation::Install().taps;
    engine::Input::QueueMouseMove({120, 640});
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    engine::Input::QueueMouseButton(0, false);
    Frames(1);
    EXPECT_THAT(taps, ::testing::ElementsAre(Vector2{120, 640}));
}

TEST_F(ZooCameraTest, ZoomStaysWithinItsRangeAndDropsTheStepThatWouldLeaveIt) {
    Loaded({1, 2});
    // The scene's limits: fully zoomed out after the load.
    const float most = zoo->maxOrthographicSize;
    ASSERT_GT(most, 20.0f);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), most) << "fully zoomed out after the load";
    struct Case {
        float from;
        std::vector<float> deltas;  // pixels, one update each
        float to;
    };
    const float cmPerPixel = engine::GestureRecognizer::PixelsToCentimetres(1.0f);
    const float unitsPerPixel = cmPerPixel * zoo->pinchSensitivity;
    const std::vector<Case> cases = {
        {30.0f, {100.0f}, 30.0f - 100.0f * unitsPerPixel},
        {30.0f, {-100.0f, -100.0f}, 30.0f + 200.0f * unitsPerPixel},
        {most - 1.0f, {-100.0f}, most - 1.0f},  // past the most: dropped, not cut short
        {most - 1.0f, {-100.0f, -30.0f}, most - 1.0f + 30.0f * unitsPerPixel},  // a smaller step still fits
        {11.0f, {100.0f}, 11.0f},
        {10.5f, {-10.0f, 10.0f, 10.0f}, 10.5f - 10.0f * unitsPerPixel},
    };
    for (const Case& c : cases) {
        cam->set_orthographicSize(c.from);
        engine::PinchGesture start = Pinch(engine::ContinuousGesturePhase::Started);
        zoo->OnPinch(start);
        for (float d : c.deltas) {
            engine::PinchGesture g = Pinch(engine::ContinuousGesturePhase::Updated, d);
            zoo->OnPinch(g);
        }
        engine::PinchGesture end = Pinch(engine::ContinuousGesturePhase::Ended);
        zoo->OnPinch(end);
        EXPECT_NEAR(cam->orthographicSize(), c.to, 1e-4f) << "from " << c.from;
    }
    // An update outside a pinch does nothing.
    cam->set_orthographicSize(30.0f);
    engine::PinchGesture stray = Pinch(engine::ContinuousGesturePhase::Updated, 100.0f);
    zoo->OnPinch(stray);
    EXPECT_FLOAT_EQ(cam->orthographicSize(), 30.0f);

    // The wheel through the scene's recogniser: all the way in, then all the way out.
    cam->set_orthographicSize(most);
    float smallest = most;
    for (int i = 0; i < 60; ++i) {
        engine::Input::QueueScroll({0, 1});
        Frames(1);
        EXPECT_GE(cam->orthographicSize(), zoo->minOrthographicSize);
        smallest = std::min(smallest, cam->orthographicSize());
    }
    const float wheelStep = 120.0f * unitsPerPixel;
    EXPECT_LT(smallest, zoo->minOrthographicSize + wheelStep) << "zoomed in as far as a whole step goes";
    for (int i = 0; i < 60; ++i) {
        engine::Input::QueueScroll({0, -1});
        Frames(1);
        EXPECT_LE(cam->orthographicSize(), zoo->maxOrthographicSize);
    }
    EXPECT_GT(cam->orthographicSize(), zoo->maxOrthographicSize - wheelStep);
}

TEST_F(ZooCameraTest, TheDebugCameraAndTheEditorModeHaveNoLimits) {
    engine::GameObject* entry = engine::GameObject::Create("Entry");
    auto* loading = entry->AddComponent<LoadingMgr>();
    loading->set_enabled(false);  // its start-up is not wanted here
    loading->debugCamera = true;
    cam->set_orthographicSize(zoo->maxOrthographicSize - 1.0f);
    engine::PinchGesture start = Pinch(engine::ContinuousGesturePhase::Started);
    engine::PinchGesture out = Pinch(engine::ContinuousGesturePhase::Updated, -500.0f);
    zoo->OnPinch(start);
    zoo->OnPinch(out);
    EXPECT_GT(cam->orthographicSize(), zoo->maxOrthographicSize);

    // The editor's quick build: no area, the range markers stay and show the corners.
    loading->debugCamera = false;
    loading->runTimeLoaderType = RunTimeLoaderType::Editor;
    Loaded({1, 2});
    EXPECT_TRUE(zoo->cameraArea.empty());
    EXPECT_TRUE(zoo->CouldMoveTo({5000.0f, 5000.0f}));
    zoo->gameCamLeftUpPos = {-79.5f, 0.0f, -60.0f};
    zoo->gameCamRightUpPos = {-79.5f, 0.0f, 80.0f};
    zoo->SetRange();
    engine::GameObject* marker = engine::GameObject::Find("camer_range/game_pos_range/rightup");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR((marker->transform()->position() - zoo->gameCamRightUpPos).magnitude(), 0.0f, 1e-4f);
    marker = engine::GameObject::Find("camer_range/editor_pos_range/leftup");
    ASSERT_NE(marker, nullptr);
    EXPECT_NEAR((marker->transform()->position() - zoo->editorCamLeftUpPos).magnitude(), 0.0f, 1e-4f);
}

// The upper edge sits at the west end of the last group loaded: each group not loaded holds back
// its own ground, which is twice as wide for the last two groups.
TEST_F(ZooCameraTest, TheAreaReachesTheWestEndOfTheGroupsLoaded) {
    const nlohmann::json groups = Layout()["groups"];
    std::vector<int> loaded;
    for (const auto& g : groups) {
        loaded.push_back(g["group"].get<int>());
        if (loaded.size() < 2) continue;  // a game always has its first two groups
        SCOPED_TRACE("groups 1 to " + std::to_string(loaded.size()));
        Loaded(loaded);
        const float westEnd = g["slotX"][0].get<float>();
        EXPECT_FLOAT_EQ(UpperX(), westEnd);
        EXPECT_FLOAT_EQ(zoo->cameraArea.at(2).x, westEnd);
        EXPECT_FLOAT_EQ(zoo->cameraArea.at(0).x, zoo->editorCamLeftDownPos.x) << "the lower corners stay";
        EXPECT_FLOAT_EQ(zoo->cameraArea.at(3).x, zoo->editorCamRightDownPos.x);
    }
    EXPECT_FLOAT_EQ(zoo->offset, 0.0f) << "all groups loaded: the area as laid out";
    // The whole zoo can be reached: its west end is the area's upper edge.
    float zooWestEnd = 0.0f;
    for (const auto& g : groups)
        zooWestEnd = std::min(zooWestEnd, g["slotX"][0].get<float>());
    EXPECT_FLOAT_EQ(UpperX(), zooWestEnd);
    // The zoo has loaded: the range markers are hidden and the camera is back at its start.
    EXPECT_EQ(engine::GameObject::Find("camer_range"), nullptr);
    EXPECT_NEAR((rig->position() - zoo->editorInitPos).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ZooCameraTest, AnExtensionMovesTheUpperEdgeByItsGroundOnly) {
    Loaded({1, 2});
    const float start = UpperX();
    BroadcastOpenNewLittleZoo::Send(1011, true, 3, {1011});
    MessageManager::GetInstance()->Tick();
    EXPECT_FLOAT_EQ(UpperX(), start - Config::groupConfig::getInstace().getCell(3)->groundsize);
    const float afterThree = UpperX();
    BroadcastOpenNewLittleZoo::Send(1012, false, 0, {});
    MessageManager::GetInstance()->Tick();
    EXPECT_FLOAT_EQ(UpperX(), afterThree) << "an enclosure of a group already there";
}

TEST_F(ZooCameraTest, NormalDragsStopOnTheBorderAtTheCamerasHeight) {
    Loaded({1, 2});
    PlainSteps(DragType::Normal);
    rig->set_position({-20.0f, 3.0f, 0.0f});
    // Up the screen is -x: 100 pixels of drag down move the camera 8.66 up, past the edge at -26.5.
    engine::DragGesture g = Drag(GestureRecognitionState::InProgress, {0, -100});
    zoo->OnDrag(g);
    EXPECT_NEAR(rig->position().x, UpperX(), 1e-4f);
    EXPECT_NEAR(rig->position().z, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(rig->position().y, 3.0f);
    // Inside, a drag goes where it is aimed.
    engine::DragGesture back = Drag(GestureRecognitionState::InProgress, {0, 100});
    zoo->OnDrag(back);
    EXPECT_NEAR(rig->position().x, UpperX() + 8.66f, 1e-2f);
    // Only steps in progress move; a disabled camera ignores drags.
    const Vector3 before = rig->position();
    for (GestureRecognitionState s : {GestureRecognitionState::Started, GestureRecognitionState::Ended}) {
        engine::DragGesture other = Drag(s, {0, 100});
        zoo->OnDrag(other);
    }
    zoo->set_enabled(false);
    zoo->OnDrag(back);
    zoo->set_enabled(true);
    EXPECT_NEAR((rig->position() - before).magnitude(), 0.0f, 1e-5f);
}

TEST_F(ZooCameraTest, NormalPlusDragsStopShortAndTurnTheGlideAlongTheBorder) {
    Loaded({1, 2});
    PlainSteps(DragType::NormalPlus);
    struct Case {
        const char* what;
        Vector3 from;
        Vector2 drag;
        Vector2 glide;
    };
    const float cross = zoo->crossSensitivity;
    const std::vector<Case> cases = {
        {"straight at the upper edge", {-20, 0, 0}, {0, -100}, {0, cross}},
        {"slanting to the left", {-20, 0, 0}, {50, -100}, {0, -cross}},
        {"slanting to the right", {-20, 0, 0}, {-50, -100}, {0, cross}},
        {"into the upper-left corner: along the edge that starts there",
         {-26.2f, 0, -59.8f},
         {50, -100},
         {0, cross}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig->set_position(c.from);
        engine::DragGesture g = Drag(GestureRecognitionState::InProgress, c.drag);
        zoo->OnDrag(g);
        EXPECT_NEAR((rig->position() - c.from).magnitude(), 0.0f, 1e-5f) << "the camera stays";
        EXPECT_NEAR(zoo->dragSmoothDir.x, c.glide.x, 1e-4f);
        EXPECT_NEAR(zoo->dragSmoothDir.y, c.glide.y, 1e-4f);
    }
    // An unknown drag type is refused with its number.
    zoo->dragType = static_cast<DragType>(7);
    engine::DragGesture g = Drag(GestureRecognitionState::InProgress, {0, -100});
    try {
        zoo->OnDrag(g);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "不支持滑动类型7");
    }
}

// Centring a building may put the camera outside the area; drags and glides that head back are
// allowed, so it never stays stuck there.
TEST_F(ZooCameraTest, ACameraOutsideTheAreaMayMoveTowardsIt) {
    Loaded({1, 2});
    PlainSteps(DragType::NormalPlus);
    zoo->PointAtScreenCenter({300.0f, 0.0f, 0.0f});
    const float outside = rig->position().x;
    ASSERT_GT(outside, zoo->editorCamLeftDownPos.x) << "beyond the lower edge";
    engine::DragGesture away = Drag(GestureRecognitionState::InProgress, {0, 100});
    zoo->OnDrag(away);
    EXPECT_FLOAT_EQ(rig->position().x, outside) << "further away is refused";
    engine::DragGesture toward = Drag(GestureRecognitionState::InProgress, {0, -100});
    zoo->OnDrag(toward);
    EXPECT_NEAR(rig->position().x, outside - 8.66f, 1e-2f);
    // The glide after the drag keeps heading in.
    const float dragged = rig->position().x;
    engine::DragGesture end = Drag(GestureRecognitionState::Ended, {});
    zoo->OnDrag(end);
    Frames(3);
    EXPECT_LT(rig->position().x, dragged);
}

TEST_F(ZooCameraTest, TheGlideRepeatsTheLastStepShrinkingToNothing) {
    Loaded({1, 2});
    PlainSteps(DragType::NormalPlus, 0.01f);
    rig->set_position({50.0f, 0.0f, 0.0f});
    engine::DragGesture start = Drag(GestureRecognitionState::Started, {});
    engine::DragGesture step = Drag(GestureRecognitionState::InProgress, {0, -100});
    engine::DragGesture end = Drag(GestureRecognitionState::Ended, {});
    zoo->OnDrag(start);
    zoo->OnDrag(step);
    const float stepX = rig->position().x - 50.0f;
    zoo->OnDrag(end);
    std::vector<float> moves;
    for (int i = 0; i < 20; ++i) {
        const float x = rig->position().x;
        Frames(1);
        moves.push_back(rig->position().x - x);
    }
    // 16 ms frames over 200 ms: twelve shrinking steps the way of the drag, then nothing.
    ASSERT_EQ(moves.size(), 20u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_LT(moves[i], 0.0f) << i;
        EXPECT_GT(moves[i], stepX) << i;
        if (i > 0) {
            EXPECT_GT(moves[i], moves[i - 1]) << i;
        }
    }
    for (int i = 12; i < 20; ++i)
        EXPECT_FLOAT_EQ(moves[i], 0.0f) << i;
    // A new drag stops a glide at once.
    zoo->OnDrag(start);
    zoo->OnDrag(step);
    zoo->OnDrag(end);
    zoo->OnDrag(start);
    const float x = rig->position().x;
    Frames(3);
    EXPECT_FLOAT_EQ(rig->position().x, x);
}

TEST_F(ZooCameraTest, CentringAPointKeepsTheCamerasHeightAndIgnoresTheArea) {
    Loaded({1, 2});
    const float height = rig->position().y;
    struct Case {
        Vector3 point;
        bool upper;
    };
    const float w = 540, h = 960;
    for (const Case& c :
         std::vector<Case>{{{30, 4, 10}, false}, {{-100, 0, 300}, false}, {{150, 6, -20}, true}}) {
        if (c.upper) {
            zoo->PointAtScreenUpCenter(c.point);
        } else {
            zoo->PointAtScreenCenter(c.point);
        }
        const Vector2 at = OnScreen(c.point);
        EXPECT_NEAR(at.x, w / 2, 0.05f);
        EXPECT_NEAR(at.y, c.upper ? h * 0.75f : h / 2, 0.05f);
        EXPECT_FLOAT_EQ(rig->position().y, height);
        EXPECT_NEAR((zoo->dragMoveTo - rig->position()).magnitude(), 0.0f, 1e-5f);
    }
}

TEST_F(ZooCameraTest, FollowingKeepsTheOffsetAndStopsWhenTheObjectIsPooled) {
    Loaded({1, 2});
    TraceCamera* trace = TraceCamera::GetInstance();
    ASSERT_NE(trace, nullptr);
    trace->BeginTrace(nullptr);
    EXPECT_FALSE(trace->isTrace);
    engine::GameObject* car = engine::GameObject::Create("car");
    car->transform()->set_position({40, 0, 12});
    trace->BeginTrace(car->transform());
    EXPECT_NEAR(OnScreen({40, 0, 12}).x, 270, 0.05f);
    EXPECT_NEAR(OnScreen({40, 0, 12}).y, 480, 0.05f);
    for (Vector3 p : {Vector3{45, 0, 10}, Vector3{60, 0, -5}}) {
        car->transform()->set_position(p);
        Frames(1);
        EXPECT_NEAR(OnScreen(p).x, 270, 0.05f);
        EXPECT_NEAR(OnScreen(p).y, 480, 0.05f);
    }
    const Vector3 held = rig->position();
    car->transform()->set_position(Const::Invisible_Postion);
    Frames(1);
    EXPECT_FALSE(trace->isTrace);
    EXPECT_EQ(trace->tracedTrans.get(), nullptr) << "the pooled object is forgotten";
    EXPECT_TRUE(trace->isModifiedOtherCtr);
    EXPECT_NEAR((rig->position() - held).magnitude(), 0.0f, 1e-5f);
    // The pool hands the object out again: the camera does not go after it.
    car->transform()->set_position({0, 0, 0});
    Frames(1);
    EXPECT_NEAR((rig->position() - held).magnitude(), 0.0f, 1e-5f);

    // Later in the run a pooled followed object only holds the camera; stopping forgets it.
    engine::GameObject* visitor = engine::GameObject::Create("visitor");
    visitor->transform()->set_position({20, 0, 0});
    trace->BeginTrace(visitor->transform());
    visitor->transform()->set_position(Const::Invisible_Postion);
    const Vector3 waiting = rig->position();
    Frames(1);
    EXPECT_TRUE(trace->isTrace);
    EXPECT_NEAR((rig->position() - waiting).magnitude(), 0.0f, 1e-5f);
    trace->FinishTrace();
    EXPECT_FALSE(trace->isTrace);
    EXPECT_EQ(trace->tracedTrans.get(), nullptr);
}

}  // namespace
