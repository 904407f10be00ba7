/*
 * Sends spawn requests over the message bus and examines the visitors that the spawning module
 * builds. A request is handled only during Drain, and the new visitor then waits in
 * EntityManager's list of additions, where Spawned finds it as long as no tick has run. The tests
 * cover the choice of first state, reuse from the pool, a refused stage and the chain from an
 * arriving car to a visitor.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "framework/PoolManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageArrivedEx.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "framework/messages/SpawnVisitorFromGroundParking.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/ModuleSceneSupport.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/EntityVisitorCar.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/ResType.h"
#include "game/entities/VisitorState.h"
#include "game/modules/ParkingCenter.h"
#include "game/modules/SpawnModule.h"

namespace {

using Id = GameMessageDefine;

// Registers a template for every resource row of the type, so a spawn finds a model whichever row
// it draws. The resource table must be loaded first.
void AddModels(ModuleSceneWorld& world, ResType type) {
    for (const auto& row :
         *GlobalDataManager::GetInstance()->logicTableResource->GetResListByResType(static_cast<int>(type)))
        world.AddTemplate(row.cell->templatepath);
}

// The spawning module on a new game whose tutorial is over, with visitor models to draw from.
class SpawnModuleTest : public EconomyFixture {
  protected:
    void SetUp() override {
        // The scene world is created before the economy fixture starts and destroyed after it
        // ends. The models need the tables that fixture loads, so they are added in between.
        world = std::make_unique<ModuleSceneWorld>();
        EconomyFixture::SetUp();
        zoo().isGuide = false;
        AddModels(*world, ResType::Visitor);
        bus = std::make_unique<BusLog>();
        module = std::make_unique<SpawnModule>(3);
        module->Init();
    }
    void TearDown() override {
        // Teardown runs in reverse: the module is released while the bus and the scene are still
        // there.
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
        world.reset();
    }
    // The visitor the last spawn handed to the registry.
    static EntityVisitor* Spawned() {
        auto& adds = EntityManager::GetInstance()->entityMovableAdds;
        return adds.empty() ? nullptr : dynamic_cast<EntityVisitor*>(adds.back());
    }
    static int FirstState(EntityVisitor* v) {
        FSMMachine& machine = *v->fsmMachine;
        // A newly built machine has no current state until it runs, so its default state tells
        // where it will start. A recycled machine already has a current one. -1 means neither is
        // set.
        if (FSMState* current = machine.GetCurrentState()) return current->stateName;
        return machine.defaultState ? machine.defaultState->stateName : -1;
    }

    std::unique_ptr<ModuleSceneWorld> world;
    std::unique_ptr<BusLog> bus;
    std::unique_ptr<SpawnModule> module;
};

TEST_F(SpawnModuleTest, VisitorsFromCarsOrTheShipStartByTheirStage) {
    struct Case {
        VisitorStage stage;
        EntityFuncType type;
        int firstState;
    };
    // The first and last rows differ only in the visitor type and expect the same state, while the
    // first two differ only in the stage: the stage alone decides.
    const Case cases[] = {
        {VisitorStage::GotoZoo, EntityFuncType::Visitor_From_Car, VisitorState::GotoZooEntry},
        {VisitorStage::GotoParking, EntityFuncType::Visitor_From_Car, VisitorState::GotoParking},
        {VisitorStage::GotoZoo, EntityFuncType::Visitor_From_Ship, VisitorState::GotoZooEntry},
    };
    const std::set<int> states = {1, 2, 3, 4, 5, 8, 10, 11, 15, 16, 17};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + static_cast<int>(c.stage));
        SpawnVisitorFromCar::Send(c.stage, c.type);
        bus->Drain();
        EntityVisitor* v = Spawned();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->entityFuncType, static_cast<int>(c.type));
        EXPECT_EQ(FirstState(v), c.firstState);
        std::set<int> ids;
        for (const auto& [id, state] : v->fsmMachine->states)
            ids.insert(id);
        EXPECT_EQ(ids, states);
        EXPECT_TRUE(v->isActive);
        EXPECT_FLOAT_EQ(v->moveSpeed, Config::globalConfig::getInstace().ZooVisitorSpeed);
        EXPECT_NE(v->followPath, nullptr);
        EXPECT_NE(v->anim, nullptr);
        EXPECT_TRUE(v->mainSceneObject);
    }
    // No tick has run, so all three visitors are still waiting in the list.
    EXPECT_EQ(EntityManager::GetInstance()->entityMovableAdds.size(), 3u);
}

TEST_F(SpawnModuleTest, GroundParkingVisitorsAlwaysWalkToTheGatesAndKnowTheirSpace) {
    // The request says GotoParking on purpose: ground parking visitors start at GotoZooEntry
    // whatever stage is sent. 3 and 4 are the group and the space within it.
    SpawnVisitorFromGroundParking::Send(VisitorStage::GotoParking, EntityFuncType::Visitor_From_GroundParking,
                                        3, 4);
    bus->Drain();
    EntityVisitor* v = Spawned();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(FirstState(v), VisitorState::GotoZooEntry);
    EXPECT_EQ(v->groundParkingGroupID, 3);
    EXPECT_EQ(v->groundParkingIdx, 4);
    EXPECT_EQ(v->entityFuncType, static_cast<int>(EntityFuncType::Visitor_From_GroundParking));
}

TEST_F(SpawnModuleTest, ARecycledVisitorKeepsItsMachineAndStartsOverAtOnce) {
    SpawnVisitorFromCar::Send(VisitorStage::GotoZoo, EntityFuncType::Visitor_From_Car);
    bus->Drain();
    EntityVisitor* first = Spawned();
    FSMMachine* machine = first->fsmMachine.get();
    EntityManager* entities = EntityManager::GetInstance();
    // The first tick moves the visitor from the waiting list into the registry, where it can be
    // removed; the second carries out the removal.
    entities->Tick(0);
    entities->RemoveFromEntityMovables(first);
    entities->Tick(0);  // back in its pool
    ASSERT_FALSE(first->isActive);

    SpawnVisitorFromCar::Send(VisitorStage::GotoParking, EntityFuncType::Visitor_From_Car);
    bus->Drain();
    EntityVisitor* again = Spawned();
    ASSERT_EQ(again, first);
    EXPECT_EQ(again->fsmMachine.get(), machine);
    // The same eleven states as for a new visitor, so reuse added none twice.
    EXPECT_EQ(machine->states.size(), 11u);
    // Unlike a new visitor, a recycled one has to be in its first state already, before any tick.
    ASSERT_NE(machine->GetCurrentState(), nullptr);
    EXPECT_EQ(machine->GetCurrentState()->stateName, VisitorState::GotoParking);
}

TEST_F(SpawnModuleTest, AnUnknownStageIsRefused) {
    SpawnVisitorFromCar::Send(static_cast<VisitorStage>(5), EntityFuncType::Visitor_From_Car);
    try {
        // Send only queues the request, so the exception comes out of Drain, where the handler
        // runs.
        bus->Drain();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "VisitorStage 异常5");
    }
    // The stage is refused before anything reaches the registry.
    EXPECT_EQ(Spawned(), nullptr);
}

TEST_F(SpawnModuleTest, AGarageCarAtTheEndOfItsRoadBringsAVisitorIntoTheZoo) {
    AddModels(*world, ResType::Car);
    ParkingCenter parking(2);
    parking.Init();
    parking.SpawnVisitorCar(EntityFuncType::VisitorCar_EnterZoo);
    auto* car = dynamic_cast<EntityVisitorCar*>(EntityManager::GetInstance()->entityMovableAdds.back());
    ASSERT_NE(car, nullptr);
    // The car is not driven: its path is marked as finished by hand and the arrival message is
    // sent with that path as its subject, which is how the car's own state recognises it.
    car->followPath->isArrivedEnd = true;
    MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, car->followPath.get());
    bus->Drain();  // the car park's 10001 is handled in the same drain
    // The car is still in the list of additions too; the visitor was added after it and is
    // therefore the last entry.
    EntityVisitor* v = Spawned();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->entityFuncType, static_cast<int>(EntityFuncType::Visitor_From_Car));
    EXPECT_EQ(FirstState(v), VisitorState::GotoZooEntry);
    // Released here, while the bus and the game data are still up, because the fixture's teardown
    // does not know about this module.
    parking.Release();
}

}  // namespace
