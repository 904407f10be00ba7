/*
 * Sends shuttle requests through the spawning module and follows each shuttle through its four
 * states: out along the growing path, a calculated leg to the station where riders get off, a
 * calculated leg back, then the growing return path and the pool. Requests and rider messages
 * travel on the message bus and need Drain, while movement and timers need Frame. The tests also
 * check which paths belong to the shuttle and which are shared through PathManager, because a zoo
 * extension shifts only the former.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "config/globalConfig.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/PathManager.h"
#include "game/entities/ShuttleState.h"
#include "game/entities/ShuttleVisitor.h"
#include "game/entities/StateShuttleGotoCalcPath.h"
#include "game/modules/SpawnModule.h"
#include "game/modules/SpawnShuttle.h"

namespace {

using entitytest::BusRecorder;
using entitytest::ExpectNear;
using Id = GameMessageDefine;

// Riders are numbered from 100 in list order, and that order is the one in which they later get
// off.
std::vector<ShuttleVisitor> Riders(const std::vector<EntityFuncType>& types) {
    std::vector<ShuttleVisitor> riders;
    for (size_t i = 0; i < types.size(); ++i) {
        ShuttleVisitor v;
        v.Init(100 + static_cast<int>(i), types[i]);
        riders.push_back(v);
    }
    return riders;
}

// A negative index means the last point; any other must lie within the path. The point is returned
// by value, so later path changes do not affect it.
engine::Vector3 PathPoint(const std::string& name, int index) {
    const PathListPtr path = PathManager::GetInstance()->GetPath(name);
    return index < 0 ? path->back() : (*path)[static_cast<size_t>(index)];
}

// Shuttles spawned through the spawning module's handler of the shuttle request, on the zoo's
// content and built-in paths.
class ShuttleTest : public entitytest::EntityWorldTest {
  protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        module = std::make_unique<SpawnModule>(3);
        module->Init();
        rec.Listen(Id::SpawnVisitorFromCar);
    }
    void TearDown() override {
        // The module is released before the base class takes down the world it was started in.
        module->Release();
        module.reset();
        EntityWorldTest::TearDown();
    }

    // The shuttle the request handed to the registry, after the frame that puts it on the road.
    EntityShuttle* Spawn(const std::vector<EntityFuncType>& riders) {
        SpawnShuttle::Send(Riders(riders));
        Drain();
        // The new shuttle is picked up from the list of waiting additions before Frame(0) takes
        // that list in. The result is null when nothing was added or the newest entry is not a
        // shuttle.
        auto& adds = EntityManager::GetInstance()->entityMovableAdds;
        auto* shuttle = adds.empty() ? nullptr : dynamic_cast<EntityShuttle*>(adds.back());
        Frame(0);
        return shuttle;
    }
    static int State(EntityShuttle* shuttle) {
        FSMState* s = shuttle->fsmMachine->GetCurrentState();
        return s != nullptr ? s->stateName : -1;
    }
    // Frames of 100 ms until the shuttle is in `state`; false when it never gets there.
    static bool DriveUntil(EntityShuttle* shuttle, int state) {
        for (int i = 0; i < 3000; ++i) {
            // The state is tested before each frame, so a shuttle already in it gets no extra
            // time. The limit is 3000 * 100 ms, or 300 simulated seconds. Messages from the last
            // frame may still be queued, so callers drain before counting them.
            if (State(shuttle) == state) return true;
            Frame(100);
        }
        return false;
    }
    static void Extend() {
        MessageManager::GetInstance()->Send(Id::BroadcastAfterExtendSceneAndModifiedPath);
        Drain();
    }

    std::unique_ptr<SpawnModule> module;
    BusRecorder rec;
};

TEST_F(ShuttleTest, ATripDrivesOutLetsTheRidersOffDrivesBackAndEndsInThePool) {
    const auto& global = Config::globalConfig::getInstace();
    EntityShuttle* shuttle = Spawn({EntityFuncType::Visitor_From_Car, EntityFuncType::Visitor_From_Ship,
                                    EntityFuncType::Visitor_From_Car});
    ASSERT_NE(shuttle, nullptr);
    EXPECT_EQ(shuttle->entityFuncType, static_cast<int>(EntityFuncType::Shuttle));
    EXPECT_EQ(shuttle->entityResType, 6001);
    EXPECT_EQ(shuttle->moveSpeed, 30.0f);
    EXPECT_EQ(shuttle->shuttleVisitorList.size(), 3u);
    EXPECT_EQ(State(shuttle), ShuttleState::GotoDynamicPath);
    ExpectNear(shuttle->position(), PathPoint(global.Path_ShuttleGotoDynamic, 0), 0.6f);

    ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GotoCalcPath));
    // A straight leg from where it stood at the end of the outward path to the station.
    ASSERT_EQ(shuttle->followPath->pathPosList->size(), 2u);
    // At speed 30 a 100 ms frame covers 3 units, so the shuttle can be that far from the path's
    // end when it changes state; 0.1 is slack.
    ExpectNear(shuttle->followPath->pathPosList->front(), PathPoint(global.Path_ShuttleGotoDynamic, -1),
               3.1f);
    ExpectNear(shuttle->followPath->pathPosList->back(), PathPoint(global.Path_ShuttleGobackStatic, 0));

    auto* station =
        static_cast<StateShuttleGotoCalcPath*>(shuttle->fsmMachine->GetState(ShuttleState::GotoCalcPath));
    // Drain comes before the test and Frame after it, so the loop stops as soon as the arrival is
    // delivered and the first unloading tick below really is tick 1.
    for (int i = 0; i < 3000; ++i) {
        Drain();
        if (station->isArrivedStation) break;
        Frame(100);
    }
    ASSERT_TRUE(station->isArrivedStation);
    EXPECT_EQ(rec.Count(Id::SpawnVisitorFromCar), 0);
    // 100 ms ticks: a rider at every 200 ms, the machine turns back in the tick of the last.
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 6; ++tick) {
        Frame(100);
        Drain();
        while (static_cast<int>(sentAt.size()) < rec.Count(Id::SpawnVisitorFromCar))
            sentAt.push_back(tick);
        EXPECT_EQ(State(shuttle), tick < 6 ? ShuttleState::GotoCalcPath : ShuttleState::GobackCalcPath)
            << tick;
    }
    // Three riders at 200 ms each, in ticks of 100 ms, give 2, 4 and 6.
    EXPECT_EQ(sentAt, (std::vector<int>{2, 4, 6}));
    ASSERT_EQ(rec.seen.size(), 3u);
    EXPECT_EQ(rec.seen[0].text, "SpawnVisitorFromCar stage=GotoParking, funcType=101");
    EXPECT_EQ(rec.seen[1].text, "SpawnVisitorFromCar stage=GotoParking, funcType=102");
    EXPECT_EQ(rec.seen[2].text, "SpawnVisitorFromCar stage=GotoParking, funcType=101");

    // Back along the fixed return path and on to the start of the growing one.
    const PathList& leg = *shuttle->followPath->pathPosList;
    const PathListPtr fixed = PathManager::GetInstance()->GetPath(global.Path_ShuttleGobackStatic);
    // The leg is a list of its own: the stored return path plus one extra point, the start of the
    // growing path.
    ASSERT_EQ(leg.size(), fixed->size() + 1);
    ExpectNear(leg.back(), PathPoint(global.Path_ShuttleGobackDynamic, 0));
    ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GobackDynamicPath));
    // Compares the pointers, not the points: on this stretch the shuttle follows the stored list
    // itself.
    EXPECT_EQ(shuttle->followPath->pathPosList,
              PathManager::GetInstance()->GetPath(global.Path_ShuttleGobackDynamic));

    const int pooled = EntityShuttle::pool().GetCount();
    for (int i = 0; i < 3000 && shuttle->isActive; ++i)
        Frame(100);
    EXPECT_FALSE(shuttle->isActive);
    // Going back to the pool clears the id and the riders, so the next trip cannot inherit them.
    EXPECT_EQ(shuttle->entityID, -1);
    EXPECT_TRUE(shuttle->shuttleVisitorList.empty());
    EXPECT_EQ(EntityShuttle::pool().GetCount(), pooled + 1);
    EXPECT_EQ(rec.Count(Id::SpawnVisitorFromCar), 3);
}

TEST_F(ShuttleTest, RidersGetOffUpToTheMaximumPerShuttle) {
    struct Case {
        int riders;
        int off;
    };
    const int max = Config::globalConfig::getInstace().MaxShuttleVisitor;
    // With no riders the shuttle must still turn back rather than wait at the station. Above the
    // limit, the surplus two riders produce no message.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{max + 2, max}}) {
        SCOPED_TRACE(c.riders);
        rec.seen.clear();
        EntityShuttle* shuttle = Spawn(
            std::vector<EntityFuncType>(static_cast<size_t>(c.riders), EntityFuncType::Visitor_From_Car));
        ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GobackCalcPath));
        Drain();
        EXPECT_EQ(rec.Count(Id::SpawnVisitorFromCar), c.off);
        // The shuttle is taken off the road halfway home, and the frame carries out the removal,
        // so each case starts without the previous one driving about.
        EntityManager::GetInstance()->RemoveFromEntityMovables(shuttle);
        Frame(0);
    }
}

TEST_F(ShuttleTest, AGrownZooMovesWhatLiesAheadOfTheShuttle) {
    const auto& global = Config::globalConfig::getInstace();
    const engine::Vector3 offset{-global.ZooPartResLen, 0, 0};
    // Copied by value; a pointer to the stored path would be compared with itself later on.
    const PathList storedOut = *PathManager::GetInstance()->GetPath(global.Path_ShuttleGotoDynamic);

    // Driving out: the shuttle and the rest of its way move; the stored path stays for later trips.
    EntityShuttle* shuttle = Spawn({EntityFuncType::Visitor_From_Car});
    Frame(100);
    const engine::Vector3 before = shuttle->position();
    // Another copy, because the extension moves the points of the shuttle's own list in place of
    // the old values.
    const PathList legBefore = *shuttle->followPath->pathPosList;
    const engine::Vector3 targetBefore = shuttle->followPath->nextPos;
    Extend();
    ExpectNear(shuttle->position(), before + offset);
    for (size_t i = 0; i < legBefore.size(); ++i)
        ExpectNear((*shuttle->followPath->pathPosList)[i], legBefore[i] + offset);
    // The current target is held apart from the list, so it has to be shifted as well, or the
    // shuttle would head for the old spot.
    ExpectNear(shuttle->followPath->nextPos, targetBefore + offset);
    EXPECT_EQ(*PathManager::GetInstance()->GetPath(global.Path_ShuttleGotoDynamic), storedOut);

    // At the station nothing moves.
    ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GotoCalcPath));
    const PathList toStation = *shuttle->followPath->pathPosList;
    Extend();
    EXPECT_EQ(*shuttle->followPath->pathPosList, toStation);

    // Driving back: only the leg's last point, and the target once it is that point.
    ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GobackCalcPath));
    const PathList back = *shuttle->followPath->pathPosList;
    Extend();
    const PathList& moved = *shuttle->followPath->pathPosList;
    ASSERT_EQ(moved.size(), back.size());
    for (size_t i = 0; i + 1 < back.size(); ++i)
        ExpectNear(moved[i], back[i]);
    ExpectNear(moved.back(), back.back() + offset);
    // The shuttle has just begun this leg and is heading for point 1, which is not the last, so
    // its target must not have moved.
    ExpectNear(shuttle->followPath->nextPos, (*shuttle->followPath->pathPosList)[1]);
    // Drives on until the last point is the target; from then on an extension has to move the
    // target together with that point.
    for (int i = 0; i < 3000 && shuttle->followPath->nextPosIdx < static_cast<int>(moved.size()) - 1; ++i)
        Frame(100);
    const engine::Vector3 lastTarget = shuttle->followPath->nextPos;
    Extend();
    ExpectNear(shuttle->followPath->nextPos, lastTarget + offset);

    // The growing return path is the store's own and is left alone.
    const PathList storedHome = *PathManager::GetInstance()->GetPath(global.Path_ShuttleGobackDynamic);
    ASSERT_TRUE(DriveUntil(shuttle, ShuttleState::GobackDynamicPath));
    Extend();
    EXPECT_EQ(*PathManager::GetInstance()->GetPath(global.Path_ShuttleGobackDynamic), storedHome);
}

TEST_F(ShuttleTest, ARecycledShuttleKeepsItsMachineAndStartsOverWithItsNewRiders) {
    EntityShuttle* first = Spawn({EntityFuncType::Visitor_From_Car});
    FSMMachine* machine = first->fsmMachine.get();
    ASSERT_TRUE(DriveUntil(first, ShuttleState::GobackCalcPath));
    // Removal takes effect in the next frame; only then can the pool hand out the same object
    // again.
    EntityManager::GetInstance()->RemoveFromEntityMovables(first);
    Frame(0);

    EntityShuttle* second = Spawn({EntityFuncType::Visitor_From_Ship, EntityFuncType::Visitor_From_Ship});
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->fsmMachine.get(), machine);
    // Still four states: reuse must not add them a second time.
    EXPECT_EQ(machine->states.size(), 4u);
    EXPECT_EQ(State(second), ShuttleState::GotoDynamicPath);
    // Two riders, not three: the rider from the first trip is gone.
    ASSERT_EQ(second->shuttleVisitorList.size(), 2u);
    EXPECT_EQ(second->shuttleVisitorList[0].entityFuncType, EntityFuncType::Visitor_From_Ship);
    ExpectNear(second->position(), PathPoint(Config::globalConfig::getInstace().Path_ShuttleGotoDynamic, 0),
               0.6f);
}

}  // namespace
