// The screens the game asks for, as the program's presentation gives them.
#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/input/Gesture.h"
#include "game/Presentation.h"
#include "ui/TapRouter.h"
#include "ui/UIPresentation.h"

using namespace pagetest;

namespace {

// Pages the game asks for by name, standing in for the ones still being built.
class EnclosurePage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIZooPage";
    EnclosurePage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) {}
};
// Takes an item id when shown; the test reads it back from m_data.
class ShowcasePage : public CountingPage {
  public:
    static constexpr const char* kPageName = "UIBuildShowPage";
    ShowcasePage() : CountingPage(kPageName, UIType::Fixed, UIMode::DoNothing) {}
};

class UIPresentationTest : public PageTest {
  protected:
    // Looks up the current presentation on every call, so a test doesn't hold on to a reference.
    Presentation& screens() { return Presentation::Current(); }
};

TEST_F(UIPresentationTest, WithoutTheirPagesTheEnclosurePageAndTheTutorialAreNotThere) {
    // Asking for a page that was never made must neither create it nor log an error, as the next
    // two checks show.
    screens().RefreshAndHideEnclosurePage();
    EXPECT_EQ(PageMgr::FindPage("UIZooPage"), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Error), 0);
    // Two separate questions: there can be a tutorial while its page doesn't exist yet. The step
    // then reads as 0.
    EXPECT_TRUE(screens().HasTutorial());
    EXPECT_FALSE(screens().HasGuidePage()) << "until the main page shows it";
    EXPECT_EQ(screens().GuideProcedure(), 0);
    EXPECT_NO_THROW(screens().ClickGuideDialogBox());
}

TEST_F(UIPresentationTest, RegisteredPagesAreFoundByName) {
    ShowcasePage* showcase = Show<ShowcasePage>();
    // Hidden first, so that its being active later is the work of ShowShowcasePage.
    showcase->Hide();
    EnclosurePage* enclosure = Show<EnclosurePage>();
    Frames(1);
    screens().ShowShowcasePage(1003);
    EXPECT_TRUE(showcase->isActive());
    // The id travels as std::any, and any_cast throws unless it was stored as exactly an int.
    EXPECT_EQ(std::any_cast<int>(showcase->m_data), 1003);
    // Remembered beforehand because showing the page may already have refreshed it; the check is
    // for one more.
    const int refreshes = enclosure->refreshes;
    screens().RefreshAndHideEnclosurePage();
    Frames(1);
    EXPECT_EQ(enclosure->refreshes, refreshes + 1);
    EXPECT_FALSE(enclosure->isActive());
    EXPECT_FALSE(screens().IsPageShown(EnclosurePage::kPageName));
    EXPECT_TRUE(screens().IsPageShown(ShowcasePage::kPageName));
}

TEST_F(UIPresentationTest, APageClassIsShownAndClosedByItsName) {
    // Taking the address instantiates the variable template for PanelPage. No test code has shown
    // the page yet, so ShowPage has just the name to go by.
    static_cast<void>(&kPageListed<PanelPage>);
    screens().ShowPage(PanelPage::kPageName);
    ASSERT_NE(PageMgr::GetPage<PanelPage>(), nullptr) << "made from the page catalogue";
    EXPECT_TRUE(screens().IsPageShown(PanelPage::kPageName));
    screens().ClosePage(PanelPage::kPageName);
    Frames(1);
    EXPECT_FALSE(screens().IsPageShown(PanelPage::kPageName));
    // An unknown name is reported by one error that mentions it, and the program carries on.
    screens().ShowPage("UINoSuchPage");
    EXPECT_EQ(CountLogs(engine::LogType::Error, "UINoSuchPage"), 1);
}

TEST_F(UIPresentationTest, TapsGoToTheCurrentTapRouter) {
    struct Router : TapRouter {
        std::vector<engine::Vector2> taps;
        void OnTap(const engine::TapGesture& tap) override { taps.push_back(tap.position); }
        void ForgetOpenPage() override {}
    };
    engine::TapGesture tap;
    tap.position = {3, 4};
    screens().RouteTap(tap);  // no router: nowhere
    Router router;
    TapRouter::SetCurrent(&router);
    // The router ends up with one tap, so the earlier one was dropped and not kept for later
    // delivery.
    screens().RouteTap(tap);
    EXPECT_THAT(router.taps, ::testing::ElementsAre(engine::Vector2{3, 4}));
}

// A plain TEST without the page fixture, since the fixture's setup would get in the way of the
// state before installation. The opening DestroyAll clears what an earlier test may have left
// behind.
TEST(Presentation, TheGameTalksToNoScreensUntilOneIsInstalledAndAgainAfterTheRun) {
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(&Presentation::Current(), &Presentation::None());
    EXPECT_FALSE(Presentation::Current().HasAdvertTouristPage());
    Presentation::Install(std::make_unique<UIPresentation>());
    // The cast checks the concrete type, not merely that something other than None is installed.
    EXPECT_NE(dynamic_cast<UIPresentation*>(&Presentation::Current()), nullptr);
    // Destroying the singletons also drops the installed presentation, so Current falls back to
    // None.
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(&Presentation::Current(), &Presentation::None());
}

}  // namespace
