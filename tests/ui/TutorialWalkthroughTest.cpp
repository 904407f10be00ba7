// A new game played through its tutorial on the game's own content: the dialog tapped, the zoo's
// real cars and visitors bringing the steps that wait for them, the buildings tapped and upgraded on
// their pages, which hand back to the tutorial.
#include <gmock/gmock.h>

#include <string>

#include "config/globalConfig.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UITestDriver.h"
#include "framework/EntityMovable.h"
#include "game/BootTestSupport.h"
#include "game/camera/TraceCamera.h"
#include "game/core/save/PlayerData.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityVisitor.h"
#include "ui/UIEntryPage.h"
#include "ui/UIGuidePage.h"
#include "ui/UIMainPage.h"
#include "ui/UIParkPage.h"
#include "ui/UIZooPage.h"

namespace {

class TutorialWalkthrough : public BootWorld {
  protected:
    UIGuidePage* Guide() const { return PageMgr::GetPage<UIGuidePage>(); }
    int Step() const { return Guide() != nullptr ? Guide()->procedure() : -1; }
    static bool Paused() { return GameManager::GetInstance()->tickObj->isPause; }
    PlayerZoo& Zoo() { return Record().playerZoo; }

    // A new game up to the tutorial's first text.
    void StartNewGame() {
        Launch();
        ASSERT_TRUE(RunUntil([this] { return Step() == 1; }, 3000)) << "the tutorial starts";
        ASSERT_TRUE(Zoo().isGuide);
    }
    // Frames until the tutorial is at the step, at most a simulated minute and a half.
    bool ReachStep(int step) {
        return RunUntil([&] { return Step() == step; }, 60 * 90);
    }
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i)
            Frame();
    }
    // The dialog, tapped like a player.
    void TapDialog() {
        ASSERT_TRUE(Guide()->isActive()) << "at step " << Step();
        ASSERT_TRUE(engine::UITestDriver::Click(Guide()->sceneObject.get(), UIGuidePage::kDialogBox));
        Wait(3);
    }
    // A finger on the scene object where the camera sees it.
    void TapBuilding(const std::string& name) {
        engine::GameObject* building = engine::GameObject::Find(name);
        ASSERT_NE(building, nullptr) << name;
        const engine::Vector3 s =
            engine::Camera::main()->WorldToScreenPoint(building->transform()->position());
        engine::UITestDriver::TapAt({s.x, s.y});
        Wait(3);
    }
    void ClickWidget(const UIPage* page, const std::string& path) {
        ASSERT_TRUE(engine::UITestDriver::Click(page->sceneObject.get(), path)) << path;
        Wait(4);
    }
    // Taps the building until its page is up (a tap can be taken by the router to close the page
    // it opened last).
    template <class Page>
    Page* OpenByTapping(const std::string& building) {
        for (int i = 0; i < 3; ++i) {
            if (Page* page = PageMgr::GetPage<Page>(); page != nullptr && page->isActive()) return page;
            TapBuilding(building);
        }
        Page* page = PageMgr::GetPage<Page>();
        EXPECT_TRUE(page != nullptr && page->isActive()) << building;
        return page;
    }
    bool PointerAt(const std::string& nodePath) {
        engine::GameObject* node = engine::GameObject::Find(nodePath);
        return node != nullptr && node->transform()->childCount() > 0;
    }
};

