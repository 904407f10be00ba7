/*
 * Follows a car through its whole stay on a ground parking space: driving in, waiting, backing
 * out, leaving and going back to the pool. SendCar sets the car up, the path manager keeps one set
 * of paths per space, and the car's state machine moves on as frames run or a leave broadcast
 * arrives. The tests read the state, the shared path pointers and the recorded messages. Messages
 * still in the queue are drained before the results are checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EntityTestSupport.h"
#include "config/globalConfig.h"
#include "engine/scene/Animation.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/SpawnVisitorFromGroundParking.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/FollowPathVendralSimply.h"
#include "game/entities/FollowPathVendralSimplyState.h"
#include "game/entities/GroundParingSpacePathManager.h"

namespace {

using entitytest::BusRecorder;
using entitytest::ExpectNear;
using GP = GroundParingSpacePathManager;
using CarState = FollowPathVendralSimplyState;

class GroundParkingCarTest : public entitytest::EntityWorldTest {
  protected:
    // The recorder is subscribed after the base set-up and before a car exists, so rec.seen holds
    // the messages of the stay in the order they arrived.
    void SetUp() override {
        EntityWorldTest::SetUp();
        rec.Listen(GameMessageDefine::ParkingCarInGroundParking);
        rec.Listen(GameMessageDefine::SpawnVisitorFromGroundParking);
        rec.Listen(GameMessageDefine::LetGroundParingCarLeave);
    }

    // Sends a car to the space as the car park does.
    static EntityGroundParkingCar* SendCar(int groupID, int idx) {
        const auto& global = Config::globalConfig::getInstace();
        EntityManager* registry = EntityManager::GetInstance();
        // The registry may hand back a car from the pool, which is why the parts below are created
        // just when they are missing.
        auto* car = static_cast<EntityGroundParkingCar*>(
            registry->GetRandomEntity(ResType::Car, EntityFuncType::GroundParkingCar));
        registry->AddToEntityMovables(car);
        if (!car->anim) car->anim = std::make_unique<SimpleAnimation>();
        car->anim->Init(car->mainSceneObject.get());
        // A reused car keeps its follower, and with it the state machine and the message
        // subscription made for it. A fresh follower each time would break the checks on reuse
        // further down.
        if (!car->followPath) car->followPath = std::make_unique<FollowPathVendralSimply>();
        car->moveSpeed = global.ZooCarSpeed;
        car->groundParkingGroupID = groupID;
        car->groundParkingIdx = idx;
        GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(groupID, idx);
        // The drive-in path is generated for the first car of a space and stored in its unit;
        // later cars take the stored one.
        if (!GP::IsExist(unit->inPath))
            GP::AddPath(GroundParingSpacePathType::InPath, unit,
                        GP::GenInPath(groupID, idx, global.GroundParkingFristSpaceOffset,
                                      global.GroundParkingSpace, global.GroundParkingSpacePosOffset, 1),
                        nullptr);
        // The car is put on the first point of the path before the follower starts from that same
        // point.
        car->set_position(unit->inPath->front());
        car->followPath->Init(car, groupID, idx, unit->inPath, unit->inPath->front(), 0, car->moveSpeed);
        car->Active();
        return car;
    }
    // Returns -1 when the machine has no current state, as with a car that is back in the pool.
    static int State(EntityGroundParkingCar* car) {
        FSMState* s = car->followPath->fsm->GetCurrentState();
        return s != nullptr ? s->stateName : -1;
    }
    // Gives up after maxFrames so that a condition that never comes true cannot hang the run. It
    // reports nothing itself, so callers check the condition again afterwards.
    static void RunUntil(const std::function<bool()>& done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame(50);
    }
    BusRecorder rec;
};

TEST_F(GroundParkingCarTest, ParksLetsItsVisitorOutWaitsAndBacksOutOnItsOwnSpaceOnly) {
    EntityGroundParkingCar* car = SendCar(0, 2);
    GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(0, 2);
    // Starting the follower also worked out the turning nodes and stored them in the unit; the
    // follower shares that list and does not copy it.
    EXPECT_TRUE(GP::IsExist(unit->inPathRac));
    EXPECT_EQ(car->followPath->ctrList.get(), unit->inPathRac.get());

    RunUntil([&] { return State(car) == CarState::StayParking; });
    ASSERT_EQ(State(car), CarState::StayParking);
    ExpectNear(car->position(), unit->inPath->back(), 0.05f);
    Drain();
    EXPECT_EQ(rec.Count(GameMessageDefine::ParkingCarInGroundParking), 1);
    ASSERT_EQ(rec.Count(GameMessageDefine::SpawnVisitorFromGroundParking), 1);
    // Index 1 is the second message recorded: the parking message comes first and the request for
    // a visitor after it.
    EXPECT_EQ(rec.seen[1].text,
              "SpawnVisitorFromGroundParking stage=GotoParking, funcType=103, groupID=0, idx=2");
    EXPECT_FALSE(car->anim->IsRunning());  // parked: the wheels stand still

    // Waiting stays waiting, whatever the other spaces do.
    for (int i = 0; i < 40; ++i)
        Frame(50);
    EXPECT_EQ(State(car), CarState::StayParking);
    // First the right group with another space, then the right space number in another group. Both
    // parts have to match before the car moves.
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 0, 3);
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 1, 2);
    Drain();
    EXPECT_EQ(State(car), CarState::StayParking);
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 0, 2);
    Drain();
    EXPECT_EQ(State(car), CarState::OutParkingSpace);  // in the same dispatch
    // Backing out uses the reversed drive-in path and its own turning nodes, both taken from the
    // unit.
    EXPECT_FALSE(car->followPath->isForward);
    EXPECT_EQ(car->followPath->pathPosList.get(), unit->inPathReverse.get());
    EXPECT_EQ(car->followPath->ctrList.get(), unit->inPathBackRac.get());
    EXPECT_TRUE(car->anim->IsRunning());

    // The leave message marks the switch from backing to driving off: by then the car faces
    // forward again and follows the exit path.
    RunUntil([&] { return rec.Count(GameMessageDefine::LetGroundParingCarLeave) == 1; });
    ASSERT_EQ(rec.Count(GameMessageDefine::LetGroundParingCarLeave), 1);
    EXPECT_EQ(rec.seen.back().text, "MessageGroundParkingSpace groupID=0, idx=2");
    EXPECT_TRUE(car->followPath->isForward);
    EXPECT_EQ(car->followPath->pathPosList.get(), unit->outPath.get());
    // The exit path begins 4 short of the space's road point along x, where the backing path ends.
    ExpectNear(unit->outPath->front(), GP::RoadPoint(0, 2) + engine::Vector3{-4, 0, 0});

    // Counted while the car is still driving, so that exactly one more entry afterwards shows it
    // was returned once.
    const int pooled = EntityGroundParkingCar::pool().GetCount();
    RunUntil([&] { return !car->isActive; });
    EXPECT_FALSE(car->isActive);
    EXPECT_EQ(EntityGroundParkingCar::pool().GetCount(), pooled + 1);
    EXPECT_EQ(car->position(), Const::Invisible_Postion);
}

TEST_F(GroundParkingCarTest, TheNextCarOfTheSpaceReusesEveryStoredPath) {
    EntityGroundParkingCar* car = SendCar(3, 1);
    RunUntil([&] { return State(car) == CarState::StayParking; });
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 3, 1);
    RunUntil([&] { return !car->isActive; });
    GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(3, 1);
    // Remembers bare addresses. After the second car has gone through the same stay, equal
    // addresses prove that no path was generated anew.
    const PathList* in = unit->inPath.get();
    const RacList* inRac = unit->inPathRac.get();
    const PathList* reverse = unit->inPathReverse.get();
    const RacList* backRac = unit->inPathBackRac.get();
    const PathList* out = unit->outPath.get();
    const RacList* outRac = unit->outPathRac.get();

    EntityGroundParkingCar* next = SendCar(3, 1);
    EXPECT_EQ(next, car);  // the pooled car, with its machine
    EXPECT_EQ(State(next), CarState::InParkingSpace);
    RunUntil([&] { return State(next) == CarState::StayParking; });
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 3, 1);
    RunUntil([&] { return !next->isActive; });
    // Still a single handler after the car was initialised twice; a second one would answer each
    // broadcast twice.
    EXPECT_EQ(next->followPath->HandlerCount(), 1u);
    EXPECT_EQ(unit->inPath.get(), in);
    EXPECT_EQ(unit->inPathRac.get(), inRac);
    EXPECT_EQ(unit->inPathReverse.get(), reverse);
    EXPECT_EQ(unit->inPathBackRac.get(), backRac);
    EXPECT_EQ(unit->outPath.get(), out);
    EXPECT_EQ(unit->outPathRac.get(), outRac);
}

TEST_F(GroundParkingCarTest, OnlyAnActiveCarParkedAndWaitingLeavesOnTheBroadcast) {
    EntityGroundParkingCar* car = SendCar(1, 0);
    // Two frames are enough to be on the way in and far too few to have arrived.
    Frame(50);
    Frame(50);
    ASSERT_EQ(State(car), CarState::InParkingSpace);
    // Still driving in: it has no visitor yet.
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 1, 0);
    Drain();
    EXPECT_EQ(State(car), CarState::InParkingSpace);
    RunUntil([&] { return State(car) == CarState::StayParking; });
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 1, 0);
    RunUntil([&] { return !car->isActive; });
    // The rest is about a pooled car, so there is no point in going on if it never got there.
    ASSERT_FALSE(car->isActive);

    // Pooled, it still listens, and must not wake up for its old space.
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave, 1, 0);
    Drain();
    EXPECT_EQ(car->followPath->fsm->GetCurrentState(), nullptr);
    EXPECT_FALSE(car->followPath->isRunning);
}

}  // namespace
