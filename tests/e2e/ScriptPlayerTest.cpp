/*
 * Drives a ScriptPlayer with small JSON scripts and checks, through the engine's Input, what a
 * game would read on each frame. Parse or Load takes the script in or fails with a message; then
 * each frame needs Feed(f) before Engine::Step, and Input is read after the step. Engine and input
 * state is global, so the fixture resets it around each test. Script positions count from the top
 * of the screen while Input counts from the bottom, which is why expected heights are flipped.
 */
#include <gmock/gmock.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonReader.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

using namespace engine;

namespace {

class ScriptPlayerTest : public ::testing::Test {
  protected:
    // Cleared before as well as after, so a test also starts fresh when something outside this
    // fixture left singletons behind.
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
};

TEST_F(ScriptPlayerTest, RejectsMalformedScripts) {
    // Zero counts as malformed for a drag's frames and for a wheel amount, not as an action that
    // does nothing.
    for (const char* text :
         {"", "[]", "{\"actions\": 3}", "{\"actions\": [{\"click\": [1, 2]}]}",
          "{\"actions\": [{\"frame\": -1, \"click\": [1, 2]}]}",
          "{\"actions\": [{\"frame\": 1, \"click\": [1]}]}",
          "{\"actions\": [{\"frame\": 1, \"key\": \"NoSuchKey\"}]}",
          "{\"actions\": [{\"frame\": 1, \"widget\": \"A/B\", \"do\": \"lick\"}]}",
          "{\"actions\": [{\"frame\": 1}]}", "{\"actions\": [{\"frame\": 1, \"drag\": [1, 2]}]}",
          "{\"actions\": [{\"frame\": 1, \"drag\": {\"from\": [1, 2]}}]}",
          "{\"actions\": [{\"frame\": 1, \"drag\": {\"from\": [1, 2], \"to\": [3, 4], \"frames\": 0}}]}",
          "{\"actions\": [{\"frame\": 1, \"wheel\": 0}]}",
          "{\"actions\": [{\"frame\": 1, \"wheel\": \"up\"}]}",
          "{\"actions\": [{\"frame\": 1, \"pinch\": {\"at\": [1, 2], \"from\": 0, \"to\": 9}}]}",
          "{\"actions\": [{\"frame\": 1, \"pinch\": {\"from\": 10, \"to\": 90}}]}"}) {
        // A new player and an empty string per case, so a non-empty error can only come from this
        // text.
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ScriptPlayerTest, ClicksAndKeysArePressedForOneFrame) {
    ScriptPlayer p;
    std::string error;
    // The key on frame 2 is listed before the click on frame 1: actions play by frame number, not
    // by their order in the script.
    ASSERT_TRUE(
        p.Parse(R"({"actions": [{"frame": 2, "key": "Escape"}, {"frame": 1, "click": [100, 60]}]})", error))
        << error;
    std::vector<std::string> seen;
    // Frame 1 gives the mouse down; frame 2 gives both the mouse up and the key down, recorded in
    // the order of the checks below; frame 3 gives the key up. Frame 4 must add nothing.
    for (int64_t f = 0; f < 5; ++f) {
        p.Feed(f);
        Engine::Get().Step(1.0 / 60.0);
        if (Input::GetMouseButtonDown(0)) {
            Vector3 m = Input::mousePosition();
            seen.push_back("down " + std::to_string(static_cast<int>(m.x)) + "," +
                           std::to_string(static_cast<int>(m.y)));
        }
        if (Input::GetMouseButtonUp(0)) seen.push_back("up");
        if (Input::GetKeyDown(KeyCode::Escape)) seen.push_back("esc");
        if (Input::GetKeyUp(KeyCode::Escape)) seen.push_back("esc up");
    }
    // 60 px from the top of a 960 px screen is 900 px from the bottom.
    EXPECT_THAT(seen, ::testing::ElementsAre("down 100,900", "up", "esc", "esc up"));
    EXPECT_TRUE(p.finished());
}

// Per frame, what the input reads: the button's edges and where the pointer is.
TEST_F(ScriptPlayerTest, ADragPressesMovesInEqualStepsAndLetsGo) {
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Parse(
        R"({"actions": [{"frame": 1, "drag": {"from": [100, 100], "to": [160, 400], "frames": 3}}]})", error))
        << error;
    std::vector<std::string> seen;
    // With frames 3, each step is (160-100)/3 = 20 px across and 300/3 = 100 px down. Frame 1
    // presses at the start, frames 2 to 4 move, and frame 5 releases without moving, so a drag
    // takes two frames more than its count.
    for (int64_t f = 0; f < 7; ++f) {
        p.Feed(f);
        Engine::Get().Step(1.0 / 60.0);
        Vector3 m = Input::mousePosition();
        std::string line =
            std::to_string(static_cast<int>(m.x)) + "," + std::to_string(static_cast<int>(m.y));
        if (Input::GetMouseButtonDown(0)) line += " down";
        if (Input::GetMouseButtonUp(0)) line += " up";
        // A line with no suffix therefore means the button is still held, which is what the middle
        // of the drag must show.
        if (!Input::GetMouseButton(0) && !Input::GetMouseButtonUp(0)) line += " free";
        seen.push_back(line);
    }
    // 100 px from the top of a 960 px screen is 860 px from the bottom; 400 px is 560.
    EXPECT_THAT(seen, ::testing::ElementsAre("0,0 free", "100,860 down", "120,760", "140,660", "160,560",
                                             "160,560 up", "160,560 free"));
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, WheelAndPinchFeedTheWheelAndTwoFingers) {
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(p.Parse(R"({"actions": [{"frame": 0, "wheel": -2},
                                        {"frame": 1, "pinch": {"at": [270, 480], "from": 100, "to": 200, "frames": 2}}]})",
                        error))
        << error;
    // Read apart from the loop because the pinch starts only on frame 1; the wheel's sign and size
    // arrive unchanged as the vertical delta.
    p.Feed(0);
    Engine::Get().Step(1.0 / 60.0);
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, -2));
    std::vector<std::string> seen;
    for (int64_t f = 1; f < 6; ++f) {
        p.Feed(f);
        Engine::Get().Step(1.0 / 60.0);
        // Skips reading touches 0 and 1 unless both exist.
        if (Input::touchCount() != 2) {
            seen.push_back(std::to_string(Input::touchCount()) + " fingers");
            continue;
        }
        Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
        // 480 is half of 960, so the height is the same from the top or the bottom. The two x
        // values add up to 2 * 270 = 540; at distance 100 they are 220 and 320.
        EXPECT_EQ(a.position.y, 480.0f);
        EXPECT_EQ(a.position.x + b.position.x, 540.0f) << "around the centre";
        seen.push_back(std::to_string(static_cast<int>(b.position.x - a.position.x)) +
                       (a.phase == TouchPhase::Ended ? " lifted" : ""));
    }
    EXPECT_THAT(seen, ::testing::ElementsAre("100", "150", "200", "200 lifted", "0 fingers"));
    EXPECT_TRUE(p.finished());
}