TEST_F(TutorialWalkthrough, ANewGameIsLedThroughTheTutorialAndReleasedAtItsEnd) {
    StartNewGame();
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    EXPECT_TRUE(Paused());
    TapDialog();
    TapDialog();
    EXPECT_EQ(Step(), 3);
    EXPECT_FALSE(Paused()) << "the first car comes";
    // The camera follows the first car while it drives in.
    TraceCamera* trace = TraceCamera::GetInstance();
    ASSERT_NE(trace, nullptr);
    ASSERT_TRUE(RunUntil([trace] { return trace->isTrace; }, 60 * 3));
    EXPECT_EQ(Step(), 3);
    ASSERT_NE(dynamic_cast<EntityGroundParkingCar*>(Guide()->entity), nullptr);
    EXPECT_EQ(trace->tracedTrans.get(), Guide()->entity->GetTrans());

    // The first car parks on the ground.
    ASSERT_TRUE(ReachStep(4));
    EXPECT_TRUE(Paused());
    ASSERT_NE(dynamic_cast<EntityGroundParkingCar*>(Guide()->entity), nullptr) << "the parked car";
    TapDialog();
    ASSERT_EQ(Step(), 5);
    EXPECT_TRUE(PointerAt(global.GuideParking));

    // The car park: one more parking space, then the page hands back.
    UIParkPage* park = OpenByTapping<UIParkPage>(global.ParkingButton);
    ASSERT_NE(park, nullptr);
    EXPECT_FALSE(PointerAt(global.GuideParking)) << "the tap took the pointer away";
    ClickWidget(park, UIParkPage::ParameterPath(UIParkPage::Space, UIParkPage::kButton));
    EXPECT_EQ(Zoo().parkingCenterData.parkingSpaceLevel, 2);
    EXPECT_EQ(Step(), 7);
    EXPECT_FALSE(park->isActive());
    EXPECT_TRUE(Guide()->isActive());

    // Car arrivals up to level 5 on the page the tutorial opens.
    TapDialog();
    ASSERT_EQ(Step(), 8);
    ASSERT_TRUE(park->isActive());
    for (int i = 0; i < 4 && Step() == 8; ++i)
        ClickWidget(park, UIParkPage::ParameterPath(UIParkPage::CarSpawn, UIParkPage::kButton));
    EXPECT_EQ(Zoo().parkingCenterData.parkingEnterCarSpawnLevel, 5);
    EXPECT_EQ(Step(), 9);
    EXPECT_FALSE(Paused());

    // The visitor of the parked car walks to the gates and is followed.
    TapDialog();
    ASSERT_TRUE(RunUntil([this] { return Guide()->number() == 1 || Step() == 11; }, 60 * 30));
    EXPECT_EQ(Step(), 10) << "the visitor was taken before it reached the gates";
    EXPECT_NE(dynamic_cast<EntityVisitor*>(Guide()->entity), nullptr) << "the visitor is followed";
    ASSERT_NE(TraceCamera::GetInstance(), nullptr);
    ASSERT_TRUE(ReachStep(11)) << "a visitor reached the head of a queue; at " << Step();
    EXPECT_TRUE(Paused());

    // The ticket price up to level 5 on the gates' page.
    TapDialog();
    ASSERT_EQ(Step(), 12);
    EXPECT_TRUE(PointerAt(global.GuideTicket));
    UIEntryPage* gates = OpenByTapping<UIEntryPage>(global.StationButton);
    ASSERT_NE(gates, nullptr);
    const std::string ticketButton =
        std::string(UIEntryPage::kCellList) + "/" + UIEntryPage::CellName(0) + "/" + UIEntryPage::kCellButton;
    for (int i = 0; i < 4 && Step() == 12; ++i)
        ClickWidget(gates, ticketButton);
    EXPECT_EQ(Zoo().entryTicketsLevel, 5);
    EXPECT_EQ(Step(), 14);
    EXPECT_FALSE(Paused());

    // The check-in ends, the visitor walks in and sits down.
    TapDialog();
    ASSERT_TRUE(ReachStep(16)) << "a check-in ended; at " << Step();
    TapDialog();
    ASSERT_TRUE(ReachStep(18)) << "a visitor sat down; at " << Step();
    EXPECT_TRUE(Paused());
    TapDialog();
    TapDialog();
    ASSERT_EQ(Step(), UIGuidePage::kZooStep);
    Wait(12);
    EXPECT_FALSE(Guide()->isActive());
    EXPECT_TRUE(PointerAt(global.GuideBuild));

    // The first enclosure's ticket price up to level 5 on its page.
    UIZooPage* enclosure = OpenByTapping<UIZooPage>("LittleZoo/1001");
    ASSERT_NE(enclosure, nullptr);
    for (int i = 0; i < 4 && Step() == UIGuidePage::kZooStep; ++i)
        ClickWidget(enclosure, UIZooPage::ParameterPath(UIZooPage::Tickets, UIZooPage::kButton));
    EXPECT_EQ(PlayerData::GetLittleZooModuleData(UIGuidePage::kFirstZooID).littleZooTicketsLevel, 5);
    ASSERT_EQ(Step(), 23);
    EXPECT_FALSE(Paused());
    EXPECT_TRUE(Zoo().isGuide);

    // The last texts; the game is released.
    TapDialog();
    TapDialog();
    if (Zoo().isGuide) TapDialog();
    EXPECT_EQ(Step(), UIGuidePage::kEndStep);
    EXPECT_FALSE(Zoo().isGuide);
    EXPECT_FALSE(Paused());
    Wait(70);
    EXPECT_FALSE(Guide()->isActive());
    UIMainPage* main = PageMgr::GetPage<UIMainPage>();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(RunUntil(
        [main] { return main->touristButton && main->touristButton->gameObject()->activeSelf(); }, 10))
        << "the timed ad buttons come";
    EXPECT_THAT(exceptions, ::testing::IsEmpty());
}

