/*
 * Checks the lookup tables built from config rows, the hub that owns them, and the record of scene
 * objects loaded for the zoo. The table tests fill small in-memory tables and hand them to the
 * constructors, so row order, keys and list lengths can be chosen freely. The hub tests run on the
 * saved-game fixture, where launching the game has already built the tables. The scene-data tests
 * reset the engine singletons around each case and step a frame before they look for destroyed
 * objects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/exitgateConfig.h"
#include "config/groupConfig.h"
#include "config/npcactionConfig.h"
#include "config/resourceConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/PlayerDataTestSupport.h"
#include "game/core/data/AnimalAnimation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/LogicTableEntryGate.h"
#include "game/core/data/LogicTableExitGate.h"
#include "game/core/data/LogicTableGroup.h"
#include "game/core/data/LogicTableResource.h"
#include "game/core/data/LogicTableVisitorAction.h"
#include "game/core/data/ZooGameSceneData.h"

namespace {

using Config::groupCell;
using Config::OrderedTable;
using V = std::vector<int>;

// Turns a failed construction into its message so that it can be compared as text. The fallback
// string makes a missing exception show up as a plain mismatch, while an exception that is not a
// std::runtime_error passes through and fails the test by itself.
std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<no error>";
}

// Builds one cell per row from a key, its enclosure ids and their weights; the other cell
// arguments are the same for each row. Rows are added in the order given, which the lookup tests
// depend on.
OrderedTable<groupCell> Groups(const std::vector<std::pair<std::string, std::pair<V, V>>>& rows) {
    OrderedTable<groupCell> table;
    for (const auto& [key, lists] : rows)
        table.Add(key, std::make_unique<groupCell>("", lists.first, 1, lists.second, 100, 100, -1, 0.0f));
    return table;
}

// Groups keyed 3, 1, 2 in that row order.
class GroupTableTest : public ::testing::Test {
  protected:
    // Must stay declared before groups, which is constructed from it: members are initialised in
    // declaration order. Enclosure 12 is listed under both 1 and 2 on purpose, to make a lookup by
    // enclosure choose between them.
    OrderedTable<groupCell> rows = Groups(
        {{"3", {V{31, 32}, V{6, 4}}}, {"1", {V{11, 12, 13}, V{3, 4, 3}}}, {"2", {V{21, 12}, V{5, 5}}}});
    LogicTableGroup groups{rows};
};

// The ids come out as 1, 2, 3 although the rows run 3, 1, 2, while the lists inside a group are
// not sorted. Index 1 of group 2 is therefore 12, the second entry of {21, 12}.
TEST_F(GroupTableTest, GroupIdsAreSortedAndListsKeepRowOrder) {
    EXPECT_EQ(groups.sortedGroupID, (V{1, 2, 3}));
    EXPECT_EQ(groups.sortedLittleZooIDs.at(3), (V{31, 32}));
    EXPECT_EQ(groups.sortedWeights.at(3), (V{6, 4}));
    EXPECT_EQ(groups.weightStartIDMaps.at(1).littleZooIDs, (V{11, 12, 13}));
    EXPECT_EQ(groups.weightStartIDMaps.at(1).weights, (V{3, 4, 3}));
    EXPECT_EQ(groups.weightStartIDMaps.at(2).GetLittleZooID(1), 12);
}

// The successor is taken from the sorted ids, not from the rows: 3 follows 2 although its row
// comes first, and nothing follows 3. Group 7 does not exist and is answered like the last one.
TEST_F(GroupTableTest, NextGroup) {
    struct Case {
        int group;
        bool found;
        int next;
    };
    for (const Case& c : {Case{1, true, 2}, Case{2, true, 3}, Case{3, false, -9}, Case{7, false, -9}}) {
        SCOPED_TRACE(c.group);
        // A value that no group has, so that a failed lookup can be seen to leave the output
        // alone.
        int next = -9;
        EXPECT_EQ(groups.GetNextGroupID(c.group, next), c.found);
        EXPECT_EQ(next, c.next);
    }
}

// For 13 the row search finds group 1, 13 is the last of {11, 12, 13}, and the sorted ids give 2
// as the group to load next. For 12 the answer is "not last", although it does end the list of
// group 2, because group 1 is found first.
TEST_F(GroupTableTest, EnclosureLookupsGoByRowOrder) {
    struct Case {
        int littleZooID;
        int group;      // FindGroupID
        bool last;      // IsLastLittleZooID
        int lastGroup;  // its groupID output (-9: untouched)
        bool triggers;  // IsTrigerLoadNextGroupID
        int nextGroup;  // its output (-9: untouched)
    };
    const Case cases[] = {
        {32, 3, true, 3, false, -9},  // last of the last group: nothing follows
        {31, 3, false, 3, false, -9},
        {13, 1, true, 1, true, 2},
        // 12 is in groups 1 and 2; group 1 comes first in the rows.
        {12, 1, false, 1, false, -9},
        {21, 2, false, 2, false, -9},
        {99, -1, false, -9, false, -9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.littleZooID);
        EXPECT_EQ(groups.FindGroupID(c.littleZooID), c.group);
        // IsLastLittleZooID writes the group as soon as the enclosure is found, even when it
        // returns false; it stays at -9 just for the unknown 99.
        int group = -9;
        EXPECT_EQ(groups.IsLastLittleZooID(c.littleZooID, group), c.last);
        EXPECT_EQ(group, c.lastGroup);
        int next = -9;
        EXPECT_EQ(groups.IsTrigerLoadNextGroupID(c.littleZooID, next), c.triggers);
        EXPECT_EQ(next, c.nextGroup);
    }
}

// Bad rows are rejected in the constructors with an exception that names the table and, for a bad
// key, the key.
TEST(LogicTableTest, MalformedTablesStopTheStart) {
    // The key starts with a digit, so a conversion that stops at the first letter would let it
    // through as 1.
    EXPECT_EQ(ErrorOf([] {
                  LogicTableGroup g(Groups({{"1a", {V{1}, V{1}}}}));
              }),
              "group 表错误，groupid 不是数字型 1a");
    // Two enclosures against one weight: the lists are read in parallel, so their lengths have to
    // agree.
    EXPECT_EQ(ErrorOf([] {
                  LogicTableGroup g(Groups({{"1", {V{1, 2}, V{1}}}}));
              }),
              "group 表startid和groupweight个数不一致");

    OrderedTable<Config::ticketCell> tickets;
    // Copies an existing row, which leaves the key as the one thing that can be rejected.
    tickets.Add("x", std::make_unique<Config::ticketCell>(*Config::ticketConfig::getInstace().getCell(0)));
    EXPECT_EQ(ErrorOf([&] { LogicTableEntryGate t(tickets); }), "ticket 表错误，主键不是数字型 x");

    OrderedTable<Config::exitgateCell> exits;
    exits.Add("", std::make_unique<Config::exitgateCell>(*Config::exitgateConfig::getInstace().getCell(0)));
    EXPECT_EQ(ErrorOf([&] { LogicTableExitGate t(exits); }), "exitGate 表错误，exitGateID 不是数字型 ");

    OrderedTable<Config::resourceCell> resources;
    resources.Add("r1", std::make_unique<Config::resourceCell>("", 1, 1, "", "", -1.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(ErrorOf([&] { LogicTableResource t(resources); }), "资源表数据异常 r1");
}

// As text "10" would sort before "2"; the expected order shows that keys are compared as numbers.
TEST(LogicTableTest, GateIdsAreSortedNumerically) {
    const Config::ticketCell& ticket = *Config::ticketConfig::getInstace().getCell(0);
    OrderedTable<Config::ticketCell> tickets;
    for (const char* key : {"10", "2", "7", "0"})
        tickets.Add(key, std::make_unique<Config::ticketCell>(ticket));
    EXPECT_EQ(LogicTableEntryGate(tickets).sortGateIDs, (V{0, 2, 7, 10}));

    const Config::exitgateCell& exit = *Config::exitgateConfig::getInstace().getCell(0);
    OrderedTable<Config::exitgateCell> exits;
    for (const char* key : {"5", "11", "3"})
        exits.Add(key, std::make_unique<Config::exitgateCell>(exit));
    EXPECT_EQ(LogicTableExitGate(exits).sortExitGateIDs, (V{3, 5, 11}));

    // Without an argument no rows are passed in, and the result is the gates 0 to 7. Adding or
    // removing a gate in that data means changing this list too.
    EXPECT_EQ(LogicTableEntryGate().sortGateIDs, (V{0, 1, 2, 3, 4, 5, 6, 7}));
}

// Type 2 gets the rows 30 and 20 with a type 1 row between them. They stay in that order, neither
// sorted by key nor disturbed by the other type.
TEST(LogicTableTest, ResourcesGroupedByTypeInRowOrder) {
    OrderedTable<Config::resourceCell> rows;
    auto add = [&](const char* key, int type) {
        rows.Add(key, std::make_unique<Config::resourceCell>(key, type, 1, "", "", -1.0f, 0.0f, 0.0f, 0.0f));
    };
    add("30", 2);
    add("10", 1);
    add("20", 2);
    LogicTableResource resources(rows);

    const auto* type2 = resources.GetResListByResType(2);
    ASSERT_NE(type2, nullptr);
    ASSERT_EQ(type2->size(), 2u);
    EXPECT_EQ((*type2)[0].key, 30);
    EXPECT_EQ((*type2)[1].key, 20);
    // The entry points at the row itself and not at a copy, so the row table has to outlive the
    // lookup table.
    EXPECT_EQ((*type2)[1].cell, rows.Find("20"));
    EXPECT_EQ(resources.GetResListByResType(5), nullptr);
}

TEST(LogicTableTest, VisitorActionsInTableOrder) {
    const auto& rows = Config::npcactionConfig::getInstace().AllData;
    LogicTableVisitorAction actions;
    // Checked with ASSERT because the loop below indexes actionList by row number.
    ASSERT_EQ(actions.actionList.size(), static_cast<size_t>(rows.Count()));
    for (int i = 0; i < rows.Count(); ++i)
        EXPECT_EQ(actions.actionList[static_cast<size_t>(i)], &rows.RowAt(i));
}

// The draw splits at 0.5, and the boundary itself still belongs to "idle"; 0.50001 is the first
// tested value that gives "pose".
TEST(AnimalAnimationTest, NamesAndTheDraw) {
    AnimalAnimation names;
    EXPECT_EQ(names.walkName, "walk");
    EXPECT_EQ(names.poseName, "pose");
    EXPECT_EQ(names.idleName, "idle");
    EXPECT_EQ(names.GetNameForDraw(0.0f), "idle");
    EXPECT_EQ(names.GetNameForDraw(0.5f), "idle");
    EXPECT_EQ(names.GetNameForDraw(0.50001f), "pose");
    EXPECT_EQ(names.GetNameForDraw(1.0f), "pose");
    // The result is random, so the test compares addresses: the returned reference must be one of
    // the two members and not a temporary.
    const std::string& drawn = names.GetRandomName();
    EXPECT_TRUE(&drawn == &names.poseName || &drawn == &names.idleName);
}

using GlobalDataManagerTest = SavedGameFixture;

TEST_F(GlobalDataManagerTest, InitBuildsEverythingOnceAndASecondInitChangesNothing) {
    PlayerData& record = Launch();
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    EXPECT_TRUE(hub->isInit);
    ASSERT_TRUE(hub->i18n && hub->logicTableGroup && hub->logicTableResource && hub->logicTableExitGate &&
                hub->logicTableEntryGate && hub->logicTableVisitorAction && hub->animalAnimation &&
                hub->zooGameSceneData);
    EXPECT_EQ(hub->logicTableGroup->sortedGroupID, (V{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(hub->zooGameSceneData->extendLoadGroup.empty());

    const LogicTableGroup* groups = hub->logicTableGroup.get();
    const I18N* i18n = hub->i18n.get();
    // Changes the record in memory and replaces the stored text with an empty object. If the
    // second Init loaded the player data again, the coin would no longer be "77".
    record.playerZoo.coin = "77";
    engine::PlayerPrefs::SetString(PlayerData::PrefsKey, "{}");
    hub->Init();
    EXPECT_EQ(hub->logicTableGroup.get(), groups);
    EXPECT_EQ(hub->i18n.get(), i18n);
    EXPECT_EQ(hub->playerData.get(), &record);
    EXPECT_EQ(hub->playerData->playerZoo.coin, "77");
    EXPECT_TRUE(KeptAsideKeys().empty());
}

// The field stays zero until SceneForward() is called, which returns the direction and also stores
// it. Code that reads the field directly depends on that call having been made.
TEST_F(GlobalDataManagerTest, SceneForwardComesFromTheConstants) {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    EXPECT_EQ(hub->sceneForward, engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(hub->SceneForward(), engine::Vector3(-1.0f, 0.0f, 0.0f));
    EXPECT_EQ(hub->sceneForward, engine::Vector3(-1.0f, 0.0f, 0.0f));
}

class ZooGameSceneDataTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    // Steps the engine by one frame. Call it after a removal and before checking that a Ref has
    // become empty.
    static void EndFrame() { engine::Engine::Get().Step(1.0 / 60.0); }
    ZooGameSceneData data;
};

// A second add under a used id throws, even with another object, and the first entry stays: id 1
// still leads to g1 afterwards.
TEST_F(ZooGameSceneDataTest, GroupsAndEnclosuresAreRecordedOnce) {
    engine::GameObject* g1 = engine::GameObject::Create("group1");
    engine::GameObject* g2 = engine::GameObject::Create("group2");
    data.AddExtendLoadGroup(1, g1);
    EXPECT_THROW(data.AddExtendLoadGroup(1, g2), std::invalid_argument);
    data.AddExtendLoadGroup(2, g2);
    EXPECT_TRUE(data.IsExtendGroupContains(2));
    EXPECT_FALSE(data.IsExtendGroupContains(3));
    EXPECT_EQ(data.GetExtendLoadGroupCount(), 2);
    EXPECT_EQ(data.extendLoadGroup.at(1).get(), g1);

    engine::GameObject* zoo = engine::GameObject::Create("1001");
    data.AddLoadLittleZoo(1001, zoo);
    EXPECT_THROW(data.AddLoadLittleZoo(1001, zoo), std::invalid_argument);
}

TEST_F(ZooGameSceneDataTest, RemovingAndReleasingDestroyTheSceneObjects) {
    // Held through Ref because a Ref turns false once its object is destroyed; a raw pointer could
    // not be tested for that.
    engine::Ref<engine::GameObject> group = engine::GameObject::Create("group1");
    engine::Ref<engine::GameObject> first = engine::GameObject::Create("1001");
    engine::Ref<engine::GameObject> second = engine::GameObject::Create("1002");
    engine::GameObject* parent = engine::GameObject::Create("parent");
    data.AddExtendLoadGroup(1, group.get());
    data.AddLoadLittleZoo(1001, first.get());
    data.AddLoadLittleZoo(1002, second.get());
    data.littleZooParentNode = parent->transform();
    data.endNode = parent->transform();

    data.RemoveLoadLittleZoo(1001);
    // An id that was never recorded: removing it must neither throw nor touch the other entries.
    data.RemoveLoadLittleZoo(4242);
    EndFrame();
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    EXPECT_EQ(data.loadLittleZoo.size(), 1u);

    // Empties both maps and destroys what they held, but just lets go of the two nodes.
    data.Realse();
    EndFrame();
    EXPECT_FALSE(group);
    EXPECT_FALSE(second);
    EXPECT_TRUE(data.extendLoadGroup.empty());
    EXPECT_TRUE(data.loadLittleZoo.empty());
    EXPECT_FALSE(data.littleZooParentNode);
    EXPECT_FALSE(data.endNode);
    // The nodes themselves belong to the scene and stay.
    EXPECT_NE(engine::GameObject::Find("parent"), nullptr);
}

}  // namespace
