// The screens the game asks for, as the program's presentation gives them.
#include <gmock/gmock.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "PageTestSupport.h"
#include "engine/Gesture.h"
#include "game/Presentation.h"
#include "ui/TapRouter.h"
#include "ui/UIBuildShowPage.h"
#include "ui/UIPresentation.h"
#include "ui/UIReceivePage.h"
#include "ui/UIZooPage.h"

using namespace pagetest;

namespace {

// Pages the game asks for by name, standing in for the ones still being built.
class UIPresentationTest : public PageTest {
  protected:
    Presentation& screens() { return Presentation::Current(); }
};

TEST_F(UIPresentationTest, TheEnclosurePagesAreTheGamesOwnAndTheTutorialIsNotThereYet) {
    // The fixture's content has none of their templates: they are made and registered, and say so.
    screens().ShowShowcasePage(1003);
    screens().ShowNewAnimalPage(4);
    EXPECT_NE(PageMgr::GetPage<UIBuildShowPage>(), nullptr);
    EXPECT_NE(PageMgr::GetPage<UIReceivePage>(), nullptr);
    EXPECT_EQ(CountLogs(engine::LogType::Error, "uiprefab/UIReceive"), 1);
    // Without an enclosure page there is nothing to redraw or hide.
    screens().RefreshAndHideEnclosurePage();
    EXPECT_EQ(PageMgr::GetPage<UIZooPage>(), nullptr);
    EXPECT_FALSE(screens().HasTutorial());
    EXPECT_FALSE(screens().HasGuidePage());
}

TEST_F(UIPresentationTest, APageClassIsShownAndClosedByItsName) {
    static_cast<void>(&kPageListed<PanelPage>);
    screens().ShowPage(PanelPage::kPageName);
    ASSERT_NE(PageMgr::GetPage<PanelPage>(), nullptr) << "made from the page catalogue";
    EXPECT_TRUE(screens().IsPageShown(PanelPage::kPageName));
    screens().ClosePage(PanelPage::kPageName);
    Frames(1);
    EXPECT_FALSE(screens().IsPageShown(PanelPage::kPageName));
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
    screens().RouteTap(tap);
    EXPECT_THAT(router.taps, ::testing::ElementsAre(engine::Vector2{3, 4}));
}

TEST(Presentation, TheGameTalksToNoScreensUntilOneIsInstalledAndAgainAfterTheRun) {
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(&Presentation::Current(), &Presentation::None());
    EXPECT_FALSE(Presentation::Current().HasAdvertTouristPage());
    Presentation::Install(std::make_unique<UIPresentation>());
    EXPECT_NE(dynamic_cast<UIPresentation*>(&Presentation::Current()), nullptr);
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(&Presentation::Current(), &Presentation::None());
}

}  // namespace
