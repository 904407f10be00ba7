/*
 * Tests the pools from the bottom up: the ring queue that keeps waiting items in order,
 * ObjectPool, which makes its own objects, SeedPool, which gets items from a Spawn hook, and
 * SceneObjectPool, which copies a game object. In all of them New takes the oldest waiting item or
 * makes one, Delete queues an item, and RecoveryAll purges what is waiting and spares what is out.
 * Hooks write to a log, so the tests can check their order against the queue. A separate pair of
 * tests covers a dictionary kept as two parallel lists for serialising.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/AssetDictionary.h"
#include "framework/ObjectPool.h"
#include "framework/SceneObjectPool.h"
#include "framework/SeedPool.h"

namespace {

// Logs its hooks; the pool it belongs to is read at hook time to show the queue order of events.
struct Item : IObjectPoolable {
    // The serial counter is not reset between tests, so checks compare serials with a value taken
    // earlier or with the latest one, not with fixed numbers.
    static inline int serials = 0;
    // Objects constructed less objects destroyed, which lets a test see that a purge really frees.
    static inline int alive = 0;
    static inline std::vector<std::string> journal;
    // The death hook reads the count through this pointer without a null check, so Delete may only
    // be called between SetUp and TearDown.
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
    // The queue is now b, c, a: a goes to the back on its second return and keeps no earlier
    // place.
    pool.Delete(a);
    EXPECT_EQ(pool.New(), b);
    EXPECT_EQ(pool.New(), c);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.GetCount(), 0);
    for (Item* i : {a, b, c})
        pool.Delete(i);
}

// Stocking counts what is already out: with two handed out, stocking for five makes three, runs no
// hook, and five out at once then make nothing more.
TEST_F(ObjectPoolTest, StockMakesUpToTheGivenNumberInAllAndNoMore) {
    Item* a = pool.New();
    Item* b = pool.New();
    const int madeBefore = Item::serials;
    pool.Stock(5);
    EXPECT_EQ(Item::serials - madeBefore, 3);
    EXPECT_EQ(pool.GetCount(), 3);
    // Five objects exist already, two out and three waiting, so a target of four adds nothing.
    pool.Stock(4);
    EXPECT_EQ(Item::serials - madeBefore, 3);
    std::vector<Item*> out{a, b};
    for (int i = 0; i < 3; ++i)
        out.push_back(pool.New());
    EXPECT_EQ(Item::serials - madeBefore, 3);
    // Stocked objects come out in the order they were made, so the first one out has the first
    // serial after madeBefore.
    EXPECT_EQ(out[2]->serial, madeBefore + 1);
    EXPECT_TRUE(Item::journal.empty());
    for (Item* i : out)
        pool.Delete(i);
    EXPECT_EQ(pool.GetCount(), 5);
}

TEST_F(ObjectPoolTest, DeathHookRunsAfterQueueingAndReuseRunsNoHook) {
    Item* a = pool.New();
    pool.Delete(a);
    ASSERT_EQ(Item::journal.size(), 1u);
    // A count of 1 inside the hook means the object was already queued when the hook ran.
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
    // Returned as b, a, c, so that the expected order differs from the order of creation.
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
    // The purge left out alone and fresh was never handed back, so the test still owns both and
    // frees them itself.
    delete fresh;
    delete out;
}

// The pool's queue must keep FIFO order when it grows while wrapped around its buffer.
TEST(RingQueueTest, KeepsOrderAcrossWrapAndGrowth) {
    RingQueue<int> q;
    int next = 0, expect = 0;
    // Round r pushes 11(r+1) numbers and pops 7(r+1). The second round thus starts with 4 left and
    // the front 7 places in, so growing past the old room must move elements in queue order. Six
    // rounds push 231 and pop 147, which leaves 84 for the final drain.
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

TEST(RingQueueTest, ReserveMakesRoomAndKeepsOrderWhileWrapped) {
    RingQueue<int> q;
    for (int i = 0; i < 12; ++i)
        q.push_back(i);
    // Leaves 10 and 11 near the end of the buffer. The next eight numbers fill slots 12 to 15 and
    // go on in slots 0 to 3, so reserve meets a queue in two pieces.
    for (int i = 0; i < 10; ++i)
        q.pop_front();
    for (int i = 12; i < 20; ++i)
        q.push_back(i);  // wrapped around the 16 slots
    q.reserve(40);
    EXPECT_GE(q.capacity(), 40u);
    const std::size_t room = q.capacity();
    // Ten numbers are waiting and thirty more make 40, exactly what was reserved, so the capacity
    // must not change.
    for (int i = 20; i < 50; ++i)
        q.push_back(i);
    EXPECT_EQ(q.capacity(), room);
    for (int i = 10; i < 50; ++i)
        ASSERT_EQ(q.pop_front(), i);
    // A request below the present capacity does nothing; it does not shrink the buffer.
    q.reserve(3);
    EXPECT_EQ(q.capacity(), room);
}

// --- serialisable dictionary -------------------------------------------------

struct DictCase {
    std::string name;
    std::vector<std::string> keys;
    std::vector<int> values;
    std::map<std::string, int> expected;
};

TEST(AssetDictionaryTest, DeserialisesPairsFirstKeyWins) {
    // Pairs are matched by position up to the end of the shorter list. In the first case the third
    // pair, a with 3, is dropped because a already has 1.
    const std::vector<DictCase> cases = {
        {"repeated key keeps first", {"a", "b", "a"}, {1, 2, 3}, {{"a", 1}, {"b", 2}}},
        {"more keys than values", {"a", "b", "c"}, {1, 2}, {{"a", 1}, {"b", 2}}},
        {"more values than keys", {"a"}, {1, 2}, {{"a", 1}}},
        {"empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        AssetDictionary<std::string, int> dict;
        // The stale entry must vanish, which shows that deserialising replaces the contents and
        // does not merge. This call also rewrites both lists, so the case's lists have to be
        // assigned after it.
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
    // The pairs were given with b first, yet the lists come out in key order, with each value at
    // the index of its key.
    EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.values, (std::vector<int>{1, 2}));

    // Editing the lists does not touch the target, so serialising overwrites these edits with what
    // the target holds.
    dict.keys = {"x"};
    dict.values = {};
    dict.OnBeforeSerialize();
    EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(dict.values, (std::vector<int>{1, 2}));
}

// --- seeded pools ------------------------------------------------------------------

// Items are numbers; the seed is a number too.
class TracePool : public SeedPool<int> {
  public:
    std::vector<std::string> log;
    // Items start at 100 so that they cannot be confused in the log with the seed, which is 1.
    int next = 100;

  protected:
    // Makes a new number without looking at the seed, so the log shows exactly when the pool had
    // to make an item.
    int Spawn() override {
        log.push_back("spawn " + std::to_string(next));
        return next++;
    }
    void OnDeathToPool(int item) override {
        log.push_back("death " + std::to_string(item) + " count=" + std::to_string(GetCount()));
    }
    void OnRecovery(int item) override { log.push_back("recovery " + std::to_string(item)); }
};

TEST(SeedPoolTest, SpawnsOnlyWhenEmptyAndHandsBackOldestFirst) {
    TracePool pool;
    pool.SetSeed(1);
    const int a = pool.New();
    const int b = pool.New();
    pool.Delete(b);
    pool.Delete(a);
    EXPECT_EQ(pool.New(), b);
    EXPECT_EQ(pool.New(), a);
    EXPECT_EQ(pool.log,
              (std::vector<std::string>{"spawn 100", "spawn 101", "death 101 count=1", "death 100 count=2"}));
}

// Handing back every item a pool made never grows its queue: the room is made when an item is.
TEST(SeedPoolTest, HandingBackWhatThePoolMadeNeedsNoMoreRoom) {
    struct RoomPool : TracePool {
        // The queue is not public, so a derived type is needed to read its capacity.
        std::size_t Room() const { return objs.capacity(); }
    } pool;
    pool.SetSeed(1);
    std::vector<int> out;
    for (int i = 0; i < 37; ++i)
        out.push_back(pool.New());
    // Measured while all 37 items are out and the queue is empty, so this room was made during New
    // and not by any Delete.
    const std::size_t room = pool.Room();
    EXPECT_GE(room, 37u);
    for (int item : out)
        pool.Delete(item);
    EXPECT_EQ(pool.GetCount(), 37);
    EXPECT_EQ(pool.Room(), room);
}

TEST(SeedPoolTest, RecoveryAllPurgesItemsThenSeedAndLeavesNoSeed) {
    TracePool pool;
    pool.SetSeed(1);
    const int a = pool.New();
    const int b = pool.New();
    const int c = pool.New();
    for (int i : {b, c, a})
        pool.Delete(i);
    pool.log.clear();
    pool.RecoveryAll();
    // a, b and c are 100, 101 and 102 and were returned as b, c, a. The seed passes through the
    // same hook, after the last item.
    EXPECT_EQ(pool.log,
              (std::vector<std::string>{"recovery 101", "recovery 102", "recovery 100", "recovery 1"}));
    EXPECT_EQ(pool.GetCount(), 0);
    EXPECT_FALSE(pool.HasSeed());
}

// Carries one number, so a test can tell whether a copy took over the component's state as well as
// its type.
class Marker : public engine::ScriptBehaviour {
  public:
    int value = 0;
};

class SceneObjectPoolTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Engine singletons are destroyed before and after each test, so objects made by one test
        // do not carry over to the next.
        engine::SingletonRegistry::DestroyAll();
        engine::ComponentRegistry::Register<Marker>("PoolTestMarker");
        seed = engine::GameObject::Create("Seed");
        // The value 7 and the position (1, 2, 3) are not defaults, so finding them on a copy
        // proves they came from the seed.
        seed->AddComponent<Marker>()->value = 7;
        seed->transform()->set_position({1, 2, 3});
        pool.SetSeed(seed.get());
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }

    engine::Ref<engine::GameObject> seed;
    SceneObjectPool pool;
};

TEST_F(SceneObjectPoolTest, SpawnCopiesTheSeedWhereItIs) {
    engine::Ref<engine::GameObject> copy = pool.New();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), seed.get());
    EXPECT_EQ(copy->name(), "Seed(Clone)");
    ASSERT_NE(copy->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(copy->GetComponent<Marker>()->value, 7);
    const engine::Vector3 p = copy->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);

    pool.Delete(copy);
    EXPECT_TRUE(copy) << "handing back destroys nothing";
    EXPECT_EQ(pool.New(), copy);
}

TEST_F(SceneObjectPoolTest, RecoveryAllDestroysPooledCopiesAndSeedButNotHandedOut) {
    engine::Ref<engine::GameObject> pooled = pool.New();
    engine::Ref<engine::GameObject> out = pool.New();
    pool.Delete(pooled);
    pool.RecoveryAll();
    // No frame has run since the purge, so the handles of destroyed objects must already read
    // false here.
    EXPECT_FALSE(pooled);
    EXPECT_FALSE(seed);
    EXPECT_TRUE(out);
    EXPECT_FALSE(pool.HasSeed());
    EXPECT_THROW(pool.New(), std::logic_error) << "a purged pool has nothing to copy";
}

TEST_F(SceneObjectPoolTest, SeedDestroyedElsewhereLeavesThePoolWithoutSeed) {
    EXPECT_TRUE(pool.HasSeed());
    engine::Object::Destroy(seed.get());
    // The pool was not told of the destruction. HasSeed has to ask whether the object still lives,
    // not whether a seed was once set.
    EXPECT_FALSE(pool.HasSeed());
    EXPECT_THROW(pool.New(), std::logic_error);
}

}  // namespace
