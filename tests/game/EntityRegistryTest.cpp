/*
 * Drives the entity registry and checks which entities tick, in what order, and what becomes of
 * them between uses. An entity is taken with GenEntitySceneObject, queued with
 * AddToEntityMovables, joins the table at the start of the next Tick, and returns to its pool at
 * the end of a Tick once RemoveFromEntityMovables has been called. One that is not in the registry
 * is handed back with DeleteToPool instead. The recording state and mover write to one shared log,
 * which makes their order visible. The later tests follow the scene object that a pooled entity
 * keeps, swaps or loses.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/Animation.h"
#include "engine/scene/AnimationState.h"
#include "engine/scene/GameObject.h"
#include "framework/PoolManager.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShip.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/EntityVisitorCar.h"

namespace {

// One list serves states and movers alike, so the log shows their order against each other. It
// outlives a test, which is why SetUp empties it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// A state that records its ticks and runs what the test gives it.
class RecordingState : public FSMState {
  public:
    RecordingState(FSMMachine* machine, std::string name) : FSMState(1, machine), name(std::move(name)) {}
    void AddAllConvertCond() override {}
    void Tick(int deltaTimeMS) override {
        Log().push_back("machine " + name + " " + std::to_string(deltaTimeMS));
        // The entry is logged before the callback runs, so a tick shows up even when the callback
        // throws or removes the entity.
        if (onTick) onTick();
    }
    std::string name;
    std::function<void()> onTick;
};

// A mover that records its ticks.
class RecordingMover : public FollowPath {
  public:
    explicit RecordingMover(std::string name) : name(std::move(name)) {}
    void Tick(int deltaTimeMS) override {
        Log().push_back("mover " + name + " " + std::to_string(deltaTimeMS));
    }
    std::string name;
};

// Counts the frames it is updated in.
class UpdateCounter : public engine::ScriptBehaviour {
  public:
    int updates = 0;
    void Update() override { ++updates; }
    unsigned framePasses() const override { return kUpdatePass; }
};

class EntityRegistryTest : public entitytest::EntityWorldTest {
  protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        Log().clear();
    }
    static EntityManager& Registry() { return *EntityManager::GetInstance(); }

    // A visitor whose machine and mover only record.
    RecordingState* RecordingVisitor(const std::string& name, EntityVisitor*& out) {
        auto* v = static_cast<EntityVisitor*>(
            Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car));
        v->followPath = std::make_unique<RecordingMover>(name);
        auto machine = std::make_unique<FSMMachineVisitor>(v);
        // The machine takes ownership of the state, and the returned pointer is kept so that a
        // test can set onTick. The visitor in turn owns the machine, so the pointer is good while
        // the visitor keeps this machine.
        auto* state = static_cast<RecordingState*>(
            machine->AddState(std::make_unique<RecordingState>(machine.get(), name)));
        machine->SetDefaultState(1);
        v->fsmMachine = std::move(machine);
        v->Active();
        out = v;
        return state;
    }
};

// A tick has three parts: queued adds join the table, the table is walked with each entity's
// machine before its mover, and queued removals go back to their pools. Adds and removals asked
// for during the walk therefore don't change that walk.
TEST_F(EntityRegistryTest, AddsFirstThenEveryLiveEntityMachineThenMoverThenRemovals) {
    EntityVisitor* a = nullptr;
    EntityVisitor* b = nullptr;
    RecordingState* stateA = RecordingVisitor("a", a);
    RecordingVisitor("b", b);
    // The ids are copied now because a returned entity's id is reset to -1, while the table is
    // still asked about the old one.
    const int idA = a->entityID;
    const int idB = b->entityID;
    const int pooled = EntityVisitor::pool().GetCount();

    Registry().AddToEntityMovables(a);
    EXPECT_EQ(Registry().GetEntityMovable(idA), nullptr);  // only queued
    // a adds b while the table is walked: b is ticked from the next registry tick on.
    stateA->onTick = [&] {
        // The adds for this tick have been taken in already, so b waits for the next Tick and the
        // log of this one holds a alone.
        Registry().AddToEntityMovables(b);
        stateA->onTick = nullptr;
    };
    Registry().Tick(40);
    EXPECT_EQ(Log(), (std::vector<std::string>{"machine a 40", "mover a 40"}));
    EXPECT_EQ(Registry().GetEntityMovable(idA), a);
    EXPECT_EQ(Registry().GetEntityMovable(idB), nullptr);

    // a removes itself in its own tick: it still ticks out this walk, b ticks after it, and a is
    // back in its pool when the tick returns.
    Log().clear();
    stateA->onTick = [&] { Registry().RemoveFromEntityMovables(a); };
    Registry().Tick(16);
    EXPECT_EQ(Log(), (std::vector<std::string>{"machine a 16", "mover a 16", "machine b 16", "mover b 16"}));
    EXPECT_EQ(Registry().GetEntityMovable(idA), nullptr);
    EXPECT_EQ(Registry().GetEntityMovable(idB), b);
    EXPECT_FALSE(a->isActive);
    EXPECT_EQ(a->entityID, -1);
    EXPECT_EQ(a->position(), Const::Invisible_Postion);
    EXPECT_EQ(EntityVisitor::pool().GetCount(), pooled + 1);

    Log().clear();
    Registry().Tick(16);
    EXPECT_EQ(Log(), (std::vector<std::string>{"machine b 16", "mover b 16"}));
}

// The walk fetches parts of entities ahead from notes of their last tick; notes that went stale
// (parts replaced, entities moved by joins and leaves) must change nothing of what ticks, or when.
TEST_F(EntityRegistryTest, ALongTableTicksEachLiveEntityOnceInIdOrderAfterPartsAndPlacesChange) {
    constexpr int kCount = 12;  // well past the look-ahead
    std::vector<EntityVisitor*> visitors(kCount);
    std::vector<RecordingState*> states(kCount);
    // Ids count up as visitors are made, so id order equals index order and the expected log can
    // be built from indexes.
    for (int i = 0; i < kCount; ++i) {
        states[static_cast<size_t>(i)] =
            RecordingVisitor(std::to_string(i), visitors[static_cast<size_t>(i)]);
        Registry().AddToEntityMovables(visitors[static_cast<size_t>(i)]);
    }
    auto expected = [&](const std::vector<int>& live) {
        std::vector<std::string> log;
        for (int i : live) {
            log.push_back("machine " + std::to_string(i) + " 16");
            log.push_back("mover " + std::to_string(i) + " 16");
        }
        return log;
    };
    std::vector<int> all(kCount);
    for (int i = 0; i < kCount; ++i)
        all[static_cast<size_t>(i)] = i;
    Registry().Tick(16);
    EXPECT_EQ(Log(), expected(all));

    // Visitor 7 gets a new mover (its noted one is freed) and 2 and 9 leave: the rest shift.
    visitors[7]->followPath = std::make_unique<RecordingMover>("7");
    Registry().RemoveFromEntityMovables(visitors[2]);
    Registry().RemoveFromEntityMovables(visitors[9]);
    Log().clear();
    // Visitors 2 and 9 are still in the table during this walk, so all twelve tick once more; the
    // next tick is the first without them.
    Registry().Tick(16);
    EXPECT_EQ(Log(), expected(all));
    Log().clear();
    Registry().Tick(16);
    EXPECT_EQ(Log(), expected({0, 1, 3, 4, 5, 6, 7, 8, 10, 11}));

    // A newcomer with the largest id ticks last, from the tick after it joined.
    EntityVisitor* late = nullptr;
    // Visitors 2 and 9 are in the pool by now, so the newcomer may be one of them reused. It has a
    // new id and goes last either way.
    RecordingVisitor("late", late);
    Registry().AddToEntityMovables(late);
    Log().clear();
    Registry().Tick(16);
    std::vector<std::string> withLate = expected({0, 1, 3, 4, 5, 6, 7, 8, 10, 11});
    withLate.push_back("machine late 16");
    withLate.push_back("mover late 16");
    EXPECT_EQ(Log(), withLate);
}

// An entity may be asked to leave twice before the tick that handles it. Returning it twice would
// put it in the pool twice, and two later callers could then be given the same entity.
TEST_F(EntityRegistryTest, ARemovalAskedTwiceReturnsTheEntityOnce) {
    EntityVisitor* a = nullptr;
    RecordingVisitor("a", a);
    Registry().AddToEntityMovables(a);
    Registry().Tick(10);
    const int pooled = EntityVisitor::pool().GetCount();
    Registry().RemoveFromEntityMovables(a);
    Registry().RemoveFromEntityMovables(a);
    Registry().Tick(10);
    EXPECT_EQ(EntityVisitor::pool().GetCount(), pooled + 1);
    EXPECT_TRUE(Registry().entityMovables.empty());
}

// The resource picks the scene object and the function type picks the kind of entity. The visitor
// is returned with its object still attached, and gives that object up when its next use asks for
// another resource.
TEST_F(EntityRegistryTest, APooledEntityKeepsItsObjectForTheSameResourceAndSwapsItOtherwise) {
    EntityMovable* first = Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car);
    engine::GameObject* object = first->mainSceneObject.get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(first->entityResType, 101);
    EXPECT_EQ(first->entityFuncType, 101);
    Registry().AddToEntityMovables(first);
    Registry().Tick(10);
    Registry().RemoveFromEntityMovables(first);
    Registry().Tick(10);

    EntityMovable* again = Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Ship);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->mainSceneObject.get(), object);
    EXPECT_EQ(again->entityFuncType, 102);
    // Zero because the object did not go back to the pool of 101 while its entity waited; it
    // stayed with the entity.
    EXPECT_EQ(PoolManager::GetInstance()->IsBelongSceneObjectPool(101)->GetCount(), 0);
    Registry().AddToEntityMovables(again);
    Registry().Tick(10);
    Registry().RemoveFromEntityMovables(again);
    Registry().Tick(10);

    EntityMovable* other = Registry().GenEntitySceneObject(102, EntityFuncType::Visitor_From_Car);
    EXPECT_EQ(other, first);
    EXPECT_NE(other->mainSceneObject.get(), object);
    EXPECT_EQ(other->entityResType, 102);
    // The old object went back to the pool of resource 101, and the transform follows the new one.
    EXPECT_EQ(PoolManager::GetInstance()->IsBelongSceneObjectPool(101)->GetCount(), 1);
    // Moving the entity shows that its position now drives the new object. A transform kept from
    // the old one would move an object that lies in the pool.
    other->set_position({1, 2, 3});
    EXPECT_EQ(other->mainSceneObject->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_NE(object->transform()->position(), engine::Vector3(1, 2, 3));
    EntityManager::DeleteToPool(other);
}

TEST_F(EntityRegistryTest, AnObjectWhosePoolIsGoneCannotBeHandedBack) {
    EntityMovable* e = Registry().GenEntitySceneObject(103, EntityFuncType::Visitor_From_Car);
    Registry().AddToEntityMovables(e);
    Registry().Tick(10);
    Registry().RemoveFromEntityMovables(e);
    Registry().Tick(10);
    // The pool's seed goes with its scene; the pooled visitor still holds its copy.
    engine::Object::Destroy(PoolManager::GetInstance()->IsBelongSceneObjectPool(103)->New().get());
    PoolManager::GetInstance()->Release();
    try {
        // Asking for 104 takes the pooled visitor that still holds an object of 103. That object
        // has to be handed back for the swap and its pool is gone, so the call throws, and the
        // message names 103 and not 104.
        Registry().GenEntitySceneObject(104, EntityFuncType::Visitor_From_Car);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "异常,找不到回收的SceneObjectPool 103");
    }
    // The entity went back to its pool.
    EXPECT_EQ(EntityVisitor::pool().GetCount(), 1);
}

// A type that has a name is reported by that name, and 42, which has none, by its number.
// ADD_FAILURE, unlike FAIL, lets the remaining cases run.
TEST_F(EntityRegistryTest, FunctionTypesWithoutAKindAreRefusedByName) {
    struct Case {
        int type;
        const char* text;
    };
    const std::vector<Case> cases = {{3, "没有这种 EntityFuncType Car_LittleGame"},
                                     {601, "没有这种 EntityFuncType Animal_LittleGame"},
                                     {701, "没有这种 EntityFuncType Building_Zoo"},
                                     {801, "没有这种 EntityFuncType Building_LittleGame"},
                                     {42, "没有这种 EntityFuncType 42"}};
    for (const Case& c : cases) {
        try {
            Registry().GenEntitySceneObject(101, static_cast<EntityFuncType>(c.type));
            ADD_FAILURE() << c.type;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), c.text);
        }
    }
}

TEST_F(EntityRegistryTest, EveryKindComesFromItsOwnPool) {
    struct Case {
        EntityFuncType type;
        // The lambdas return the cast pointer itself; std::function turns it into true unless the
        // cast gave null.
        std::function<bool(EntityMovable*)> isKind;
    };
    const std::vector<Case> cases = {
        {EntityFuncType::VisitorCar_EnterZoo,
         [](EntityMovable* e) { return dynamic_cast<EntityVisitorCar*>(e); }},
        {EntityFuncType::VisitorCar_LeaveZoo,
         [](EntityMovable* e) { return dynamic_cast<EntityVisitorCar*>(e); }},
        {EntityFuncType::Shuttle, [](EntityMovable* e) { return dynamic_cast<EntityShuttle*>(e); }},
        {EntityFuncType::Ship, [](EntityMovable* e) { return dynamic_cast<EntityShip*>(e); }},
        {EntityFuncType::GroundParkingCar,
         [](EntityMovable* e) { return dynamic_cast<EntityGroundParkingCar*>(e); }},
        {EntityFuncType::Visitor_From_GroundParking,
         [](EntityMovable* e) { return dynamic_cast<EntityVisitor*>(e); }},
        {EntityFuncType::Animal_Wander,
         [](EntityMovable* e) { return dynamic_cast<EntityAnimalWander*>(e); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EntityMovable* e = Registry().GenEntitySceneObject(1, c.type);
        EXPECT_TRUE(c.isKind(e));
        EXPECT_FALSE(e->isActive);
        EXPECT_EQ(e->moveSpeed, -1.0f);
        EntityManager::DeleteToPool(e);
    }
}

TEST_F(EntityRegistryTest, RandomEntitiesAreDrawnAmongTheRowsOfTheType) {
    for (int i = 0; i < 20; ++i) {
        EntityMovable* e = Registry().GetRandomEntity(ResType::Visitor, EntityFuncType::Visitor_From_Car);
        EXPECT_GE(e->entityResType, 101);
        EXPECT_LE(e->entityResType, 110);
        EntityManager::DeleteToPool(e);
    }
    try {
        Registry().GetRandomEntity(static_cast<ResType>(42), EntityFuncType::Visitor_From_Car);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "cellList 异常 42");
    }
}

TEST_F(EntityRegistryTest, IdsCountUpAndStartAgainAfterTheLargest) {
    // The counter holds the next id to give out. Starting one below the largest int yields that
    // value, then INT_MAX, then 0, where a plain increment would overflow.
    EntityManager::s_entityID = INT_MAX - 1;
    EXPECT_EQ(EntityManager::GetNewEntityID(), INT_MAX - 1);
    EXPECT_EQ(EntityManager::GetNewEntityID(), INT_MAX);
    EXPECT_EQ(EntityManager::GetNewEntityID(), 0);
    EXPECT_EQ(EntityManager::GetNewEntityID(), 1);
}

TEST_F(EntityRegistryTest, AnIdAlreadyLiveCannotBeAddedAgain) {
    EntityMovable* e = Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car);
    Registry().AddToEntityMovables(e);
    Registry().Tick(10);
    // Queuing a live entity again is accepted here; the clash comes out when the tick moves it
    // into the table and its id is already there.
    Registry().AddToEntityMovables(e);
    EXPECT_THROW(Registry().Tick(10), std::invalid_argument);
    Registry().entityMovableAdds.clear();
}

TEST_F(EntityRegistryTest, ATickThatThrowsLeavesTheRemovalsForTheNextTick) {
    EntityVisitor* a = nullptr;
    RecordingState* state = RecordingVisitor("a", a);
    Registry().AddToEntityMovables(a);
    Registry().Tick(10);
    state->onTick = [&] {
        // The removal is queued before the throw. The exception leaves Tick during the walk,
        // before removals are handled, so a is still in the table under its id.
        Registry().RemoveFromEntityMovables(a);
        throw std::runtime_error("boom");
    };
    EXPECT_THROW(Registry().Tick(10), std::runtime_error);
    EXPECT_EQ(Registry().GetEntityMovable(a->entityID), a);
    state->onTick = nullptr;
    Registry().Tick(10);
    EXPECT_TRUE(Registry().entityMovables.empty());
}

TEST_F(EntityRegistryTest, ReleaseReturnsEveryEntityOnceAndDestroysTheirObjects) {
    // These handles don't keep the objects alive and read as false once the object is destroyed.
    std::vector<engine::Ref<engine::GameObject>> objects;
    auto make = [&] {
        EntityMovable* e = Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car);
        objects.emplace_back(e->mainSceneObject.get());
        return e;
    };
    EntityMovable* live = make();
    EntityMovable* leaving = make();
    Registry().AddToEntityMovables(live);
    Registry().AddToEntityMovables(leaving);
    Registry().Tick(10);
    // In the table and in the remove list at once, and one only queued to come in.
    Registry().RemoveFromEntityMovables(leaving);
    EntityMovable* coming = make();
    Registry().AddToEntityMovables(coming);
    EntityMovable* car = Registry().GenEntitySceneObject(1, EntityFuncType::VisitorCar_EnterZoo);
    objects.emplace_back(car->mainSceneObject.get());
    Registry().AddToEntityMovables(car);
    Registry().RemoveFromEntityMovables(car);

    // At this point live is in the table, leaving is in the table and the remove list, coming is
    // in the add queue, and car is in the add queue and the remove list without having been in the
    // table. Release must cover these overlaps without returning an entity twice.
    Registry().Release();
    EXPECT_TRUE(Registry().entityMovables.empty());
    EXPECT_TRUE(Registry().entityMovableAdds.empty());
    EXPECT_TRUE(Registry().entityMovableRemoves.empty());
    EXPECT_EQ(EntityVisitor::pool().GetCount(), 0);
    EXPECT_EQ(EntityVisitorCar::pool().GetCount(), 0);
    engine::Engine::Get().Step(1.0 / 60.0);
    for (const auto& object : objects)
        EXPECT_FALSE(object);
}

// An entity goes back to its pool and comes out again many times over a long game: each time it
// keeps the object of its resource or swaps it for one of another pool, and nothing it runs adds
// components to those objects.
TEST_F(EntityRegistryTest, APooledEntityReusedManyTimesKeepsItsComponentCount) {
    auto countOf = [](engine::GameObject* g) {
        return g->GetComponentsInChildren<engine::Component>(true).size();
    };
    size_t live = 0;
    size_t own101 = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Two rounds of 101, then one of 102: the second round of a group keeps the object, while
        // the third and the first of the next group swap it.
        const int resource = round % 3 == 2 ? 102 : 101;
        auto* v = static_cast<EntityVisitor*>(
            Registry().GenEntitySceneObject(resource, EntityFuncType::Visitor_From_Car));
        v->InitAnim();
        Registry().AddToEntityMovables(v);
        Registry().Tick(10);
        for (int f = 0; f < 2; ++f)
            engine::Engine::Get().Step(1.0 / 60.0);
        if (resource == 101) {
            if (own101 == 0) own101 = countOf(v->mainSceneObject.get());
            EXPECT_EQ(countOf(v->mainSceneObject.get()), own101);
        }
        Registry().RemoveFromEntityMovables(v);
        Registry().Tick(10);
        engine::Engine::Get().Step(1.0 / 60.0);
        // Both pools have their copy after the first rounds; from then on nothing grows.
        if (round == 2) live = engine::Engine::Get().liveComponentCount();
        // From here on a swap just exchanges which copy is with the visitor and which lies in its
        // pool, so the engine-wide total must stay at the figure of round 2.
        if (round > 2) {
            EXPECT_EQ(engine::Engine::Get().liveComponentCount(), live);
        }
    }
    // Guards the comparison itself: with a count of 0 or 1 the object would have next to nothing
    // to compare.
    EXPECT_GT(own101, 1u);
}

TEST_F(EntityRegistryTest, APooledEntityWaitsInactiveAndIsHandedOutAgainAsANewCopy) {
    auto step = [](int frames) {
        for (int f = 0; f < frames; ++f)
            engine::Engine::Get().Step(1.0 / 60.0);
    };
    // A copy fresh from its pool, as a reused one must look.
    auto* fresh =
        static_cast<EntityVisitor*>(Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car));
    // The visitor fresh stays out of the pool to the end. This gives v an object of its own and
    // leaves v as the one visitor that the pool can hand out again.
    ASSERT_TRUE(fresh->mainSceneObject->activeSelf());
    auto* v =
        static_cast<EntityVisitor*>(Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Car));
    engine::GameObject* object = v->mainSceneObject.get();
    // The counter sits on the scene object, so it goes into the pool with it and shows whether the
    // engine still updates it there.
    auto* counter = object->AddComponent<UpdateCounter>();
    v->InitAnim();
    Registry().AddToEntityMovables(v);
    Registry().Tick(10);
    v->PlayActionAnim("walk");
    step(10);
    EXPECT_GT(counter->updates, 0);
    engine::AnimationState* walk = v->anim->animation->GetState("walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_GT(walk->time(), 0.0f);

    Registry().RemoveFromEntityMovables(v);
    Registry().Tick(10);
    EXPECT_FALSE(object->activeSelf());
    // Both values are taken after the return to the pool, so the 30 frames that follow must leave
    // them exactly as they are.
    const int updates = counter->updates;
    const float walkTime = walk->time();
    step(30);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(walk->time(), walkTime);

    // Reused: the same object, active, its default clip started from the beginning as in a fresh
    // copy, and updated again.
    auto* again =
        static_cast<EntityVisitor*>(Registry().GenEntitySceneObject(101, EntityFuncType::Visitor_From_Ship));
    ASSERT_EQ(again, v);
    EXPECT_EQ(again->mainSceneObject.get(), object);
    EXPECT_TRUE(object->activeSelf());
    engine::Animation* reused = object->GetComponent<engine::Animation>();
    engine::Animation* reference = fresh->mainSceneObject->GetComponent<engine::Animation>();
    ASSERT_NE(reused, nullptr);
    ASSERT_NE(reference, nullptr);
    EXPECT_TRUE(reference->IsPlaying("idle"));
    EXPECT_TRUE(reused->IsPlaying("idle"));
    EXPECT_FALSE(reused->IsPlaying("walk"));
    // No engine frame has run since the visitor was handed out, so a restarted clip stands at
    // exactly 0, and the walk clip must have been rewound as well.
    EXPECT_EQ(reused->GetState("idle")->time(), 0.0f);
    EXPECT_EQ(walk->time(), 0.0f);
    step(1);
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_GT(reused->GetState("idle")->time(), 0.0f);
    // Neither is in the registry now: fresh never joined it, and again was not queued after its
    // second hand-out.
    EntityManager::DeleteToPool(again);
    EntityManager::DeleteToPool(fresh);
}

}  // namespace
