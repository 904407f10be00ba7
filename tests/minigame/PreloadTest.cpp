// The template pools filled on the first entry, a second entry that reuses them, the car cache and
// the level's reward.
#include <algorithm>
#include <string>

#include "config/resourceConfig.h"
#include "engine/scene/Scene.h"
#include "minigame/LevelData.h"
#include "minigame/LittleGameDefine.h"
#include "minigame/MiniGameSupport.h"
#include "minigame/TemplateType.h"
#include "minigame/ToolEventName.h"

namespace minigametest {
namespace {

// Each comparison yields 0 or 1, so the sum is the number of config rows whose templatepath
// contains "Car". A row that lacks it adds nothing, and an empty table gives 0.
int CarRows() {
    int n = 0;
    for (const auto& [key, row] : Config::resourceConfig::getInstace().AllData)
        n += row->templatepath.find("Car") != std::string::npos;
    return n;
}

using PreloadTest = MiniGameTest;

// Enter() has to have finished loading before the pools are read, hence the fatal check on
// IsLoaded() first. The table then gives the exact size of the pool of each listed kind and a name
// fragment that pins which template comes first.
TEST_F(PreloadTest, FirstEntryFillsEveryPoolInactiveAndOpensThePlayScene) {
    Enter();
    ASSERT_TRUE(ResourceData::IsLoaded());
    struct Case {
        TemplateType kind;
        int count;
        const char* firstName;  // part of the first copy's name
    };
    // The car count comes from the config, the others are fixed: six roads, five ornamentals and
    // one copy of each remaining kind.
    const Case cases[] = {
        {TemplateType::car, CarRows(), "Car"},
        {TemplateType::animals, 1, "cattle"},
        {TemplateType::cage, 1, "longzi_01"},
        {TemplateType::road, 6, "chedao_01"},
        {TemplateType::sceneTerrain, 1, "Little_scene01"},
        {TemplateType::destination, 1, "zhongdian01"},
        {TemplateType::ornamental, 5, "Little_scene01_001"},
    };
    for (const Case& c : cases) {
        const auto* pool = ResourceData::Pool(c.kind);
        // Fatal, because the pool is dereferenced on the next lines; the streamed number tells
        // which kind failed.
        ASSERT_NE(pool, nullptr) << static_cast<int>(c.kind);
        ASSERT_EQ(static_cast<int>(pool->size()), c.count) << static_cast<int>(c.kind);
        EXPECT_NE((*pool)[0]->name().find(c.firstName), std::string::npos) << (*pool)[0]->name();
        for (const auto& copy : *pool) {
            ASSERT_TRUE(copy);
            EXPECT_FALSE(copy->activeSelf()) << copy->name();
        }
    }
    // The expected car count is read from the same table the pool is checked against, so this
    // floor keeps a table with a single car row from passing unnoticed.
    EXPECT_GE(CarRows(), 2);
    // The logged message serves as a load counter: one line for each car row, and none from the
    // other kinds.
    EXPECT_EQ(CountLogs(engine::LogType::Log, "加载了一个"), CarRows());
    // Entry n - 1 of the roads is the road of n lanes.
    for (int n = 1; n <= 6; ++n)
        EXPECT_NE((*ResourceData::Pool(TemplateType::road))[static_cast<size_t>(n - 1)]->name().find(
                      "chedao_0" + std::to_string(n)),
                  std::string::npos);
    // A kind without templates answers with a null pool, not an empty one, so callers must test
    // the pointer before using it.
    EXPECT_EQ(ResourceData::Pool(TemplateType::sceneRoad), nullptr);
    EXPECT_EQ(ResourceData::Instance()->GetSceneRoad(), nullptr);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "LittleScene");
}

// The pools' object lives on; the second "Load" scene's copy of the preloader goes at once and the
// play scene opens without loading a template again.
TEST_F(PreloadTest, SecondEntryLoadsNothingAgainAndKeepsThePersistentPools) {
    // The first entry supplies the values to compare with: the preloader, the address of its first
    // car and the number of load messages so far.
    Enter();
    ResourceData* first = ResourceData::Instance();
    ASSERT_NE(first, nullptr);
    const engine::GameObject* firstCar = (*ResourceData::Pool(TemplateType::car))[0].get();
    const int loads = CountLogs(engine::LogType::Log, "加载了一个");
    // Closed here so that the later wait for StartPage can only be met by the page the second
    // entry opens.
    PageMgr::ClosePage<StartPage>();

    ASSERT_TRUE(engine::SceneManager::LoadScene("Load"));
    // One frame is enough for the second scene's preloader to come up, and Instance() must still
    // be the first one afterwards.
    Step(1);
    EXPECT_EQ(ResourceData::Instance(), first) << "the second scene's preloader took over";
    ASSERT_TRUE(
        StepUntil([] { return engine::SceneManager::GetActiveScene()->name() == "LittleScene"; }, 1.0));
    Step(2);
    EXPECT_EQ(CountLogs(engine::LogType::Log, "加载了一个"), loads);
    EXPECT_EQ(ResourceData::Instance(), first);
    ASSERT_NE(ResourceData::Pool(TemplateType::car), nullptr);
    // Comparing addresses, not names, shows that the pool was kept and not refilled with equal
    // copies.
    EXPECT_EQ((*ResourceData::Pool(TemplateType::car))[0].get(), firstCar);
    // Exactly one preloader is left, and a level can be built from its pools.
    int preloaders = 0;
    // Both the active scene and the persistent one are searched, since a surplus preloader could
    // sit in either. A null scene contributes an empty list.
    for (engine::Scene* scene :
         {engine::SceneManager::GetActiveScene(), engine::Engine::Get().persistentScene()})
        for (engine::GameObject* root :
             scene != nullptr ? scene->GetRootGameObjects() : std::vector<engine::GameObject*>{})
            preloaders += root->GetComponent<ResourceData>() != nullptr;
    EXPECT_EQ(preloaders, 1);
    ASSERT_TRUE(StepUntil([] { return Showing<StartPage>(); }, 1.0));
    Pick(1);
    // Six road pieces in the new level show that the kept pools can still be copied from.
    EXPECT_EQ(Controller()->littleGameInit->currentLevelRood.size(), 6u);
}

TEST_F(PreloadTest, CachedCarsComeBackFirstInReactivatedTaggedAndScaled) {
    Enter();
    Pick(1);
    LittleGameInit* init = Controller()->littleGameInit;
    // Emptied first, so that neither of the next two cars can be a leftover and the sizes checked
    // below start from zero.
    init->cacheCar.clear();
    engine::GameObject* a = init->GetCar();
    engine::GameObject* b = init->GetCar();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // Tag and scale are spoiled on purpose: the later checks for "Car" and 0.6 pass only if
    // GetCar() sets both again on a cached car.
    a->set_tag("Untagged");
    a->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    init->SaveCar(a);
    init->SaveCar(b);
    init->SaveCar(a);  // handed back twice (its lane's end and the level's end): cached once
    EXPECT_FALSE(a->activeSelf());
    // Three SaveCar() calls leave two entries, in the order a, b.
    ASSERT_EQ(init->cacheCar.size(), 2u);
    // First in, first out: a was saved before b, so it comes back first although it was also saved
    // last.
    engine::GameObject* again = init->GetCar();
    EXPECT_EQ(again, a);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_TRUE(again->CompareTag("Car"));
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 0.6f);
    EXPECT_FLOAT_EQ(again->transform()->localScale().z, 0.6f);
    EXPECT_EQ(init->GetCar(), b);
    EXPECT_EQ(init->cacheCar.size(), 0u);
}

