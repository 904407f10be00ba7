#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "config/buildupConfig.h"
#include "config/groupConfig.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "framework/FSMMachine.h"
#include "game/core/LoadingMgr.h"
#include "game/core/StateShowUpdatePopup.h"
#include "ui/UILoading.h"
#include "ui/UIPage.h"

namespace {

// Stands in for the update dialog: closes itself as soon as it is shown.
class SelfClosingUpdatePage : public UIPage {
  public:
    SelfClosingUpdatePage()
        : UIPage("UIGameUpdatePage", UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    }
    void Active() override {
        UIPage::Active();
        ++shown;
        if (auto* state = std::any_cast<StateShowUpdatePopup*>(&m_data)) {
            Hide();
            (*state)->GoNext();
        }
    }
    static inline int shown = 0;
};

class BootRoad : public BootWorld {
  protected:
    void SetUp() override {
        BootWorld::SetUp();
        SelfClosingUpdatePage::shown = 0;
        StateShowUpdatePopup::updatePageFactory = [] { return std::make_shared<SelfClosingUpdatePage>(); };
    }
    void TearDown() override {
        StateShowUpdatePopup::updatePageFactory = nullptr;
        BootWorld::TearDown();
    }
};

TEST_F(BootRoad, WithoutANewerVersionTheZooLoadsAndTheMainPageOpens) {
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown)) << "the start-up did not finish";
    EXPECT_EQ(road, (std::vector<int>{0, 6, 1, 2, 3}));
    EXPECT_EQ(SelfClosingUpdatePage::shown, 0);
    EXPECT_EQ(engine::AdsService::isInitialized(), true);
    const UIPage* loading = PageMgr::FindPage(UILoading::kPageName);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isActived);
    // The states add more than a full bar; it stops at 100 %.
    const auto* bar = static_cast<const UILoading*>(loading);
    EXPECT_FLOAT_EQ(bar->sliderValue, 1.0f);
    ASSERT_TRUE(bar->m_ValueText);
    EXPECT_EQ(bar->m_ValueText->text(), "100%");
    ASSERT_TRUE(bar->m_VersionText);
    EXPECT_EQ(bar->m_VersionText->text(), "ver. " + engine::Application::version());
    EXPECT_TRUE(LoadingMgr::Inst()->isRunning);
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
}

TEST_F(BootRoad, ANewerRemoteVersionShowsTheUpdateDialogAndStartsTheAdNetwork) {
    Remote(R"({"actual_version": "99.0.0"})");
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown)) << "the start-up did not finish";
    EXPECT_EQ(road, (std::vector<int>{0, 4, 5, 6, 1, 2, 3}));
    EXPECT_EQ(SelfClosingUpdatePage::shown, 1);
    EXPECT_TRUE(exceptions.empty()) << exceptions.front();
}

TEST_F(BootRoad, AMalformedRemoteVersionMeansNoUpdate) {
    Remote(R"({"actual_version": "soon"})");
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown)) << "the start-up stayed in the version check";
    EXPECT_EQ(road, (std::vector<int>{0, 6, 1, 2, 3}));
}

// A new game places the first animal of the first enclosure and owns it; the zoo modules run
// from the announcement on.
TEST_F(BootRoad, ANewGamePlacesExactlyTheFirstAnimal) {
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown));
    PlayerData& record = Record();
    ASSERT_TRUE(record.isFirst);
    const int firstZoo = record.playerZoo.littleZooModuleDatas.front().littleZooID;
    const int firstAnimal = Config::buildupConfig::getInstace().getCell(firstZoo)->animalid.front();
    int owned = 0;
    for (const LittleAnimal& animal : record.playerZoo.playerAnimal.littleAnimalList)
        owned += animal.animalState == AnimalState::AlreadyOpen ? 1 : 0;
    EXPECT_EQ(owned, 1);
    const LittleAnimal& first = record.playerZoo.playerAnimal.getPlayerAnimalCell(firstAnimal);
    EXPECT_EQ(first.animalState, AnimalState::AlreadyOpen);
    EXPECT_NE(EntityManager::GetInstance()->GetEntityMovable(first.animalEntityID), nullptr);
    EXPECT_TRUE(GameModuleManager::GetInstance()->tickObj->IsRunning());
    EXPECT_NE(engine::AnalyticsService::LastEvents(50).find("first_start_loading"), std::string::npos);
}

// A saved game is not new because its gold reads "1000": every owned animal is placed, each with
// the entity of this run.
TEST_F(BootRoad, ASavedGameWithStartingGoldPlacesItsOwnedAnimalsWithFreshEntities) {
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown));
    PlayerData& record = Record();
    const int firstZoo = record.playerZoo.littleZooModuleDatas.front().littleZooID;
    const std::vector<int>& animals = Config::buildupConfig::getInstace().getCell(firstZoo)->animalid;
    ASSERT_GE(animals.size(), 2u);
    record.playerZoo.playerAnimal.SetPlayerAnimalDataAlreadyOpen(animals[1], 999'999);
    record.playerZoo.coin = "1000";
    PlayerData::Save(record);

    Relaunch();
    ASSERT_TRUE(RunUntil(MainPageShown));
    PlayerData& loaded = Record();
    EXPECT_FALSE(loaded.isFirst);
    for (int animal : {animals[0], animals[1]}) {
        const LittleAnimal& cell = loaded.playerZoo.playerAnimal.getPlayerAnimalCell(animal);
        EXPECT_EQ(cell.animalState, AnimalState::AlreadyOpen) << animal;
        EXPECT_NE(cell.animalEntityID, 999'999) << animal;
        EXPECT_NE(EntityManager::GetInstance()->GetEntityMovable(cell.animalEntityID), nullptr) << animal;
    }
    EXPECT_EQ(engine::AnalyticsService::LastEvents(50).find("first_start_loading"), std::string::npos);
}

}  // namespace
