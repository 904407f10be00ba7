// Pages ticked by the game loop: a per-frame page enters the game manager's tick through 10091 when
// its view is bound, once; the manager also sets the button sound.
#include <gmock/gmock.h>

#include "PageTestSupport.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/messages/UIMessage_AddToTick.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"

using namespace pagetest;

namespace {

class PageTickTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        engine::PlayerPrefs::UseMemoryStore();
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override {
        PageTest::TearDown();
        engine::PlayerPrefs::UseMemoryStore();
    }
    GameManager* manager = nullptr;
};

TEST_F(PageTickTest, APerFramePageIsTickedFromTheFrameAfterItsViewIsBound) {
    EXPECT_EQ(PageMgr::btnSoundPath, "music/button") << "set by the game manager's wake";
    TickedPage* page = Show<TickedPage>();
    EXPECT_TRUE(manager->tickObj->tickedPages.empty()) << "the message waits for the next drain";
    Frames(1, 0.03125);
    ASSERT_TRUE(manager->tickObj->IsPageTicked(TickedPage::kPageName));
    EXPECT_EQ(page->ticks, std::vector<int>{31}) << "ticked in the same frame, after the drain";

    // Hidden, it is still ticked; shown again, it does not ask a second time.
    PageMgr::ClosePage(page);
    Frames(1, 0.03125);
    PageMgr::ShowPage<TickedPage>();
    Frames(1, 0.03125);
    EXPECT_EQ(page->ticks, (std::vector<int>{31, 31, 31}));
    EXPECT_EQ(manager->tickObj->tickedPages.size(), 1u);
    EXPECT_EQ(CountLogs(engine::LogType::Exception), 0);

    // Paused with the game tick.
    manager->Pause(true);
    Frames(1, 0.03125);
    EXPECT_EQ(page->ticks.size(), 3u);
}

TEST_F(PageTickTest, PagesThatAreNotPerFrameAreNotTicked) {
    PanelPage* page = Show<PanelPage>();
    Frames(2, 0.03125);
    EXPECT_TRUE(page->ticks.empty());
    EXPECT_TRUE(manager->tickObj->tickedPages.empty());
}

}  // namespace