TEST_F(TutorialWalkthrough, ARestartedTutorialGoesStraightPastTheUpgradesAlreadyBought) {
    StartNewGame();
    // A game quit during the tutorial with these levels bought.
    Zoo().parkingCenterData.parkingSpaceLevel = 2;
    Zoo().parkingCenterData.parkingEnterCarSpawnLevel = 5;
    Zoo().entryTicketsLevel = 5;
    Relaunch();
    ASSERT_TRUE(RunUntil([this] { return Step() == 1; }, 3000));
    TapDialog();
    TapDialog();
    ASSERT_TRUE(ReachStep(4));
    TapDialog();
    EXPECT_EQ(Step(), 7) << "no car-park tap asked for";
    TapDialog();
    EXPECT_EQ(Step(), 9) << "nor the car arrivals";
    EXPECT_EQ(PageMgr::GetPage<UIParkPage>(), nullptr);
    TapDialog();
    ASSERT_TRUE(ReachStep(11));
    TapDialog();
    EXPECT_EQ(Step(), 14) << "nor the ticket price";
    EXPECT_EQ(PageMgr::GetPage<UIEntryPage>(), nullptr);
    EXPECT_THAT(exceptions, ::testing::IsEmpty());
}

TEST_F(TutorialWalkthrough, AGroundCarLeavingEndsTheTutorialAndTheZooRunsOn) {
    StartNewGame();
    Zoo().parkingCenterData.parkingSpaceLevel = 2;
    Zoo().parkingCenterData.parkingEnterCarSpawnLevel = 5;
    Zoo().entryTicketsLevel = 5;
    Relaunch();
    ASSERT_TRUE(RunUntil([this] { return Step() == 1; }, 3000));
    TapDialog();
    TapDialog();
    ASSERT_TRUE(ReachStep(4));
    TapDialog();
    TapDialog();
    TapDialog();
    ASSERT_TRUE(ReachStep(11));
    TapDialog();
    ASSERT_EQ(Step(), 14);
    TapDialog();
    ASSERT_TRUE(ReachStep(16));
    TapDialog();
    ASSERT_TRUE(ReachStep(18));
    TapDialog();
    ASSERT_EQ(Step(), 19);
    // The first enclosure already at ticket level 5: text 23 shows, the dialog goes, and the
    // tutorial waits for the first car to leave.
    for (LittleZooModuleData& zoo : Zoo().littleZooModuleDatas)
        if (zoo.littleZooID == UIGuidePage::kFirstZooID) zoo.littleZooTicketsLevel = 5;
    TapDialog();
    EXPECT_EQ(Step(), 23);
    Wait(12);
    EXPECT_FALSE(Guide()->isActive());
    EXPECT_FALSE(Paused());
    ASSERT_TRUE(RunUntil([this] { return !Zoo().isGuide; }, 60 * 240)) << "at step " << Step();
    EXPECT_EQ(Step(), UIGuidePage::kEndStep);
    EXPECT_FALSE(Paused());
    const std::string gold = Zoo().coin;
    Wait(60 * 20);
    EXPECT_NE(Zoo().coin, gold) << "the zoo earns after the end";
    EXPECT_FALSE(Paused());
    EXPECT_THAT(exceptions, ::testing::IsEmpty());
}

}  // namespace
