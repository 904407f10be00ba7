// The update dialog on the game's own template, clicked through the event system like a player.
#include <gmock/gmock.h>

#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "PageTestSupport.h"
#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "engine/services/AnalyticsService.h"
#include "engine/ui/UITestDriver.h"
#include "game/core/boot/StateShowUpdatePopup.h"
#include "ui/UIGameUpdatePage.h"

using namespace pagetest;

namespace {

class UIGameUpdatePageTest : public PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
        engine::Resources::Rescan();
        engine::AnalyticsService::Open("");
        engine::Application::OpenURL("");
    }
    void TearDown() override { PageTest::TearDown(); }
    static void Click(UIGameUpdatePage* page, const std::string& path) { ClickAndStep(page, path, 3); }

    // The start-up state the dialog answers to; it needs no machine to be told to go on.
    StateShowUpdatePopup state{nullptr};
};

TEST_F(UIGameUpdatePageTest, UpdateOpensTheStoreLinkAndKeepsTheDialogUp) {
    UIGameUpdatePage* page = Show<UIGameUpdatePage>(&state);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->updateButton.get(), nullptr);
    Click(page, UIGameUpdatePage::kUpdateButton);

    const std::string& url = Config::globalConfig::getInstace().GameUpdateAndroidUrl;
    EXPECT_EQ(engine::Application::lastOpenedURL(), url);
    EXPECT_TRUE(page->isActive());
    EXPECT_FALSE(state.isReadyToNext);
    // The analytics service is not started here: the second service has the event.
    const nlohmann::json event = nlohmann::json::parse(engine::AnalyticsService::LastEvents(1));
    EXPECT_EQ(event["event"], "UpdateInitiated");
    EXPECT_EQ(event["params"]["url"], url);
    EXPECT_EQ(event["params"]["local_version"], engine::Application::version());
}

TEST_F(UIGameUpdatePageTest, CloseHidesTheDialogAndTheStartUpGoesOn) {
    UIGameUpdatePage* page = Show<UIGameUpdatePage>(&state);
    ASSERT_NE(page, nullptr);
    Click(page, UIGameUpdatePage::kCloseButton);
    EXPECT_FALSE(page->isActive());
    EXPECT_TRUE(state.isReadyToNext);
    EXPECT_EQ(engine::Application::lastOpenedURL(), "");
}

TEST_F(UIGameUpdatePageTest, ShownWithoutAStartUpStateItOnlyCloses) {
    UIGameUpdatePage* page = Show<UIGameUpdatePage>(std::string("not a state"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->_state, nullptr);
    Click(page, UIGameUpdatePage::kCloseButton);
    EXPECT_FALSE(page->isActive());
}

}  // namespace
