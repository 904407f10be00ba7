/*
 * Drives single visitors through the gate queue, the check-in and their ways out of the zoo, with
 * the test itself sending the answers a visitor waits for. The usual path is to spawn a visitor in
 * a chosen state, run frames until the recorder has seen its request, send the reply by hand,
 * drain the bus, and then check the visitor's state, path and sent messages. Draining comes before
 * the checks because messages are queued, not delivered at the send. Walks move in whole steps per
 * frame, so positions are compared with a tolerance tied to the frame length.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "framework/messages/AddVisitorToEntryQueueApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"
#include "framework/messages/AddVisitorToEntryQueueReply.h"
#include "framework/messages/BroadcastForwardOneStepInQueue.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetEntryGateDataReply.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/VisitorGetRandomLittleZooReply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/StateVisitorEntryQueue.h"
#include "game/entities/StateVisitorLeaveZooEntryQueueFull.h"
#include "game/entities/StateVisitorStayFirstPosInEntryQueue.h"
#include "game/modules/EntryGate.h"

namespace {

using engine::Vector3;
using entitytest::BusRecorder;
using entitytest::ExpectNear;
using G = GameMessageDefine;

// The recorder belongs to the fixture, so a test begins with nothing recorded. Loops inside one
// test must clear it themselves wherever an older message would end a wait too early or spoil a
// count.
class VisitorTest : public entitytest::EntityWorldTest {
  protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        // A played-through game: no tutorial hooks.
        GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide = false;
        // Listening starts before a visitor is spawned, so a request sent on its very first frame
        // is recorded too.
        for (int id : {int(G::AddVisitorToEntryQueuePlaceHolderApply), int(G::AddVisitorToEntryQueueApply),
                       int(G::GetEntryGateDataApply), int(G::EntryGateCheckInCDFinshedApply),
                       int(G::VisitorWhereLeaveFromApply), int(G::SpawnVisitorCarLeaveZoo),
                       int(G::BroadcastLetGroundParingCarLeave), int(G::DirectMinusOneUnderParkingNum),
                       int(G::VisitorGetRandomLittleZooApply)})
            rec.Listen(id);
    }
    // Tests the condition before each frame, so nothing runs if it already holds. The limit of
    // 4000 frames is 400 s of game time at the default 100 ms. The condition is evaluated once
    // more in the assertion and must therefore have no side effects. A failed assertion leaves
    // only this function: the calling test carries on.
    static void RunUntil(const std::function<bool()>& done, int ms = 100, int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            Frame(ms);
        ASSERT_TRUE(done());
    }
    // Walks a garage visitor to gate 0 and gives it place `index`; returns when it asked for it.
    EntityVisitor* ToTheQueue(int index) {
        EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_Car);
        // The wait ends at the first recorded request of this kind, whoever sent it, so the
        // recorder must hold none when this helper is called.
        RunUntil([&] { return rec.Count(G::AddVisitorToEntryQueuePlaceHolderApply) > 0; });
        AddVisitorToEntryQueuePlaceHolderReply::Send(true, v->entityID, "path_touristwalk_into1", 0);
        // The helper stops once the place is asked for and leaves the answer to the caller. That
        // lets a test put other messages, such as a step broadcast, ahead of the reply.
        RunUntil([&] { return rec.Count(G::AddVisitorToEntryQueueApply) > 0; });
        EXPECT_EQ(CurrentState(v), VisitorState::EntryQueue);
        ExpectNear(v->position(), {160, 0, -8.48f}, 0.6f);
        // The visitor stops up to one frame's walk from the path's end: 100 ms at speed 6 is 0.6
        // units. Queue places are laid out from where it really stands, so that spot is kept as
        // the origin for later checks.
        gateEnd = v->position();
        (void)index;
        return v;
    }
    // A removed visitor is marked inactive but can still be read; several tests look at its last
    // path after this turns true.
    static bool Removed(EntityVisitor* v) { return !v->isActive; }
    BusRecorder rec;
    Vector3 gateEnd;
};

// The place nearest the gate is 14 units from the start and place 2 is 12 units from it, so a
// visitor given place 2 has exactly two one-unit steps left before it is the head.
TEST_F(VisitorTest, QueuePlacesAreOneUnitApartBehindTheHeadOnTheZoosForward) {
    EntityVisitor* v = ToTheQueue(2);
    EXPECT_EQ(v->zooEntryID, 0);
    AddVisitorToEntryQueueReply::Send(v->entityID, 2);
    Drain();
    EXPECT_EQ(v->indexInZooEntryQueue, 2);
    // 6 + (8 places - 2) units along (-1, 0, 0).
    ExpectNear(v->followPath->pathPosList->back(), gateEnd + Vector3{-12, 0, 0});
    EXPECT_EQ(v->moveSpeed, 6.0f);
    EXPECT_FLOAT_EQ(v->followPath->speed, 8.0f);
    // The cast is unchecked. It holds because the visitor is still in the EntryQueue state, and
    // the pointer has to be taken before the visitor moves on to the check-in state.
    auto* queue = static_cast<StateVisitorEntryQueue*>(v->fsmMachine->GetCurrentState());

    // The head leaves twice while it still walks: it owes two steps and walks them one by one.
    BroadcastForwardOneStepInQueue::Send(G::BroadcastForwardOneStepInEntryGateQueue, 900, 0);
    BroadcastForwardOneStepInQueue::Send(G::BroadcastForwardOneStepInEntryGateQueue, 901, 0);
    // Only the first two broadcasts may count: this one names gate 5 while the visitor queues at
    // gate 0, and the next carries the visitor's own id. Counting either would give 3 or 4 owed
    // steps instead of 2.
    BroadcastForwardOneStepInQueue::Send(G::BroadcastForwardOneStepInEntryGateQueue, 902, 5);  // another gate
    BroadcastForwardOneStepInQueue::Send(G::BroadcastForwardOneStepInEntryGateQueue, v->entityID,
                                         0);  // itself
    Drain();
    EXPECT_EQ(v->numOfZooEntryQueueForwardOne, 2);
    // 25 ms ticks: 0.2 units a step at queue speed, so every walk ends within 0.2 of its place.
    RunUntil([&] { return queue->isArrivedOrgPosOfQueue; }, 25);
    ExpectNear(v->position(), gateEnd + Vector3{-12, 0, 0}, 0.21f);
    // The two counters are compared as a sum, so the check does not depend on how the steps are
    // split between them in the frame where the walk ended.
    EXPECT_EQ(queue->stepOfToFirstPos + v->numOfZooEntryQueueForwardOne, 2);
    RunUntil([&] { return CurrentState(v) == VisitorState::StayFirstPosInEntryQueue; }, 25);
    // Three walks lie behind this position, one to the place and two single steps. Each may end
    // 0.2 short, which adds up to 0.6, plus a small margin.
    ExpectNear(v->position(), gateEnd + Vector3{-14, 0, 0}, 0.61f);
    EXPECT_EQ(v->numOfZooEntryQueueForwardOne, 0);
}

TEST_F(VisitorTest, AStepBroadcastBeforeTheQueueAnswerIsAlreadyInThePlace) {
    EntityVisitor* v = ToTheQueue(0);
    // The gate handled the head's check-out before this visitor's request: the step comes first,
    // and the place it then gets already counts it.
    BroadcastForwardOneStepInQueue::Send(G::BroadcastForwardOneStepInEntryGateQueue, 900, 0);
    AddVisitorToEntryQueueReply::Send(v->entityID, 0);
    Drain();
    EXPECT_EQ(v->numOfZooEntryQueueForwardOne, 0);
    RunUntil([&] { return CurrentState(v) == VisitorState::StayFirstPosInEntryQueue; }, 25);
    ExpectNear(v->position(), gateEnd + Vector3{-14, 0, 0}, 0.21f);
}

TEST_F(VisitorTest, FullQueuesStillNameTheGateBeforeTheVisitorTurnsBack) {
    EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_Car);
    RunUntil([&] { return rec.Count(G::AddVisitorToEntryQueuePlaceHolderApply) > 0; });
    // A refusal carries a gate number as well, and the visitor must store it before it changes
    // state. Nothing else in this test sets 7, so finding it proves that it came from this reply.
    AddVisitorToEntryQueuePlaceHolderReply::Send(false, v->entityID, "", 7);
    Frame(100);
    EXPECT_EQ(v->zooEntryID, 7);
    EXPECT_EQ(CurrentState(v), VisitorState::LeaveZooEntryQueueFull);
}

// The boost is in seconds and the gate's time in milliseconds. 1.5 becomes 1500 and beats 3000;
// 4.0 would be 4000 and loses. -1 is smaller than both but does not count as a boost, so the
// gate's 3000 stays.
TEST_F(VisitorTest, TheCheckInTimeIsTheGatesUnlessABoostIsShorter) {
    GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData.entryGatesVector = {{160, 0, -8}};
    struct Case {
        float boost;
        int expected;
    };
    for (const Case& c : {Case{1.5f, 1500}, Case{-1.0f, 3000}, Case{4.0f, 3000}}) {
        SCOPED_TRACE(c.boost);
        GlobalDataManager::GetInstance()->playerData->playerZoo.buffEntryGateCDVal = c.boost;
        EntityVisitor* v =
            SpawnVisitor(EntityFuncType::Visitor_From_Car, VisitorState::StayFirstPosInEntryQueue);
        v->zooEntryID = 0;
        v->set_position({146, 0, -8.48f});  // at the head of gate 0's queue
        // The reply carries the gate's address, so the gate has to outlive the handling of the
        // message. Declared here, it lasts until the end of the loop pass.
        EntryGate gate(0, 1, 3000, "path_touristwalk_into1", 8);
        Frame(40);  // enters state 3 and asks for the gate
        // Without this, the finished request left by the previous case would end the wait below at
        // once, while the new countdown is still running.
        rec.seen.clear();
        GetEntryGateDataReply::Send(v->entityID, &gate);
        Drain();
        auto* checkIn = static_cast<StateVisitorStayFirstPosInEntryQueue*>(v->fsmMachine->GetCurrentState());
        ASSERT_TRUE(checkIn->checkInCD);
        EXPECT_EQ(checkIn->checkInCD->org, c.expected);
        ASSERT_TRUE(checkIn->image_VisitCD);
        // 40 ms ticks redraw the progress every third tick.
        std::vector<float> fills;
        for (int i = 0; i < 6; ++i) {
            // The entities are ticked directly so that exactly 40 ms pass between two readings.
            // The third tick shows 120 ms, a fill of 0.08 for 1500 and 0.04 for 3000, and the
            // sixth shows twice that.
            EntityManager::GetInstance()->Tick(40);
            fills.push_back(checkIn->image_VisitCD->fillAmount());
        }
        EXPECT_EQ(fills[0], 0.0f);
        EXPECT_EQ(fills[1], 0.0f);
        EXPECT_NEAR(fills[2], 120.0f / static_cast<float>(c.expected), 1e-4f);
        EXPECT_EQ(fills[3], fills[2]);
        EXPECT_EQ(fills[4], fills[2]);
        EXPECT_NEAR(fills[5], 240.0f / static_cast<float>(c.expected), 1e-4f);

        // An arrival before the end is ignored; after it, into the zoo and on to state 4.
        RunUntil([&] { return rec.Count(G::EntryGateCheckInCDFinshedApply) > 0; });
        EntryGateCheckInCDFinshedReply::Send(v->entityID);
        RunUntil([&] { return CurrentState(v) == VisitorState::ChoseLittleZoo; });
        EXPECT_EQ(v->stayBuildingID, 1000);
        ExpectNear(v->position(), {126.24f, 0, -6.48f}, 0.6f);
        // The finished visitor is taken out before the next case spawns its own, so the two do not
        // act in the world together.
        EntityManager::GetInstance()->RemoveFromEntityMovables(v);
        Frame(10);
    }
}

// The way out depends on the state that came before ChoseLittleZoo. Both cases use the same
// visitor type, building and refusal, so that earlier state is the only difference between them.
TEST_F(VisitorTest, NoEnclosureStraightFromTheGateLeavesByTheEntryAfterAVisitByTheLongWay) {
    struct Case {
        int previous;
        int expected;
    };
    for (const Case& c : {Case{VisitorState::StayFirstPosInEntryQueue, VisitorState::LeaveFromZooEntry},
                          Case{VisitorState::EnterLittleZooApply, VisitorState::LeaveNonLittleZoo}}) {
        EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_Car, c.previous);
        // Both states are entered by hand, without running the visitor's walk, so that the
        // machine's history holds c.previous when ChoseLittleZoo begins.
        v->fsmMachine->GotoState(c.previous);
        v->fsmMachine->GotoState(VisitorState::ChoseLittleZoo);
        v->stayBuildingID = 1000;
        VisitorGetRandomLittleZooReply::Send(v->entityID, false, 0, 0, false, {});
        Drain();
        // The drained reply alone is not relied on to change the state; the machine gets a tick to
        // act on it. The previous state checked next proves that the change started from
        // ChoseLittleZoo and took one transition.
        v->fsmMachine->Tick(10);
        EXPECT_EQ(v->fsmMachine->preStateName, VisitorState::ChoseLittleZoo);
        EXPECT_EQ(CurrentState(v), c.expected);
        EntityManager::GetInstance()->RemoveFromEntityMovables(v);
        Frame(10);
    }
}

// --- leaving ----------------------------------------------------------------------------------------

TEST_F(VisitorTest, AGarageVisitorAtFullQueuesWalksBackAndSendsForItsCar) {
    EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_Car, VisitorState::LeaveZooEntryQueueFull);
    v->set_position({172, 0, -6.48f});
    Frame(100);
    Drain();
    // The garage count is lowered as soon as the visitor turns back, while the car is requested
    // only once the walk is over. A garage visitor knows where its car is, so the car park is not
    // asked at all.
    EXPECT_EQ(rec.Count(G::DirectMinusOneUnderParkingNum), 1);
    EXPECT_EQ(v->moveSpeed, 6.0f);
    auto* state = static_cast<StateVisitorLeaveZooEntryQueueFull*>(v->fsmMachine->GetCurrentState());
    ASSERT_TRUE(state->expGo);
    // The bubble is held separately because the test goes on using it after the visitor has left
    // and given it up.
    engine::Ref<engine::GameObject> bubble = state->expGo;
    RunUntil([&] { return Removed(v); });
    Drain();
    EXPECT_EQ(rec.Count(G::SpawnVisitorCarLeaveZoo), 1);
    EXPECT_EQ(rec.Count(G::VisitorWhereLeaveFromApply), 0);
    ExpectNear(v->followPath->pathPosList->back(), {193.88f, 0, -53.5f});
    // The bubble went back to its pool and its pulse no longer writes into it.
    EXPECT_FALSE(state->expTween.IsActive());
    // The scale 3 serves as a marker. The ten steps last one second, longer than three pulses of
    // 0.3 s, so a pulse that was still running would have overwritten it.
    bubble->transform()->set_localScale({3, 3, 3});
    for (int i = 0; i < 10; ++i)
        engine::Engine::Get().Step(0.1);
    EXPECT_EQ(bubble->transform()->localScale(), Vector3(3, 3, 3));
}

TEST_F(VisitorTest, TheAngryBubblePulsesSixteenTimesAboveTheVisitorThenShrinksAway) {
    EntityVisitor* v =
        SpawnVisitor(EntityFuncType::Visitor_From_GroundParking, VisitorState::LeaveZooEntryQueueFull, 0, 1);
    v->set_position({172, 0, -6.48f});
    Frame(100);
    auto* state = static_cast<StateVisitorLeaveZooEntryQueueFull*>(v->fsmMachine->GetCurrentState());
    ASSERT_TRUE(state->expGo);
    EXPECT_EQ(state->expTrans->position().y, 7.0f);
    EXPECT_EQ(state->expTrans->position().x, 172.0f);
    float biggest = 0;
    // 47 steps reach 4.7 s, inside the sixteenth pulse, which runs from 4.5 to 4.8 s. The size is
    // sampled only three times per pulse, so the checks below use lower bounds and not an exact
    // peak.
    for (int i = 0; i < 47; ++i) {
        engine::Engine::Get().Step(0.1);
        biggest = std::max(biggest, state->expTrans->localScale().x);
    }
    EXPECT_GT(biggest, 9.5f);
    EXPECT_GT(state->expTrans->localScale().x, 7.9f);  // still pulsing at 4.7 s
    // Three more steps lead to 5.0 s, past the end at 4.8 s, where the scale must be exactly zero.
    for (int i = 0; i < 3; ++i)
        engine::Engine::Get().Step(0.1);
    EXPECT_EQ(state->expTrans->localScale(), Vector3(0, 0, 0));  // 16 × 0.3 s = 4.8 s
}

// The visitor is spawned for space (0, 1), but the reply decides. The second case sends it to (2,
// 3), and the third turns it into a garage visitor of type 101 with its group reset to -1.
TEST_F(VisitorTest, AGroundVisitorAtFullQueuesWaitsForTheCarParkThenWalksToItsCar) {
    struct Case {
        bool isFromGround;
        int group, idx;
        int expectedType;
        int expectedMessage;
    };
    const std::vector<Case> cases = {
        {true, 0, 1, 103, G::BroadcastLetGroundParingCarLeave},
        {true, 2, 3, 103, G::BroadcastLetGroundParingCarLeave},
        {false, 0, 0, 101, G::SpawnVisitorCarLeaveZoo},
    };
    for (const Case& c : cases) {
        // The trace number encodes the case: 101 for ground space (0, 1), 123 for ground space (2,
        // 3), and 0 for the garage.
        SCOPED_TRACE(c.group * 10 + c.idx + (c.isFromGround ? 100 : 0));
        rec.seen.clear();
        EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_GroundParking,
                                        VisitorState::LeaveZooEntryQueueFull, 0, 1);
        const Vector3 observe = GroundParingSpacePathManager::GenObservePath(0, 1)->back();
        v->set_position(observe);
        Frame(100);
        Drain();
        ASSERT_EQ(rec.Count(G::VisitorWhereLeaveFromApply), 1);
        EXPECT_FALSE(v->followPath->isRunning);  // waits for the answer
        VisitorWhereLeaveFromReply::Send(v->entityID, c.isFromGround, c.group, c.idx);
        Drain();
        EXPECT_EQ(v->entityFuncType, c.expectedType);
        if (c.isFromGround) {
            EXPECT_EQ(v->groundParkingGroupID, c.group);
            ExpectNear(v->followPath->pathPosList->back(),
                       GroundParingSpacePathManager::RoadPoint(c.group, c.idx));
        } else {
            EXPECT_EQ(v->groundParkingGroupID, -1);
            // The way to the garage must begin where the visitor stands, or it would jump when the
            // new path starts.
            ExpectNear(v->followPath->pathPosList->front(), observe);
            ExpectNear(v->followPath->pathPosList->back(), {193.88f, 0, -53.5f});
        }
        RunUntil([&] { return Removed(v); });
        // The message about the car may still be queued when the visitor is removed, so the bus is
        // drained before counting. The check of the last recorded text relies on that message
        // being the latest.
        Drain();
        EXPECT_EQ(rec.Count(c.expectedMessage), 1);
        if (c.isFromGround) {
            EXPECT_EQ(rec.seen.back().text, "MessageGroundParkingSpace groupID=" + std::to_string(c.group) +
                                                ", idx=" + std::to_string(c.idx));
        }
    }
}

// The reply overrules the visitor's own type: a 101 is sent to a ground space and a 103 to the
// garage. Type 102 leaves by ship and must not ask, so no reply is prepared for it.
TEST_F(VisitorTest, LeavingFromAnEnclosureTheCarParkDecidesTheWayOut) {
    struct Case {
        const char* name;
        int type;
        int stay;
        int reply;  // -1 none expected, 0 garage, 1 ground space (2, 4)
        Vector3 end;
        int message;
    };
    const std::vector<Case> cases = {
        {"garage from 1005", 101, 1005, 0, {193.88f, 0, -53.5f}, G::SpawnVisitorCarLeaveZoo},
        {"ground from 1005", 101, 1005, 1, GroundParingSpacePathManager::RoadPoint(2, 4),
         G::BroadcastLetGroundParingCarLeave},
        {"garage straight from the gate", 103, 1000, 0, {193.88f, 0, -53.5f}, G::SpawnVisitorCarLeaveZoo},
        {"ship from 1005", 102, 1005, -1, {195.4f, 0, 112}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rec.seen.clear();
        EntityVisitor* v = SpawnVisitor(static_cast<EntityFuncType>(c.type), VisitorState::LeaveNonLittleZoo);
        v->stayBuildingID = c.stay;
        v->set_position(c.stay == 1005 ? Vector3{20, 0, 75} : Vector3{126.24f, 0, -6.48f});
        if (c.reply >= 0) {
            RunUntil([&] { return rec.Count(G::VisitorWhereLeaveFromApply) > 0; });
            // It asks at the end of the walk to the entry square.
            ExpectNear(v->position(), c.stay == 1005 ? Vector3{100, 0, -14} : Vector3{100, 0, -14}, 0.6f);
            // Space (2, 4) is sent in the garage cases too. Their expected end point shows that
            // the numbers are ignored when the reply says garage.
            VisitorWhereLeaveFromReply::Send(v->entityID, c.reply == 1, 2, 4);
        }
        RunUntil([&] { return Removed(v); });
        Drain();
        ExpectNear(v->followPath->pathPosList->back(), c.end, 1e-3f);
        if (c.message >= 0) {
            EXPECT_EQ(rec.Count(c.message), 1);
        }
        EXPECT_EQ(rec.Count(G::VisitorWhereLeaveFromApply), c.reply >= 0 ? 1 : 0);
        // Adding up both kinds of car message catches a visitor that sends for a car of the wrong
        // kind on top of the right one, and a ship visitor that sends for one at all.
        EXPECT_EQ(rec.Count(G::SpawnVisitorCarLeaveZoo) + rec.Count(G::BroadcastLetGroundParingCarLeave),
                  c.message >= 0 ? 1 : 0);
    }
}

// The way back is stored in the record of the space. The first visitor causes it to be made, and
// the second has to get the very same object, which is why addresses are compared and not points.
TEST_F(VisitorTest, TheWalkBackToAGroundSpaceIsMadeOnceForTheSpace) {
    GroundParingSpacePathUnit* unit = GroundParingSpacePathManager::GetInstance()->GetPathUnit(5, 0);
    const PathList* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        EntityVisitor* v =
            SpawnVisitor(EntityFuncType::Visitor_From_GroundParking, VisitorState::GotoGroundParking, 5, 0);
        v->set_position({100, 0, -14});
        RunUntil([&] { return Removed(v); });
        ASSERT_TRUE(GroundParingSpacePathManager::IsExist(unit->visitorBackPath));
        if (round == 0) first = unit->visitorBackPath.get();
        EXPECT_EQ(unit->visitorBackPath.get(), first);
    }
    Drain();
    // The recorder is not cleared between the rounds, so this counts one departing car for each of
    // the two visitors.
    EXPECT_EQ(rec.Count(G::BroadcastLetGroundParingCarLeave), 2);
}

TEST_F(VisitorTest, AShuttleRiderWalksOutFromTheShuttleStop) {
    struct Case {
        int type;
        Vector3 start, end;
        int carRequests;
    };
    for (const Case& c :
         {Case{101, {176, 0, -76}, {193.88f, 0, -53.5f}, 1}, Case{102, {100, 0, -14}, {195.4f, 0, 112}, 0}}) {
        SCOPED_TRACE(c.type);
        rec.seen.clear();
        EntityVisitor* v = SpawnVisitor(static_cast<EntityFuncType>(c.type), VisitorState::GotoParking);
        // One frame lets the visitor enter the state and lay its path, so the start can be checked
        // before it has walked the whole way.
        Frame(100);
        ExpectNear(v->followPath->pathPosList->front(), c.start);
        RunUntil([&] { return Removed(v); });
        Drain();
        ExpectNear(v->followPath->pathPosList->back(), c.end);
        EXPECT_EQ(rec.Count(G::SpawnVisitorCarLeaveZoo), c.carRequests);
    }
}

}  // namespace
