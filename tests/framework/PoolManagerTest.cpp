/*
 * Follows a resource id through its table row to a pool, the seed parked for it and the copies
 * handed out. GetSceneObjectPool builds a pool on first request and throws when the row, load type
 * or template is unusable, while IsBelongSceneObjectPool only finds what is already built. The
 * tests count scene roots by name to see which seeds exist. A pool ends by Release or when a scene
 * load destroys its seed, and the next request then builds a new one. Item handles turn false once
 * their object is destroyed, which shows who was purged.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "config/resourceConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SceneManager.h"
#include "framework/Const.h"
#include "framework/PoolManager.h"

namespace {

using fwtest::ContentTest;

// Hands out pool items and takes them back, since SeedPool's item type is a handle.
using Item = engine::Ref<engine::GameObject>;

// Fetches the manager anew for each test, once the content fixture has been set up.
class PoolManagerTest : public ContentTest {
  protected:
    void SetUp() override {
        ContentTest::SetUp();
        pm = PoolManager::GetInstance();
    }
    PoolManager* pm = nullptr;

    // Rows of a small table of our own, for the load types the real table does not use.
    void UseFixtureTable() {
        // Rows 3 and 4 reuse the template of row 1, so only their load type can make them fail.
        // Row 5 has a usable load type, so only its template path can.
        rows.clear();
        auto row = [](int loadtype, const char* tmpl, const char* texture) {
            return Config::resourceCell("fixture", 4, loadtype, tmpl, texture, 1.0f, 0.0f, 0.0f, 0.0f);
        };
        rows.emplace(1, row(1, "prefabs/Fixture/Crate", ""));
        rows.emplace(2, row(2, "prefabs/Animal/animal_001b", "textures/animal_001b"));
        rows.emplace(3, row(3, "prefabs/Fixture/Crate", ""));
        rows.emplace(4, row(0, "prefabs/Fixture/Crate", ""));
        rows.emplace(5, row(1, "prefabs/Fixture/Missing", ""));
        // Null stands for an id without a row. The returned pointer leads into rows, whose map
        // nodes do not move when others are added.
        pm->SetResourceRowLookup([this](int id) -> const Config::resourceCell* {
            auto it = rows.find(id);
            return it == rows.end() ? nullptr : &it->second;
        });
    }
    std::map<int, Config::resourceCell> rows;
};

TEST_F(PoolManagerTest, OnePoolPerResourceIdWithOneParkedSeed) {
    // Ids 1 and 6001 of the resource table both name the first bus template.
    SceneObjectPool* bus = pm->GetSceneObjectPool(1);
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(pm->GetSceneObjectPool(1), bus);
    EXPECT_EQ(CountRoots("Car_bus_001(Clone)"), 1) << "one seed for the id";
    SceneObjectPool* shuttle = pm->GetSceneObjectPool(6001);
    SceneObjectPool* other = pm->GetSceneObjectPool(2);
    EXPECT_NE(shuttle, bus);
    EXPECT_NE(other, bus);
    // Pools go by id, not by template: ids 1 and 6001 share a template, yet each has its own seed.
    EXPECT_EQ(CountRoots("Car_bus_001(Clone)"), 2);
    EXPECT_EQ(CountRoots("Car_bus_002(Clone)"), 1);
    for (engine::GameObject* seed : engine::Engine::Get().activeScene()->GetRootGameObjects())
        EXPECT_EQ(seed->transform()->position(), Const::Invisible_Postion) << seed->name();

    // Items are copies of the seed, parked where it is, and come back oldest first.
    Item a = bus->New();
    Item b = bus->New();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.get(), b.get());
    // The seed is itself a clone of the template, so a copy of the seed carries the suffix twice.
    EXPECT_EQ(a->name(), "Car_bus_001(Clone)(Clone)");
    EXPECT_EQ(a->transform()->position(), Const::Invisible_Postion);
    EXPECT_NE(a->transform()->Find("Wheels"), nullptr);
    bus->Delete(a);
    bus->Delete(b);
    EXPECT_EQ(bus->New(), a);
    EXPECT_EQ(bus->New(), b);
}

TEST_F(PoolManagerTest, AnItemWaitsInactiveAndComesBackAsAFreshCopy) {
    // Each frame is a sixtieth of a second, so 30 frames make 0.5 s and 6 make 0.1 s. The time
    // checks below use lower bounds of 0.4 and 0.05 to leave some slack.
    auto step = [](int frames) {
        for (int f = 0; f < frames; ++f)
            engine::Engine::Get().Step(1.0 / 60.0);
    };
    // An effect: a particle system that plays once when it wakes.
    SceneObjectPool* effects = pm->AddSceneObjectPool("prefabs/Fixture/Burst", 77);
    Item item = effects->New();
    ASSERT_TRUE(item);
    auto* particles = item->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    step(30);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_GT(particles->time(), 0.4f);

    effects->Delete(item);
    EXPECT_FALSE(item->activeSelf());
    EXPECT_FALSE(particles->IsAlive());
    step(30);
    // Zero after another half second means two things: the clock was reset, and it did not run
    // while the item was inactive.
    EXPECT_EQ(particles->time(), 0.0f) << "not updated while pooled";

    Item fresh = effects->New();
    // Getting the same object back is what keeps the particles pointer usable for the checks that
    // follow.
    ASSERT_EQ(fresh, item);
    EXPECT_TRUE(item->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->time(), 0.0f);
    step(6);
    EXPECT_GT(particles->time(), 0.05f);
    effects->Delete(item);
    // New was called twice but only one object was ever made, so one is waiting.
    EXPECT_EQ(effects->GetCount(), 1);
}

TEST_F(PoolManagerTest, IsBelongNeverBuildsAPool) {
    EXPECT_EQ(pm->IsBelongSceneObjectPool(1), nullptr);
    EXPECT_EQ(pm->IsBelongSceneObjectPool(99999), nullptr) << "not even a check of the table";
    // An empty scene proves that neither lookup left a seed behind.
    EXPECT_EQ(engine::Engine::Get().activeScene()->rootCount(), 0);
    SceneObjectPool* built = pm->GetSceneObjectPool(1);
    EXPECT_EQ(pm->IsBelongSceneObjectPool(1), built);
    EXPECT_EQ(pm->IsBelongSceneObjectPool(2), nullptr);
    EXPECT_EQ(engine::Engine::Get().activeScene()->rootCount(), 1);
}

TEST_F(PoolManagerTest, ResourceRowsAndLoadTypesDecideThePool) {
    UseFixtureTable();
    struct Case {
        int id;
        const char* error;  // null: a pool is built
    };
    // The message names whatever was wrong: the load type for 3 and 4, the template path for 5 and
    // the id itself for 77, which has no row.
    const std::vector<Case> cases = {
        {1, nullptr},
        {2, nullptr},  // template and texture; the missing texture is no error
        {3, "没有这种加载类型3"},
        {4, "没有这种加载类型0"},
        {5, "资源异常prefabs/Fixture/Missing,请确认该资源是否存在?"},
        {77, "资源表没有这个资源 77"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Asking twice shows that a good id keeps working and that a failed one fails the same way
        // again, with no half-built pool remembered.
        for (int call = 0; call < 2; ++call) {
            if (c.error == nullptr) {
                SceneObjectPool* pool = pm->GetSceneObjectPool(c.id);
                ASSERT_NE(pool, nullptr);
                EXPECT_TRUE(pool->HasSeed());
                continue;
            }
            try {
                pm->GetSceneObjectPool(c.id);
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), c.error);
            }
            EXPECT_EQ(pm->IsBelongSceneObjectPool(c.id), nullptr);
        }
    }
    // Rows 1, 3 and 4 name the same crate. A count of one means that the second request for row 1
    // made no new seed and that the failing rows left none.
    EXPECT_EQ(CountRoots("Crate(Clone)"), 1);
    EXPECT_EQ(CountRoots("animal_001b(Clone)"), 1);
}

TEST_F(PoolManagerTest, UnknownIdOfTheResourceTable) {
    try {
        // The fixture table is not installed here, so the lookup goes to the real one.
        pm->GetSceneObjectPool(424242);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "资源表没有这个资源 424242");
    }
}

TEST_F(PoolManagerTest, ReleasePurgesEveryPoolAndALaterRequestBuildsAFreshOne) {
    SceneObjectPool* bus = pm->GetSceneObjectPool(1);
    pm->GetSceneObjectPool(2);
    Item pooled = bus->New();
    Item inUse = bus->New();
    bus->Delete(pooled);
    std::vector<Item> seeds;
    // One suffix marks a seed and two mark a copy, so this collects the seeds of ids 1 and 2 and
    // skips both bus copies.
    for (engine::GameObject* go : engine::Engine::Get().activeScene()->GetRootGameObjects())
        if (go->name().ends_with("(Clone)") && !go->name().ends_with("(Clone)(Clone)"))
            seeds.emplace_back(go);
    ASSERT_EQ(seeds.size(), 2u);

    pm->Release();
    EXPECT_EQ(pm->IsBelongSceneObjectPool(1), nullptr);
    EXPECT_EQ(pm->IsBelongSceneObjectPool(2), nullptr);
    // The lookups are empty as soon as Release returns, whereas destruction is checked after a
    // frame has run.
    Frames(1);
    EXPECT_FALSE(pooled) << "pooled copies are destroyed";
    for (const Item& seed : seeds)
        EXPECT_FALSE(seed) << "and so is every seed";
    EXPECT_TRUE(inUse) << "copies handed out stay with their user";

    SceneObjectPool* again = pm->GetSceneObjectPool(1);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->HasSeed());
    Item fresh = again->New();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->transform()->position(), Const::Invisible_Postion);
}

TEST_F(PoolManagerTest, PoolWhoseSeedWentWithItsSceneIsBuiltAgain) {
    SceneObjectPool* bus = pm->GetSceneObjectPool(1);
    Item pooled = bus->New();
    bus->Delete(pooled);
    // The seed and the pooled copy live in the active scene and go with it. The manager is not
    // told, so the lookup has to notice that the seed is gone.
    ASSERT_TRUE(engine::SceneManager::LoadScene("Other"));
    Frames(1);
    ASSERT_FALSE(bus->HasSeed());
    EXPECT_EQ(pm->IsBelongSceneObjectPool(1), nullptr) << "no pool without a seed is handed out";
    SceneObjectPool* rebuilt = pm->GetSceneObjectPool(1);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_TRUE(rebuilt->HasSeed());
    EXPECT_EQ(rebuilt->GetCount(), 0) << "the old pool's dead copies are gone with it";
    Item copy = rebuilt->New();
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isLive());
    // The new seed was built after the scene change, so its copies belong to the scene now active,
    // not to the old one.
    EXPECT_EQ(copy->scene(), engine::Engine::Get().activeScene());
}

}  // namespace