TEST_F(ScriptPlayerTest, TapPressesWhereTheCameraSeesTheObject) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    // Looks straight down from above. The target lies 2 units off the view axis, so a press at the
    // middle of the screen would not pass.
    camGo->transform()->set_position({0, 50, 0});
    camGo->transform()->set_eulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(10);
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position({2, 0, 0});
    ScriptPlayer p;
    std::string error;
    // A name with no object in the scene still parses, and its tap must not disturb the press made
    // for Target on the same frame.
    ASSERT_TRUE(
        p.Parse(R"({"actions": [{"frame": 0, "tap": "Target"}, {"frame": 0, "tap": "Missing"}]})", error));
    p.Feed(0);
    Engine::Get().Step(1.0 / 60.0);
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    Vector3 expected = cam->WorldToScreenPoint({2, 0, 0});
    EXPECT_NEAR(Input::mousePosition().x, expected.x, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, expected.y, 0.5f);
}

// Scripts are read with their own limits; a syntax error says where it is.
TEST_F(ScriptPlayerTest, ScriptsOverTheLimitsOrBrokenSayWhy) {
    struct Case {
        std::string text, says;
    };
    // The first text never closes its brackets, yet must fail on depth, not on the missing ends.
    // The second is balanced, but its 40 arrays sit inside three outer levels. In the third,
    // column 19 is the closing quote of "key", the token found where a comma was due.
    const std::vector<Case> cases = {
        {"{\"actions\": " + std::string(100000, '['), "nested deeper than 32 levels at line 1, column"},
        {"{\"actions\": [{\"frame\": 1, \"click\": " + std::string(40, '[') + std::string(40, ']') + "}]}",
         "nested deeper than 32"},
        {"{\"actions\": [\n  {\"frame\": 1, \"key\": \"Escape\"},\n  {\"frame\": 2 \"key\": \"A\"}]}",
         "syntax error at line 3, column 19"},
    };
    for (const Case& c : cases) {
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Parse(c.text, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }

    testsupport::TempDir temp("zoo-script");
    const std::filesystem::path dir = temp.path;
    const std::filesystem::path big = dir / "big.json";
    // The temporary stream closes at the end of this statement, so the file can then be grown to
    // one byte over the limit without writing that much text.
    std::ofstream(big) << "{";
    std::filesystem::resize_file(big, engine::JsonLimits::Script().maxBytes + 1);
    ScriptPlayer p;
    std::string error;
    EXPECT_FALSE(p.Load(big.string(), error));
    EXPECT_NE(error.find("bytes, more than"), std::string::npos) << error;
    // The string still holds the previous message, so the exact match also shows that Load
    // replaces it.
    EXPECT_FALSE(p.Load((dir / "none.json").string(), error));
    EXPECT_EQ(error, "no such file");
}

}  // namespace
