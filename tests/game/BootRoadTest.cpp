#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "BootTestSupport.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/resourceConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "framework/FSMMachine.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/StateShowUpdatePopup.h"
#include "game/modules/LittleZooModule.h"
#include "game/modules/ParkingCenter.h"
#include "ui/UILoading.h"
#include "ui/UIPage.h"

namespace {

// Stands in for the update dialog: closes itself as soon as it is shown.
class SelfClosingUpdatePage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIGameUpdatePage";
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

// The program's presentation with the update dialog above in place of the game's own.
class SelfClosingUpdates : public UIPresentation {
  public:
    bool ShowUpdateDialog(StateShowUpdatePopup& state) override {
        if (PageMgr::FindPage(SelfClosingUpdatePage::kPageName) != nullptr)
            return UIPresentation::ShowUpdateDialog(state);
        PageMgr::ShowPage(SelfClosingUpdatePage::kPageName, std::make_shared<SelfClosingUpdatePage>(),
                          std::any(&state));
        return true;
    }
};

class BootRoad : public BootWorld {
  protected:
    void SetUp() override {
        BootWorld::SetUp();
        SelfClosingUpdatePage::shown = 0;
        presentation = [] { return std::make_unique<SelfClosingUpdates>(); };
        Presentation::Install(presentation());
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
    // A new player has not agreed to analytics yet: the start-up's events are not written.
    EXPECT_FALSE(record.isConsent);
    EXPECT_EQ(engine::AnalyticsService::eventCount(), 0);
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

// The editor's quick build: every enclosure of every group at its first model, the group parts
// laid out one after another and the exit area after the last; no start-up states run.
TEST_F(BootRoad, EditorModeBuildsEveryEnclosureAndGroupPart) {
    Launch();
    Frame();
    ASSERT_NE(LoadingMgr::Inst(), nullptr);
    LoadingMgr::Inst()->runTimeLoaderType = RunTimeLoaderType::Editor;
    LoadingMgr::Inst()->ExtendLoadGroupNum = -1;
    auto loadingClosed = [] {
        const UIPage* page = PageMgr::FindPage(UILoading::kPageName);
        return page != nullptr && page->sceneObject && !page->isActived;
    };
    ASSERT_TRUE(RunUntil(loadingClosed));
    EXPECT_TRUE(road.empty());
    size_t enclosures = 0;
    int parts = 0;
    const Config::groupConfig& groups = Config::groupConfig::getInstace();
    for (int i = 0; i < groups.AllData.Count(); ++i) {
        const Config::groupCell& group = groups.AllData.RowAt(i);
        enclosures += group.startid.size();
        if (group.zoopartresID >= 1) {
            ++parts;
            EXPECT_NE(engine::GameObject::Find("Group_" + std::to_string(group.zoopartresID)), nullptr)
                << group.zoopartresID;
        }
    }
    ASSERT_GT(parts, 0);
    EXPECT_EQ(GlobalDataManager::GetInstance()->zooGameSceneData->loadLittleZoo.size(), enclosures);
    EXPECT_TRUE(GlobalDataManager::GetInstance()->zooGameSceneData->endNode);
    EXPECT_FALSE(GameModuleManager::GetInstance()->tickObj->IsRunning());
}

struct ModelIndexCase {
    std::vector<int> thresholds;
    int level;
    int enclosureModel;
    int carParkModel;
};

// The enclosure lookup takes the first threshold above the level (index 0 at level 0); the car
// park's the first at or above it; both fall back to the last.
TEST(BootModelIndex, LevelsPickTheModelsOfTheirStage) {
    const std::vector<int> enclosure = {0, 10, 50, 100, 200, 300};
    const std::vector<int> carPark = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::vector<ModelIndexCase> cases = {
        {enclosure, 0, 0, 0},   {enclosure, 9, 1, 1}, {enclosure, 10, 2, 1},
        {enclosure, 400, 5, 5}, {carPark, 3, 3, 2},   {carPark, 20, 7, 7},
    };
    for (const ModelIndexCase& c : cases) {
        EXPECT_EQ(LittleZooModule::FindLevelRangIndex(c.thresholds, c.level), c.enclosureModel) << c.level;
        EXPECT_EQ(ParkingCenter::FindLevelRangIndex(c.thresholds, c.level), c.carParkModel) << c.level;
    }
    EXPECT_EQ(LittleZooModule::FindLevelRangIndex({0}, 7), 0);
}

float TemplateX(int resourceID) {
    const Config::resourceCell* row = Config::resourceConfig::getInstace().getCell(resourceID);
    engine::GameObject* original = engine::Resources::LoadTemplate(row->templatepath);
    return original->transform()->position().x;
}

// With enclosures of the first three groups saved: the first group is part of the zoo scene, the
// second group's part stays where its template puts it, the third moves along -x by the second's
// ground size and the exit area by both.
TEST_F(BootRoad, GroupPartsAndTheExitAreaFollowEachOther) {
    Launch();
    ASSERT_TRUE(RunUntil(MainPageShown));
    const std::vector<int> order = GlobalDataManager::GetInstance()->logicTableGroup->sortedGroupID;
    ASSERT_GE(order.size(), 3u);
    const auto& groups = Config::groupConfig::getInstace();
    const Config::groupCell& second = *groups.getCell(order[1]);
    const Config::groupCell& third = *groups.getCell(order[2]);
    PlayerData& record = Record();
    LittleZooModuleData third1;
    third1.littleZooID = third.startid.front();
    record.playerZoo.littleZooModuleDatas.push_back(third1);
    PlayerData::Save(record);

    Relaunch();
    ASSERT_TRUE(RunUntil(MainPageShown));
    EXPECT_EQ(ZooGameLoader::GetInstance()->loadGroup, (std::vector<int>{order[0], order[1], order[2]}));
    const ZooGameSceneData& scene = *GlobalDataManager::GetInstance()->zooGameSceneData;
    EXPECT_FALSE(scene.IsExtendGroupContains(order[0]));
    ASSERT_TRUE(scene.IsExtendGroupContains(order[1]));
    ASSERT_TRUE(scene.IsExtendGroupContains(order[2]));
    const engine::GameObject* part2 = scene.extendLoadGroup.at(order[1]).get();
    const engine::GameObject* part3 = scene.extendLoadGroup.at(order[2]).get();
    EXPECT_EQ(part2->name(), "Group_" + std::to_string(second.zoopartresID));
    EXPECT_FLOAT_EQ(part2->transform()->position().x, TemplateX(second.zoopartresID));
    EXPECT_FLOAT_EQ(part3->transform()->position().x, TemplateX(third.zoopartresID) - second.groundsize);
    ASSERT_TRUE(scene.endNode);
    EXPECT_FLOAT_EQ(scene.endNode->position().x, TemplateX(Config::globalConfig::getInstace().EndPartResID) -
                                                     second.groundsize - third.groundsize);
}

}  // namespace
