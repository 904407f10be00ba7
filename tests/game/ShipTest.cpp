/*
 * Runs ships through whole trips on simulated time: out to the quay, one visitor let off per
 * interval, a wait, then the sail back into the pool. Frame moves time on and Drain delivers the
 * messages queued meanwhile, so the tests call both before they count SpawnVisitorFromCar messages
 * in the recorder. Progress is read from the ship's state machine and from fields of its Goto
 * state, which does the unloading.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EntityTestSupport.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShip.h"
#include "game/entities/ShipState.h"
#include "game/entities/StateShipGoback.h"
#include "game/entities/StateShipGoto.h"

namespace {

using entitytest::BusRecorder;
using entitytest::ExpectNear;

class ShipTest : public entitytest::EntityWorldTest {
  protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        rec.Listen(GameMessageDefine::SpawnVisitorFromCar);
    }
    static int State(EntityShip* ship) {
        FSMState* s = ship->fsmMachine->GetCurrentState();
        return s != nullptr ? s->stateName : -1;
    }
    // Frames of `ms` until the ship has reached the quay (its arrival was delivered).
    static void SailIn(EntityShip* ship, int ms = 100) {
        // Each frame is followed by Drain before the flag is read, and no time passes after
        // arrival, so callers can count unloading ticks from 1.
        for (int i = 0; i < 1000; ++i) {
            Frame(ms);
            Drain();
            auto* goTo = static_cast<StateShipGoto*>(ship->fsmMachine->GetState(ShipState::Goto));
            if (goTo->isArrivedZoo) return;
        }
        FAIL() << "the ship never arrived";
    }
    BusRecorder rec;
};

TEST_F(ShipTest, ThreeVisitorsGetOffEvery400MillisecondsThenTheShipWaitsAndSailsBack) {
    EntityShip* ship = EntityShip::GetoffVisitor(3);
    EXPECT_EQ(ship->entityFuncType, static_cast<int>(EntityFuncType::Ship));
    EXPECT_EQ(ship->entityResType, 8001);
    EXPECT_EQ(ship->moveSpeed, 20.0f);
    EXPECT_EQ(ship->visitorGetOffInterval, 400);
    ExpectNear(ship->position(), {305.2f, 0, 113.6f});
    SailIn(ship);
    ExpectNear(ship->position(), {195.4f, 0, 112}, 2.0f);  // within the last step
    rec.seen.clear();

    // 100 ms ticks: visitors at the ticks where 400, 800 and 1200 ms have gathered.
    std::vector<int> sentAt;
    for (int tick = 1; tick <= 12; ++tick) {
        Frame(100);
        Drain();
        // Adds the tick once per new message, so two visitors in one tick would show as a repeated
        // number.
        while (static_cast<int>(sentAt.size()) < rec.Count(GameMessageDefine::SpawnVisitorFromCar))
            sentAt.push_back(tick);
        EXPECT_EQ(State(ship), tick < 12 ? ShipState::Goto : ShipState::Goback) << tick;
    }
    EXPECT_EQ(sentAt, (std::vector<int>{4, 8, 12}));
    EXPECT_EQ(rec.seen.back().text, "SpawnVisitorFromCar stage=GotoZoo, funcType=102");

    // 5000 ms at the quay, then the return sail on the reversed lane.
    for (int tick = 0; tick < 49; ++tick)
        Frame(100);
    // 49 frames make 4900 ms, still short of 5000; the next frame completes the wait and starts
    // the path.
    EXPECT_FALSE(ship->followPath->isRunning);
    Frame(100);
    EXPECT_TRUE(ship->followPath->isRunning);
    ExpectNear(ship->followPath->pathPosList->back(), {305.2f, 0, 113.6f});

    const int pooled = EntityShip::pool().GetCount();
    for (int i = 0; i < 1000 && ship->isActive; ++i)
        Frame(100);
    EXPECT_FALSE(ship->isActive);
    EXPECT_EQ(EntityShip::pool().GetCount(), pooled + 1);
    EXPECT_EQ(rec.Count(GameMessageDefine::SpawnVisitorFromCar), 3);
}

TEST_F(ShipTest, ALongTickLetsOneVisitorOffAndKeepsTheRestOfTheTime) {
    EntityShip* ship = EntityShip::GetoffVisitor(3);
    SailIn(ship);
    rec.seen.clear();
    auto* goTo = static_cast<StateShipGoto*>(ship->fsmMachine->GetState(ShipState::Goto));
    // 1000 ms pays for one visitor and leaves 1000 - 400 = 600. The 10 ms frame then makes 610,
    // enough for the second, and leaves 210.
    Frame(1000);
    Drain();
    EXPECT_EQ(rec.Count(GameMessageDefine::SpawnVisitorFromCar), 1);
    EXPECT_EQ(goTo->getOffAccumulativeTime, 600);
    Frame(10);
    Drain();
    EXPECT_EQ(rec.Count(GameMessageDefine::SpawnVisitorFromCar), 2);
    EXPECT_EQ(goTo->getOffAccumulativeTime, 210);
}

TEST_F(ShipTest, TwoShipsAtSeaUnloadIndependently) {
    EntityShip* first = EntityShip::GetoffVisitor(1);
    for (int i = 0; i < 10; ++i)
        Frame(100);
    EntityShip* second = EntityShip::GetoffVisitor(2);
    EXPECT_NE(first, second);
    EXPECT_NE(first->entityID, second->entityID);
    SailIn(second);
    Drain();
    // Another 1000 ms covers the second ship's 2 * 400 = 800 ms of unloading and stays inside the
    // 5000 ms wait, so both ships are still in Goback. The recorder is not cleared in this test
    // because the first ship unloads while the second is sailing in.
    for (int i = 0; i < 10; ++i)
        Frame(100);
    Drain();
    EXPECT_EQ(rec.Count(GameMessageDefine::SpawnVisitorFromCar), 3);
    EXPECT_EQ(State(first), ShipState::Goback);
    EXPECT_EQ(State(second), ShipState::Goback);
}

}  // namespace
