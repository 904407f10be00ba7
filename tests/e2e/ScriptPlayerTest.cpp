#include <gmock/gmock.h>

#include "app/ScriptPlayer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

class ScriptPlayerTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(ScriptPlayerTest, RejectsMalformedScripts) {
    for (const char* text : {"", "[]", "{\"actions\": 3}", "{\"actions\": [{\"click\": [1, 2]}]}",
                             "{\"actions\": [{\"frame\": -1, \"click\": [1, 2]}]}",
                             "{\"actions\": [{\"frame\": 1, \"click\": [1]}]}",
                             "{\"actions\": [{\"frame\": 1, \"key\": \"NoSuchKey\"}]}",
                             "{\"actions\": [{\"frame\": 1, \"widget\": \"A/B\", \"do\": \"lick\"}]}",
                             "{\"actions\": [{\"frame\": 1}]}"}) {
        ScriptPlayer p;
        std::string error;
        EXPECT_FALSE(p.Parse(text, error)) << text;
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(ScriptPlayerTest, ClicksAndKeysArePressedForOneFrame) {
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(
        p.Parse(R"({"actions": [{"frame": 2, "key": "Escape"}, {"frame": 1, "click": [100, 60]}]})", error))
        << error;
    std::vector<std::string> seen;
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

TEST_F(ScriptPlayerTest, TapPressesWhereTheCameraSeesTheObject) {
    GameObject* camGo = GameObject::Create("Camera");
    camGo->set_tag("MainCamera");
    camGo->transform()->set_position({0, 50, 0});
    camGo->transform()->set_eulerAngles({90, 0, 0});
    auto* cam = camGo->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_orthographicSize(10);
    GameObject* target = GameObject::Create("Target");
    target->transform()->set_position({2, 0, 0});
    ScriptPlayer p;
    std::string error;
    ASSERT_TRUE(
        p.Parse(R"({"actions": [{"frame": 0, "tap": "Target"}, {"frame": 0, "tap": "Missing"}]})", error));
    p.Feed(0);
    Engine::Get().Step(1.0 / 60.0);
    ASSERT_TRUE(Input::GetMouseButtonDown(0));
    Vector3 expected = cam->WorldToScreenPoint({2, 0, 0});
    EXPECT_NEAR(Input::mousePosition().x, expected.x, 0.5f);
    EXPECT_NEAR(Input::mousePosition().y, expected.y, 0.5f);
}

}  // namespace
