/*
 * Tests the stores of fixed positions: named walking paths, cached turning nodes, enclosure
 * anchors, and the seats, waiting spots and animal spots of each enclosure. Counts and a few
 * hand-picked entries check the built-in data, while the other tests fix the rules for lookup,
 * sharing, copying, changing and adding entries twice. The stores are singletons that hand out
 * pointers to their own data, so a change made through one holder is seen by the others. The
 * fixture therefore destroys them around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/pathConfig.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Vector3.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/PathManager.h"

namespace {

using engine::Vector3;

// Every store fills itself once per run; each test gets fresh ones so in-place changes stay local.
class PathStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    static PathManager& Paths() { return *PathManager::GetInstance(); }
};

// Compares each axis with a tolerance of 0.0001, since the points are floats and some have been
// added to. Failures are reported at these lines, so callers that loop add a trace to name the
// entry.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PathStoreTest, HoldsEveryBuiltInPathWithItsPoints) {
    EXPECT_EQ(Paths().paths.size(), 251u);
    size_t points = 0;
    for (const auto& [name, list] : Paths().paths) {
        // A path needs a start and an end, hence at least two points. The height must be exactly
        // zero, so no tolerance is used for it.
        ASSERT_TRUE(list) << name;
        EXPECT_GE(list->size(), 2u) << name;
        for (const Vector3& p : *list)
            EXPECT_EQ(p.y, 0.0f) << name;
        points += list->size();
    }
    // The total over all paths catches a point lost or doubled inside a path, which the number of
    // names alone would not show.
    EXPECT_EQ(points, 1080u);
}

TEST_F(PathStoreTest, TellingRowsComeBackAsStored) {
    struct Row {
        const char* name;
        std::vector<Vector3> points;
    };
    const std::vector<Row> rows = {
        {"path_1000_1001",
         {{126.24f, 0, -6.48f}, {115.16f, 0, -11.06f}, {99.97f, 0, -9.45f}, {85, 0, -4.37f}, {72, 0, -14}}},
        {"path_touristcar_into",
         {{304.5f, 0, 68.5f},
          {236.4f, 0, 68.5f},
          {236.8f, 0, 54.3f},
          {179.1f, 0, 53.7f},
          {179.52f, 0, -53.5f},
          {193.88f, 0, -53.5f}}},
        {"path_ship_into", {{305.2f, 0, 113.6f}, {195.4f, 0, 112}}},
        {"path_positive_1", {{-248.4f, 0, 87.3f}, {-250.8f, 0, -43.9f}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PathListPtr list = Paths().GetPath(row.name);
        ASSERT_TRUE(list);
        ASSERT_EQ(list->size(), row.points.size());
        for (size_t i = 0; i < row.points.size(); ++i)
            ExpectNear((*list)[i], row.points[i]);
    }
}

TEST_F(PathStoreTest, EveryWalkOfThePathTableResolvesExceptTheFifteenWithoutData) {
    const std::vector<std::string> missing = {
        "path_1004_1006", "path_1005_1006", "path_1006_1007", "path_1006_1008", "path_1006_1009",
        "path_1006_1010", "path_1007_1006", "path_1008_1006", "path_1009_1011", "path_1009_1012",
        "path_1009_1013", "path_1010_1011", "path_1010_1012", "path_1010_1013", "path_1006_1000"};
    std::vector<std::string> unresolved;
    for (const auto& [key, row] : Config::pathConfig::getInstace().AllData)
        if (!Paths().GetPath(row->path)) unresolved.push_back(row->path);
    // Both lists are sorted, so the order in which the table is walked does not matter. Repeats
    // are kept: a missing path used by two rows would appear twice and fail the comparison.
    std::sort(unresolved.begin(), unresolved.end());
    std::vector<std::string> expected = missing;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(unresolved, expected);
}

TEST_F(PathStoreTest, PlainLookupSharesTheStoredListAndReverseLookupCopies) {
    PathListPtr first = Paths().GetPath("path_1000_1001");
    PathListPtr second = Paths().GetPath("path_1000_1001", false);
    // The same pointer comes back both times, so a plain lookup gives the stored list itself and
    // writing to it changes the path for everyone.
    EXPECT_EQ(first.get(), second.get());

    PathListPtr reversed = Paths().GetPath("path_1000_1001", true);
    PathListPtr reversedAgain = Paths().GetPath("path_1000_1001", true);
    ASSERT_TRUE(reversed);
    EXPECT_NE(reversed.get(), first.get());
    // Each reverse lookup makes a new list, so two callers never share one.
    EXPECT_NE(reversed.get(), reversedAgain.get());
    ASSERT_EQ(reversed->size(), first->size());
    // With five points, reversed 0 matches stored 4 and reversed 4 matches stored 0.
    for (size_t i = 0; i < first->size(); ++i)
        EXPECT_EQ((*reversed)[i], (*first)[first->size() - 1 - i]);
    // Changing the copy leaves the stored path alone.
    (*reversed)[0] = {1, 2, 3};
    // The changed entry was the first of the copy, which corresponds to the last stored point, so
    // that is the one to look at.
    ExpectNear(first->back(), {72, 0, -14});

    PathList into;
    ASSERT_TRUE(Paths().GetReversePath("path_1000_1001", into));
    // Compared with the second copy because the first was changed above.
    EXPECT_EQ(into, *reversedAgain);
    EXPECT_FALSE(Paths().GetPath("path_none"));
    EXPECT_FALSE(Paths().GetPath("path_none", true));
}

TEST_F(PathStoreTest, ModifyPathMovesTheStoredPointsForEveryHolder) {
    // Fetched before the move, to show that the points are shifted in place and the list is not
    // replaced.
    PathListPtr held = Paths().GetPath("path_ship_into");
    EXPECT_FALSE(Paths().ModifyPath("path_none", {1, 0, 0}));
    ASSERT_TRUE(Paths().ModifyPath("path_ship_into", {-10, 0, 2}));
    // The offset is added to each point: 305.2 - 10 = 295.2 and 113.6 + 2 = 115.6.
    ExpectNear((*held)[0], {295.2f, 0, 115.6f});
    ExpectNear((*held)[1], {185.4f, 0, 114});

    Paths().AddPath("path_empty", std::make_shared<PathList>());
    // An empty path has no points to move and reports failure just as an unknown name does.
    EXPECT_FALSE(Paths().ModifyPath("path_empty", {1, 0, 0}));
}

TEST_F(PathStoreTest, FirstAndLastPointLeaveTheOutputAloneWhenThereIsNone) {
    Vector3 pos{9, 9, 9};
    ASSERT_TRUE(Paths().GetPathFirstPos("path_ship_into", pos));
    ExpectNear(pos, {305.2f, 0, 113.6f});
    ASSERT_TRUE(Paths().GetPathLastPos("path_ship_into", pos));
    ExpectNear(pos, {195.4f, 0, 112});

    Paths().AddPath("path_empty", std::make_shared<PathList>());
    for (const char* name : {"path_none", "path_empty"}) {
        // A value no lookup would write by chance; it must survive a failed call, so callers can
        // set a default first and rely on it.
        Vector3 untouched{9, 9, 9};
        EXPECT_FALSE(Paths().GetPathFirstPos(name, untouched)) << name;
        EXPECT_FALSE(Paths().GetPathLastPos(name, untouched)) << name;
        EXPECT_EQ(untouched, Vector3(9, 9, 9)) << name;
    }
}

TEST_F(PathStoreTest, RegisteringANameTwiceFails) {
    // The name is already taken by a built-in path. The second registration throws and does not
    // replace the stored points.
    EXPECT_THROW(Paths().AddPath("path_1000_1001", std::make_shared<PathList>()), std::invalid_argument);

    RacList nodes(2);
    nodes[0].turnSign = -1;
    CalcPathManager& rac = *CalcPathManager::GetInstance();
    EXPECT_FALSE(rac.GetRac("road"));
    rac.AddRac("road", nodes);
    EXPECT_THROW(rac.AddRac("road", nodes), std::invalid_argument);
    // The cache keeps its own copy of the list.
    nodes.clear();
    ASSERT_TRUE(rac.GetRac("road"));
    ASSERT_EQ(rac.GetRac("road")->size(), 2u);
    EXPECT_EQ((*rac.GetRac("road"))[0].turnSign, -1);
}

TEST_F(PathStoreTest, EnclosureAnchorsAndTheZeroPointForAnUnknownId) {
    LittleZooPosManager& anchors = *LittleZooPosManager::GetInstance();
    EXPECT_EQ(anchors.posMap.size(), 19u);
    ExpectNear(anchors.GetPos(1001), {56.4f, 0.1f, -40.8f});
    ExpectNear(anchors.GetPos(1013), {-53.2f, 0.1f, 57.0f});
    // There is no anchor for 1006, and the answer is the zero point instead of an error.
    ExpectNear(anchors.GetPos(1006), {0, 0, 0});
}

TEST_F(PathStoreTest, EveryEnclosureHasItsSeatsWaitSpotsAndAnimalSpots) {
    LittleZooBuildinPosManager& store = *LittleZooBuildinPosManager::GetInstance();
    struct Counts {
        int id;
        size_t seats, waits, animals;
    };
    std::vector<Counts> expected = {
        {1001, 20, 20, 5}, {1002, 20, 20, 5}, {1003, 20, 20, 5}, {1004, 20, 20, 5}, {1005, 21, 20, 5}};
    // Fourteen enclosures, 1007 to 1020, share the same counts. With the five above that makes 19
    // records; 1006 has none, and asking for it gives null.
    for (int id = 1007; id <= 1020; ++id)
        expected.push_back({id, 15, 15, 5});
    EXPECT_EQ(store.littleZooBuildinPosMap.size(), expected.size());
    for (const Counts& c : expected) {
        SCOPED_TRACE(c.id);
        const LittleZooBuildinPos* record = store.GetLittleZooBuildinPos(c.id);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->LittleZooID, c.id);
        EXPECT_EQ(record->visitPosList.size(), c.seats);
        // There is one coin spot for each seat, so the two lists must have the same length.
        EXPECT_EQ(record->visitCoinSpList.size(), c.seats);
        EXPECT_EQ(record->waitPosList.size(), c.waits);
        EXPECT_EQ(record->animalPosList.size(), c.animals);
        // The wait spots are five spots in a cycle.
        for (size_t i = 5; i < record->waitPosList.size(); ++i)
            EXPECT_EQ(record->waitPosList[i], record->waitPosList[i - 5]);
    }
    EXPECT_EQ(store.GetLittleZooBuildinPos(1006), nullptr);

    const LittleZooBuildinPos& first = *store.GetLittleZooBuildinPos(1001);
    ExpectNear(first.visitPosList[0], {65.6f, 0, -18.8f});
    ExpectNear(first.visitPosList[2], {62.6f, 0, -17.7f});
    ExpectNear(first.waitPosList[4], {77.67f, 0, -61.91f});
    // All five animal spots of this enclosure are the same point.
    for (const Vector3& spot : first.animalPosList)
        ExpectNear(spot, {59.6f, 0, -43.75f});
    // Index 20 is the twenty-first seat, which only enclosure 1005 has.
    ExpectNear(store.GetLittleZooBuildinPos(1005)->visitPosList[20], {4.8f, 0, 74.2f});
}

TEST_F(PathStoreTest, TheFirstRecordOfAnEnclosureStays) {
    LittleZooBuildinPosManager& store = *LittleZooBuildinPosManager::GetInstance();
    // The pointer is kept from before the second add, so the comparison below shows that the
    // record was neither replaced nor moved.
    LittleZooBuildinPos* kept = store.GetLittleZooBuildinPos(1001);
    auto second = std::make_unique<LittleZooBuildinPos>();
    second->LittleZooID = 1001;
    second->visitPosList.assign(3, {1, 0, 1});
    store.AddLittleZooBuildinPos(std::move(second));
    // The later record has 3 seats and is ignored: the stored one still has its 20, so nothing was
    // merged either.
    EXPECT_EQ(store.GetLittleZooBuildinPos(1001), kept);
    EXPECT_EQ(kept->visitPosList.size(), 20u);
    EXPECT_EQ(kept->visitCoinSpList.size(), 20u);

    // Empties the four lists but leaves the record itself in place, which is why it can still be
    // read afterwards.
    kept->Realse();
    EXPECT_TRUE(kept->visitPosList.empty());
    EXPECT_TRUE(kept->waitPosList.empty());
    EXPECT_TRUE(kept->visitCoinSpList.empty());
    EXPECT_TRUE(kept->animalPosList.empty());
}

}  // namespace
