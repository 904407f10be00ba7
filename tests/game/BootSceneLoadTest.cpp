/*
 * Runs the start-up state that loads the zoo scene on the game's own content, stepping the engine
 * by hand. The state has no successor to name until the load has finished; then it hands over to
 * the next state.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/GameComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/boot/SceneMgr.h"
#include "game/core/boot/StateLoadOrgSceneForGame.h"

namespace {

class BootSceneLoad : public testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        RegisterGameComponents();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
};

// The zoo scene replaces the current one; the scene loader's persistent object survives it.
TEST_F(BootSceneLoad, ZooSceneLoadsAndTheStateMovesOn) {
    StateLoadOrgSceneForGame state(nullptr);
    state.Enter(6);
    EXPECT_EQ(state.ChangeState(), Const::Invalid_Int);
    int frames = 0;
    // Loading needs engine frames to finish. At most 200 are run, about 3.3 s of game time, so a
    // load that never ends fails the assertion below instead of hanging.
    while (!state.isToStateLoadPart && frames < 200) {
        engine::Engine::Get().Step(1.0 / 60.0);
        ++frames;
    }
    ASSERT_TRUE(state.isToStateLoadPart);
    EXPECT_EQ(SceneMgr::CurAcitveSceneName(), "dwy_9");
    EXPECT_NE(engine::GameObject::Find("LittleZoo"), nullptr);
    EXPECT_NE(engine::GameObject::Find("SceneMgr"), nullptr);
    EXPECT_EQ(state.ChangeState(), StateLoadOrgSceneForGame::kNextStateId);
}

}  // namespace
