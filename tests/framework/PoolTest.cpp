#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "framework/AssetDictionary.h"
#include "framework/ObjectPool.h"

namespace {

// Logs its hooks; the pool it belongs to is read at hook time to show the queue order of events.
struct Item : IObjectPoolable {
    static inline int serials = 0;
    static inline int alive = 0;
    static inline std::vector<std::string> journal;
    static inline ObjectPool<Item>* owner = nullptr;

    int serial = ++serials;
    Item() { ++alive; }
    ~Item() override { --alive; }

    void OnDeathToPool() override {
        journal.push_back("death " + std::to_string(serial) + " count=" + std::to_string(owner->GetCount()));
    }
    void OnRecovery() override { journal.push_back("recovery " + std::to_string(serial)); }
};

class ObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Item::journal.clear();
        Item::owner = &pool;
    }
    void TearDown() override { Item::owner = nullptr; }
    ObjectPool<Item> pool;
};

TEST_F(ObjectPoolTest, NewOnEmptyPoolMakesFreshObjects) {
    Item* a = pool.New();
    Item* b = pool.New();
    EXPECT_NE(a, b);
    EXPECT_EQ(pool.GetCount(), 0);
    pool.Delete(a);
    pool.Delete(b);
}

TEST_F(ObjectPoolTest, HandsBackOldestFirst) {
    Item* a = pool.New();
    Item* b = pool.New();
    Item* c = pool.New();
    pool.Delete(a);
    pool.Delete(b);
    EXPECT_EQ(pool.New(), a);
    pool.Delete(c);
    pool.Delete(a);
    EXPECT_EQ(pool.New(), b);
    EXPECT_EQ(pool.New(), c);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.GetCount(), 0);
    for (Item* i : {a, b, c})
        pool.Delete(i);
}

TEST_F(ObjectPoolTest, DeathHookRunsAfterQueueingAndReuseRunsNoHook) {
    Item* a = pool.New();
    pool.Delete(a);
    ASSERT_EQ(Item::journal.size(), 1u);
    EXPECT_EQ(Item::journal[0], "death " + std::to_string(a->serial) + " count=1");
    Item::journal.clear();
    EXPECT_EQ(pool.New(), a);
    EXPECT_TRUE(Item::journal.empty());
    pool.Delete(a);
}

TEST_F(ObjectPoolTest, RecoveryAllPurgesPooledObjectsOldestFirstAndSparesHandedOut) {
    Item* a = pool.New();
    Item* b = pool.New();
    Item* c = pool.New();
    Item* out = pool.New();
    pool.Delete(b);
    pool.Delete(a);
    pool.Delete(c);
    const std::vector<std::string> expected = {"recovery " + std::to_string(b->serial),
                                               "recovery " + std::to_string(a->serial),
                                               "recovery " + std::to_string(c->serial)};
    const int aliveBefore = Item::alive;
    Item::journal.clear();

    pool.RecoveryAll();
    EXPECT_EQ(Item::journal, expected);
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_EQ(Item::alive, aliveBefore - 3) << "purged objects are freed";
    Item* fresh = pool.New();
    EXPECT_EQ(fresh->serial, Item::serials) << "an empty pool builds a new object";
    EXPECT_EQ(Item::journal.size(), 3u) << "the handed-out object saw no hook";
    delete fresh;
    delete out;
}

// The pool's queue must keep FIFO order when it grows while wrapped around its buffer.
TEST(RingQueueTest, KeepsOrderAcrossWrapAndGrowth) {
    RingQueue<int> q;
    int next = 0, expect = 0;
    for (int round = 0; round < 6; ++round) {
        for (int i = 0; i < 11 * (round + 1); ++i)
            q.push_back(next++);
        for (int i = 0; i < 7 * (round + 1); ++i)
            ASSERT_EQ(q.pop_front(), expect++);
    }
    EXPECT_EQ(q.size(), static_cast<std::size_t>(next - expect));
    while (!q.empty())
        ASSERT_EQ(q.pop_front(), expect++);
    EXPECT_EQ(expect, next);
}

// --- serialisable dictionary -------------------------------------------------

struct DictCase {
    std::string name;
    std::vector<std::string> keys;
    std::vector<int> values;
    std::map<std::string, int> expected;
};

TEST(AssetDictionaryTest, DeserialisesPairsFirstKeyWins) {
    const std::vector<DictCase> cases = {
        {"repeated key keeps first", {"a", "b", "a"}, {1, 2, 3}, {{"a", 1}, {"b", 2}}},
        {"more keys than values", {"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"more values than keys", {"a"}, {1, 2}, {{"a", 1}}},
        {"empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        AssetDictionary<std::string, int> dict;
        dict.SetTarget({{"stale", 9}});
        dict.keys = c.keys;
        dict.values = c.values;
        dict.OnAfterDeserialize();
        EXPECT_EQ(dict.Target(), c.expected) << c.name;
    }
}

TEST(AssetDictionaryTest, SettingTargetAndSerialisingRebuildTheLists) {
    AssetDictionary<std::string, int> dict;
    dict.SetTarget({{"b", 2}, {"a", 1}});
    EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.values, (std::vector<int>{1, 2}));

    dict.keys = {"x"};
    dict.values = {};
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.values, (std::vector<int>{1, 2}));
}

}  // namespace
