// The car-park page on the game's template, clicked through the event system like a player, with
// the player-data module paying.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "BuildingPagesTestSupport.h"
#include "config/parkingConfig.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/economy/EconomyTables.h"
#include "game/modules/ParkingCenter.h"
#include "ui/UIGuideHooks.h"
#include "ui/UIParkPage.h"

using namespace pagetest;

namespace {

using Id = GameMessageDefine;
// Click passes this to ClickAndStep as the frame length, a sixtieth.
constexpr double kFrame = 1.0 / 60.0;

// The tutorial page as far as this page needs it: its step, and whether it took over again.
class GuideStandIn : public UIPage, public UIGuideHooks {
  public:
    static constexpr const char* kPageName = "UIGuidePage";
    GuideStandIn()
        : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {}
    // Reports whatever step the test stored, so a test picks the tutorial step by writing the
    // field instead of playing up to it.
    int procedure() const override { return step; }
    void DestroyEffectChild() override {}
    void SetCameraOnClickScene(engine::Transform*) override {}
    // Counts the call and does nothing else, so a test can tell one hand-back from none or from
    // two.
    void ShowGuide() override { ++shown; }
    int step = 0;
    int shown = 0;
};

// The helpers address a widget by upgrade and part name and build its path with the page's own
// ParameterPath, so a change of template layout is followed there and not in the tests.
class UIParkPageTest : public BuildingPageTest {
  protected:
    // A null page is reported with EXPECT and still returned, because ASSERT can't be used in a
    // function that returns a value. The frame afterwards runs before the tests read the view.
    UIParkPage* Open() {
        UIParkPage* page = Show<UIParkPage>();
        EXPECT_NE(page, nullptr);
        Frames(1);
        return page;
    }
    static std::string Part(int upgrade, const char* part) {
        return UIParkPage::ParameterPath(upgrade, part);
    }
    std::string Text(const UIParkPage* page, int upgrade, const char* part) const {
        return TextOf(page, Part(upgrade, part));
    }
    // The button's labels lie below the button itself, so their path is the button's path, a slash
    // and the label's name.
    std::string ButtonText(const UIParkPage* page, int upgrade, const char* part) const {
        return TextOf(page, Part(upgrade, UIParkPage::kButton) + "/" + part);
    }
    // "On" takes three things: the button is found, it is enabled, and its child ButtonBg_1 is
    // switched on. The null check comes first because the other two go through the pointer.
    static bool On(const UIParkPage* page, int upgrade) {
        engine::Button* b = page->ButtonOf(upgrade);
        return b != nullptr && b->enabled() && b->transform()->Find("ButtonBg_1")->gameObject()->activeSelf();
    }
    void Click(const UIParkPage* page, int upgrade) {
        ClickAndStep(page, Part(upgrade, UIParkPage::kButton), 3, kFrame);
    }
    static ParkingCenterData& Park() { return Zoo().parkingCenterData; }
    // Call this before Open, as both tutorial tests do, so the step is already set when the
    // car-park page is shown. The page is fetched again through GetPage to get at its typed step
    // and counter.
    GuideStandIn* RegisterGuide(int step) {
        PageMgr::ShowPage<GuideStandIn>();
        GuideStandIn* guide = PageMgr::GetPage<GuideStandIn>();
        guide->step = step;
        return guide;
    }
};

TEST_F(UIParkPageTest, EachUpgradeIsPaidAtTheCostShownAndItsValueFollows) {
    UIParkPage* page = Open();
    EXPECT_EQ(Text(page, UIParkPage::Profit, UIParkPage::kTitle), "Parking Profit");
    EXPECT_EQ(Text(page, UIParkPage::Space, UIParkPage::kTitle), "Parking Spaces");
    EXPECT_EQ(Text(page, UIParkPage::CarSpawn, UIParkPage::kTitle), "Car Arrivals");
    struct Case {
        int upgrade;
        // A pointer to member lets one loop read the saved level of a different upgrade in each
        // case, before and after the click.
        int ParkingCenterData::*level;
        std::function<std::string(int)> value;
        std::function<std::string(int)> gain;
    };
    // Expected texts are worked out from ParkingCenter for the level at hand, so they follow the
    // economy table. Just the decoration is fixed here: profit carries a percent sign in value and
    // gain, spaces carry none, and car arrivals show "/m" on the value but not on the gain.
    const Case cases[] = {
        {UIParkPage::Profit, &ParkingCenterData::parkingProfitLevel,
         [](int l) { return std::to_string(ParkingCenter::GetParkingProfit(l)) + "%"; },
         [](int l) { return "+" + std::to_string(ParkingCenter::GetParkingProfit(l, 1)) + "%"; }},
        {UIParkPage::Space, &ParkingCenterData::parkingSpaceLevel,
         [](int l) { return std::to_string(ParkingCenter::GetParkingSpace(l)); },
         [](int l) { return "+" + std::to_string(ParkingCenter::GetParkingSpace(l, 1)); }},
        {UIParkPage::CarSpawn, &ParkingCenterData::parkingEnterCarSpawnLevel,
         [](int l) { return std::to_string(ParkingCenter::GetParkingEnterCarSpawn(l)) + "/m"; },
         [](int l) { return "+" + std::to_string(ParkingCenter::GetParkingEnterCarSpawn(l, 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.upgrade);
        // Taken from the saved record, so the checks compare with level + 1 and don't depend on a
        // starting level.
        const int level = Park().*c.level;
        EXPECT_EQ(Text(page, c.upgrade, UIParkPage::kValue), c.value(level));
        EXPECT_EQ(Text(page, c.upgrade, UIParkPage::kGain), c.gain(level));
        EXPECT_EQ(Text(page, c.upgrade, UIParkPage::kLevel), std::to_string(level));
        EXPECT_EQ(ButtonText(page, c.upgrade, UIParkPage::kCaption), "Upgrade");
        // An assertion, since clicking a button that is off would make the payment checks below
        // meaningless.
        ASSERT_TRUE(On(page, c.upgrade));
        // Read before the click: this label belongs to the purchase about to be made, and the page
        // is redrawn for the next level afterwards.
        const std::string cost = ButtonText(page, c.upgrade, UIParkPage::kNeedGoldNum);
        const BigInteger before = Gold();
        Click(page, c.upgrade);
        EXPECT_EQ(Park().*c.level, level + 1);
        // The gold actually spent is put through Disp so that it can be compared as text with the
        // label.
        EXPECT_EQ(Disp(before - Gold()), cost);
        EXPECT_EQ(Text(page, c.upgrade, UIParkPage::kValue), c.value(level + 1));
        EXPECT_EQ(Text(page, c.upgrade, UIParkPage::kLevel), std::to_string(level + 1));
    }
    // By now the loop has bought one level of each upgrade, which is why the heading and the
    // slider both stand at 2.
    EXPECT_EQ(TextOf(page, UIParkPage::kLvText), "Lv.2");
    EXPECT_EQ(TextOf(page, UIParkPage::kSliderText), "2/10");
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIParkPageTest, AHeldSpacesButtonBuysUntilTheGoldRunsOutOneRequestPerAnswer) {
    // The argument is the level being left: 1 to 2 and then 2 to 3. With one coin on top, two
    // purchases leave exactly "1" and the third can't be paid.
    BigInteger two =
        ParkingCenter::GetUpGradeNumberConsumption(1) + ParkingCenter::GetUpGradeNumberConsumption(2);
    Zoo().coin = (two + BigInteger(1)).ToString();
    UIParkPage* page = Open();
    // Set up before the press, so the first purchase is counted too.
    MessageCount requests(Id::SetParkingSpaceLevelOfPlayerData);
    ASSERT_TRUE(
        engine::UITestDriver::Press(page->sceneObject.get(), Part(UIParkPage::Space, UIParkPage::kButton)));
    // The button is held throughout these frames, long enough for both purchases and for further
    // tries that must come to nothing.
    Frames(90);
    engine::UITestDriver::Release();
    Frames(3);
    EXPECT_EQ(Park().parkingSpaceLevel, 3);
    EXPECT_EQ(Zoo().coin, "1");
    // Two levels gained with two requests: a repeat sent while an earlier one was unanswered, or
    // after the gold ran out, would push the count higher.
    EXPECT_EQ(requests.count, 2);
    EXPECT_FALSE(On(page, UIParkPage::Space));
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIParkPageTest, TheCoinBroadcastRedrawsButOnlyTheLevelBroadcastReleasesTheHandshake) {
    // With no gold the button starts off, so its turning on later can be put down to the coin
    // broadcast.
    Zoo().coin = "0";
    UIParkPage* page = Open();
    EXPECT_FALSE(On(page, UIParkPage::Space));
    // The empty callback puts the page into its waiting state without asking the player data for
    // anything, so no answer comes until the test sends one.
    page->SendRequest([] {});
    // An income in the same frame: the page redraws, the request still waits.
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger(1000000), 0);
    Frames(1);
    EXPECT_TRUE(On(page, UIParkPage::Space));
    // False means still waiting. The redraw has happened by now, so the two effects are told
    // apart.
    EXPECT_FALSE(page->isGetCoin);
    // Sent by hand as the answer to the request; this is the message that sets the flag back to
    // true.
    SetValueOfPlayerData::Send(Id::SetParkingSpaceLevelOfPlayerData, 1, BigInteger(0), 0);
    Frames(1);
    EXPECT_TRUE(page->isGetCoin);
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIParkPageTest, AtTheProfitMaximumTheTitleShowsTheBareLevelAndTheButtonIsOff) {
    const Config::parkingCell& row = EconomyTables::Parking();
    // Set before Open, so the page is first drawn at the maximum and not upgraded into it.
    Park().parkingProfitLevel = row.lvmax;
    UIParkPage* page = Open();
    // Below the maximum the same heading reads like "Lv.2"; here the number stands without the
    // prefix.
    EXPECT_EQ(TextOf(page, UIParkPage::kLvText), std::to_string(row.lvmax));
    EXPECT_EQ(ButtonText(page, UIParkPage::Profit, UIParkPage::kCaption), "Max");
    EXPECT_EQ(ButtonText(page, UIParkPage::Profit, UIParkPage::kNeedGoldNum),
              UIPage::GetL10NString("Ui_Text_47"));
    EXPECT_EQ(Text(page, UIParkPage::Profit, UIParkPage::kGain), UIPage::GetL10NString("Ui_Text_47"));
    EXPECT_FALSE(On(page, UIParkPage::Profit));
    // The maximum belongs to one upgrade: spaces can still be bought.
    EXPECT_TRUE(On(page, UIParkPage::Space));
    MessageCount requests(Id::SetParkingProfitLevelOfPlayerData);
    // Calling the handler directly goes round the disabled button, so the zero count below shows
    // that the handler itself refuses at the maximum.
    page->OnClickUpGrade_ProfitCoins();
    Frames(2);
    EXPECT_EQ(requests.count, 0);
}

TEST_F(UIParkPageTest, InTheTutorialWithoutItsPageThePageShowsWithoutThrowingAndHeldPressesSendNothing) {
    // The tutorial flag is on but RegisterGuide isn't called, so the page has to cope with finding
    // no tutorial page.
    Zoo().isGuide = true;
    UIParkPage* page = Open();
    EXPECT_TRUE(page->isActive());
    MessageCount requests(Id::SetParkingSpaceLevelOfPlayerData);
    ASSERT_TRUE(
        engine::UITestDriver::Press(page->sceneObject.get(), Part(UIParkPage::Space, UIParkPage::kButton)));
    // In normal play a hold like this buys repeatedly; during the tutorial the held frames must
    // add no request of their own.
    Frames(60);
    engine::UITestDriver::Release();
    Frames(3);
    EXPECT_EQ(requests.count, 1) << "only the release's click";
    // The hand-back at space level 2 needs the tutorial page; the page stays.
    EXPECT_EQ(Park().parkingSpaceLevel, 2);
    EXPECT_TRUE(page->isActive());
    EXPECT_EQ(Exceptions(), 0);
}

TEST_F(UIParkPageTest, AtTutorialStepFiveOnlySpacesAreOnWithThePointerAndLevelTwoHandsBack) {
    Zoo().isGuide = true;
    GuideStandIn* guide = RegisterGuide(5);
    UIParkPage* page = Open();
    EXPECT_FALSE(On(page, UIParkPage::Profit));
    EXPECT_TRUE(On(page, UIParkPage::Space));
    EXPECT_FALSE(On(page, UIParkPage::CarSpawn));
    // The place where the pointer effect is hung. Its single child is asserted now, so that the
    // zero at the end means it was removed.
    engine::Transform* mount = page->sceneTransform->Find(Part(UIParkPage::Space, UIParkPage::kEffect));
    ASSERT_EQ(mount->childCount(), 1);
    // One purchase takes spaces from level 1 to 2, which hides the page and calls ShowGuide once.
    Click(page, UIParkPage::Space);
    EXPECT_EQ(Park().parkingSpaceLevel, 2);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(guide->shown, 1);
    // The pointer's removal is checked a frame after the hand-back, not straight after the click.
    Frames(1);
    EXPECT_EQ(mount->childCount(), 0);
}

TEST_F(UIParkPageTest, AtTutorialStepEightOnlyCarArrivalsAreOnAndPastLevelFourAllComeOnAndItHandsBack) {
    Zoo().isGuide = true;
    // Starting at 4 means a single click reaches 5, the first level past the limit this step waits
    // for.
    Park().parkingEnterCarSpawnLevel = 4;
    GuideStandIn* guide = RegisterGuide(8);
    UIParkPage* page = Open();
    EXPECT_FALSE(On(page, UIParkPage::Profit));
    EXPECT_FALSE(On(page, UIParkPage::Space));
    EXPECT_TRUE(On(page, UIParkPage::CarSpawn));
    Click(page, UIParkPage::CarSpawn);
    EXPECT_EQ(Park().parkingEnterCarSpawnLevel, 5);
    EXPECT_FALSE(page->isActive());
    EXPECT_EQ(guide->shown, 1);
    // The page is already hidden here. On still works because it reads the button's own enabled
    // flag and activeSelf, which don't depend on whether the parents are showing.
    for (int u = 0; u < UIParkPage::kUpgrades; ++u)
        EXPECT_TRUE(On(page, u)) << u;
}

}  // namespace
