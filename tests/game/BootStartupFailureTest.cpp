// A start-up step that throws ends the run: nothing half-made is ticked afterwards, and the failure
// is kept for the host to report.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "BootTestSupport.h"
#include "TempDir.h"
#include "engine/core/Application.h"

namespace fs = std::filesystem;

namespace {

class BootStartupFailure : public BootWorld {
  protected:
    void SetUp() override {
        BootWorld::SetUp();
        dir_ = temp_.path;
        fs::copy(fs::path(ZOO_SOURCE_DIR) / "content", dir_ / "content", fs::copy_options::recursive);
    }
    fs::path Content(const std::string& rel) const { return dir_ / "content" / rel; }
    void UseTheCopy() {
        engine::Application::set_contentPath((dir_ / "content").string());
        engine::Resources::Rescan();
    }
    static std::string ReadText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

  private:
    testsupport::TempDir temp_{"zoo-boot-fail"};
    fs::path dir_;
};

TEST_F(BootStartupFailure, AGameManagerWhoseInitThrowsIsNeverTickedAndTheRunEnds) {
    const std::string settings = ReadText(Content("configs/free_item_ad_config.json"));
    std::ofstream(Content("configs/free_item_ad_config.json"), std::ios::trunc) << settings.substr(0, 40);
    UseTheCopy();
    Launch();
    for (int i = 0; i < 30; ++i)
        Frame();

    EXPECT_EQ(
        engine::Application::startupFailure().rfind("GameManager.Init: free_item_ad_config: syntax error", 0),
        0u)
        << engine::Application::startupFailure();
    EXPECT_TRUE(engine::Application::quitRequested());
    GameManager* manager = GameManager::GetInstance();
    ASSERT_NE(manager, nullptr);
    EXPECT_FALSE(manager->enabled());
    EXPECT_EQ(manager->tickObj, nullptr);
    // The exception of Init was reported once; no frame after it touched the half-made game, so the
    // loading page never ticked the start-up machine into its first state.
    EXPECT_EQ(exceptions.size(), 1u);
    EXPECT_TRUE(road.empty());
}

TEST_F(BootStartupFailure, AGameLoadStateThatThrowsStopsTheMachineAndEndsTheRun) {
    const fs::path scene = Content("scenes/dwy_9.scene.json");
    nlohmann::json doc = nlohmann::json::parse(ReadText(scene));
    auto& roots = doc["roots"];
    for (auto it = roots.begin(); it != roots.end(); ++it)
        if ((*it)["name"] == "ParckingSencePos") {
            roots.erase(it);
            break;
        }
    std::ofstream(scene, std::ios::trunc) << doc.dump();
    UseTheCopy();
    Launch();
    ASSERT_TRUE(RunUntil([] { return !engine::Application::startupFailure().empty(); }));
    EXPECT_EQ(engine::Application::startupFailure(),
              "game load state 2: zoo scene has no object ParckingSencePos");
    EXPECT_TRUE(engine::Application::quitRequested());
    ZooGameLoader* loader = ZooGameLoader::GetInstanceIfAny();
    ASSERT_NE(loader, nullptr);
    EXPECT_FALSE(loader->fsmLoad->IsRunning());
    // Stopped: more frames do not run the failing state again.
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_EQ(exceptions.size(), 1u);
    EXPECT_FALSE(MainPageShown());
}

}  // namespace