TEST_F(PreloadTest, TheRewardOfEachLevelComesFromItsRow) {
    Enter();
    LittleGameInit* init = Controller()->littleGameInit;
    EXPECT_EQ(init->GetMaxLevel(), 5);
    // Indexed by level - 1: level 3 reads animals[2], which is 15.
    const int animals[] = {5, 10, 15, 20, 25};
    for (int level = 1; level <= 5; ++level) {
        // CurrentRow() takes no level, so CurrentLevel must be set before it is called.
        LittleController::CurrentLevel = level;
        EXPECT_EQ(init->GetCurrentLevelAnimalsNum(level), animals[level - 1]);
        const Config::gamechapterCell& row = init->CurrentRow();
        const auto range = Config::DiamondRewardRange::Parse(row.diamondreward);
        std::set<int> seen;
        // The diamond amount is drawn anew on each call, so 60 draws collect the possible values,
        // while the other rewards must equal the row every time.
        for (int i = 0; i < 60; ++i) {
            init->InitLevelReWard(level);
            seen.insert(LevelData::RMB);
            EXPECT_EQ(LevelData::firstGoldReward, row.firstgoldreward);
            EXPECT_EQ(LevelData::repeatGoldReward, row.repeatgoldreward);
            EXPECT_EQ(LevelData::firstDropWard, row.firstdropward);
            EXPECT_EQ(LevelData::firstDropNum, row.firstdropnum);
            EXPECT_EQ(LevelData::repeatDropWard, row.repeatdropward);
            EXPECT_EQ(LevelData::wardDouble, row.warddouble);
        }
        // From the lower side (included) to the upper (excluded), every amount drawn.
        EXPECT_EQ(*seen.begin(), range.min) << level;
        // For a range of 3 to 6 the draws are 3, 4 and 5: largest 5, three different values. If
        // both sides are equal, std::max keeps the one amount min and a count of 1.
        EXPECT_EQ(*seen.rbegin(), std::max(range.min, range.max - 1)) << level;
        EXPECT_EQ(static_cast<int>(seen.size()), std::max(1, range.max - range.min)) << level;
    }
    // LevelData still holds what the last pass, level 5, wrote.
    EXPECT_EQ(LevelData::firstGoldReward, 120);
}

// A level's terrain, roads, decorations and cars go with it; the next level starts from nothing.
TEST_F(PreloadTest, NothingOfALevelIsKeptIntoTheNext) {
    Enter();
    Pick(2);
    // The level must end with at least one car driving, or the check that cars stop would prove
    // nothing.
    ASSERT_TRUE(StepUntil([] { return ActiveChildren(Controller()->carObj->transform()) > 0; }, 8.0));
    LittleController* c = Controller();
    engine::Ref<engine::GameObject> terrain = c->terrain();
    ASSERT_TRUE(terrain);
    // These references turn false once their object is destroyed, which a raw pointer could not
    // tell. Inactive cars are collected too.
    std::vector<engine::Ref<engine::GameObject>> cars;
    for (int i = 0; i < c->carObj->transform()->childCount(); ++i)
        cars.emplace_back(c->carObj->transform()->GetChild(i)->gameObject());
    // A copy of the list, so it keeps its entries whatever the level's end does to the original.
    std::vector<engine::Ref<engine::Transform>> roads = c->littleGameInit->currentLevelRood;

    // Every animal hit at once: the level is lost in the next frame.
    for (engine::Transform* animal : Herd())
        EventManager::Trigger(ToolEventName::CarCollideEvent, animal->gameObject());
    Step(2);
    ASSERT_FALSE(c->isGameRunning);
    for (const auto& road : roads)
        EXPECT_FALSE(road) << "a road outlived its level";
    EXPECT_EQ(c->animalsObj->transform()->childCount(), 0);
    EXPECT_EQ(c->ornamentalObj->transform()->childCount(), 0);
    // At this point the cars are only switched off; they are destroyed when the next level starts,
    // as checked further down.
    EXPECT_EQ(ActiveChildren(c->carObj->transform()), 0) << "a car kept driving after the end";
    // Every car is cached once.
    std::set<const engine::Transform*> cached;
    // insert() reports false for a pointer already in the set, which exposes a car cached twice.
    for (const auto& t : c->littleGameInit->cacheCar)
        EXPECT_TRUE(cached.insert(t.get()).second);

    ASSERT_TRUE(Showing<FailedPage>());
    ClickAndStep(PageMgr::GetPage<FailedPage>(), FailedPage::kAgainButton, 2, kFrame);
    Step(1);
    EXPECT_FALSE(terrain) << "the previous terrain was left behind";
    for (const auto& car : cars)
        EXPECT_FALSE(car) << "a car of the previous level was left behind";
    // Counting the children named "scene" catches both a missing new terrain and an old one left
    // beside it.
    int terrains = 0;
    for (int i = 0; i < c->resObj->transform()->childCount(); ++i)
        terrains += c->resObj->transform()->GetChild(i)->name() == "scene";
    EXPECT_EQ(terrains, 1);
    EXPECT_EQ(c->littleGameInit->currentLevelCar.size(), 1u);
    // The cache does not carry over either, so the new level cannot be handed a car destroyed with
    // the old one.
    EXPECT_TRUE(c->littleGameInit->cacheCar.empty());
}

}  // namespace
}  // namespace minigametest
