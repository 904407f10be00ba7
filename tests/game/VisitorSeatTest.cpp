/*
 * Follows a visitor through a stay on a seat of enclosure 1001, with the tests themselves sending
 * the replies that the visitor waits for. Seated() puts the visitor into the StayVisitSeat state,
 * Drain() delivers the queued messages, and a LittleZooDataReply then supplies the visit time.
 * Frame() lets that time pass until the state announces the end, and a VisitorVisitCDFinshedReply
 * sends the visitor on to ChoseLittleZoo. The order matters: the countdown exists only once the
 * data reply has been delivered. The tutorial flag in the shared player data switches the
 * countdown widget and guide steps under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/scene/Animation.h"
#include "framework/Const.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/LittleZooDataReply.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/FakeZooGuide.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/StateVisitorStayVisitSeat.h"
#include "game/modules/LittleZoo.h"

namespace {

using entitytest::BusRecorder;
using G = GameMessageDefine;

class VisitorSeatTest : public entitytest::EntityWorldTest {
  protected:
    void SetUp() override {
        EntityWorldTest::SetUp();
        // The normal game is the default here; the two tutorial tests turn the flag on after this
        // has run.
        GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide = false;
        rec.Listen(G::LittleZooData);
        rec.Listen(G::VisitorVisitCDFinshed);
    }
    // A visitor seated on seat 0 of enclosure 1001, in the visit state.
    EntityVisitor* Seated() {
        EntityVisitor* v = SpawnVisitor(EntityFuncType::Visitor_From_Car, VisitorState::GotoZooEntry);
        // Adds the state only when the spawned visitor's machine lacks it, so the helper works for
        // either setup.
        if (v->fsmMachine->GetState(VisitorState::StayVisitSeat) == nullptr)
            v->fsmMachine->AddState(std::make_unique<StateVisitorStayVisitSeat>(VisitorState::StayVisitSeat,
                                                                                v->fsmMachine.get()));
        const engine::Vector3 seat =
            LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(1001)->visitPosList[0];
        // Position, enclosure and seat index are set before GotoState, so the state finds them in
        // place when it is entered.
        v->set_position(seat);
        v->stayBuildingID = 1001;
        v->indexInVisitQueue = 0;
        v->fsmMachine->GotoState(VisitorState::StayVisitSeat);
        return v;
    }
    BusRecorder rec;
};

TEST_F(VisitorSeatTest, TheVisitTimeIsTheEnclosuresUnlessABoostIsShorterAndShortVisitsStandIdle) {
    struct Case {
        int visitMS;
        float boost;
        int expected;
        bool action;
    };
    // The boost is in seconds and the visit in milliseconds: 0.5 shortens 3000 to 500, 9.0 would
    // be 9000 and leaves 2000 alone, and -1 means no boost. The idle rule goes by the resulting
    // time, so the boosted 3000 visit stands idle as well.
    const std::vector<Case> cases = {{1500, -1.0f, 1500, false},
                                     {3000, 0.5f, 500, false},
                                     {3000, -1.0f, 3000, true},
                                     {2000, 9.0f, 2000, true}};
    LittleZoo zoo(1001, LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(1001), 0, 20);
    for (const Case& c : cases) {
        // Gives each case its own number in the trace, such as 30500 for the boosted one.
        SCOPED_TRACE(c.visitMS * 10 + c.expected);
        GlobalDataManager::GetInstance()->playerData->playerZoo.buffVisitCDVal = c.boost;
        zoo.visitCDValue = c.visitMS;
        EntityVisitor* v = Seated();
        Drain();
        // Sitting down asks for the enclosure's data exactly once.
        ASSERT_EQ(rec.Count(G::LittleZooData), 1);
        rec.seen.clear();
        LittleZooDataReply::Send(v->entityID, &zoo);
        Drain();
        auto* seat = static_cast<StateVisitorStayVisitSeat*>(v->fsmMachine->GetCurrentState());
        ASSERT_TRUE(seat->visitCD);
        EXPECT_EQ(seat->visitCD->org, c.expected);
        EXPECT_TRUE(seat->isRevCDVal);
        if (!c.action) {
            EXPECT_EQ(v->anim->lastAnimName, "idle");
            EXPECT_EQ(seat->effID, -1);
        } else {
            // Which seated action plays isn't pinned down here, only that the walk has ended.
            EXPECT_NE(v->anim->lastAnimName, "walk");
        }
        // One frame more than the visit needs: 500 ms takes 6 frames, or 600 ms. The count of one
        // below thus also shows that the end isn't announced again in the extra frame.
        for (int i = 0; i < c.expected / 100 + 1; ++i)
            Frame(100);
        Drain();
        EXPECT_EQ(rec.Count(G::VisitorVisitCDFinshed), 1);
        EXPECT_FALSE(seat->effGo);
        VisitorVisitCDFinshedReply::Send(v->entityID, 0, 1001);
        Frame(100);
        EXPECT_EQ(CurrentState(v), VisitorState::ChoseLittleZoo);
        // Taken out before the next case so that this visitor's messages don't enter its counts.
        EntityManager::GetInstance()->RemoveFromEntityMovables(v);
        Frame(10);
        rec.seen.clear();
    }
}

// In the tutorial the countdown widget is fetched on the visit's first tick; a second visit gets its
// own widget at its own seat instead of the one moved away at the end of the first.
TEST_F(VisitorSeatTest, InTheTutorialEachVisitDrawsItsCountdownAtItsOwnSeat) {
    GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide = true;
    LittleZoo zoo(1001, LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(1001), 0, 20);
    zoo.visitCDValue = 1000;
    EntityVisitor* v = Seated();
    for (int seatIndex : {0, 1}) {
        SCOPED_TRACE(seatIndex);
        // The second round reuses the same visitor and state object, which is what could carry the
        // first widget over.
        if (seatIndex > 0) {
            VisitorVisitCDFinshedReply::Send(v->entityID, 0, 1001);
            Frame(100);
            ASSERT_EQ(CurrentState(v), VisitorState::ChoseLittleZoo);
            v->set_position(
                LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(1001)->visitPosList[1]);
            v->indexInVisitQueue = 1;
            v->fsmMachine->GotoState(VisitorState::StayVisitSeat);
        }
        Drain();
        LittleZooDataReply::Send(v->entityID, &zoo);
        Drain();
        auto* seat = static_cast<StateVisitorStayVisitSeat*>(v->fsmMachine->GetCurrentState());
        EXPECT_FALSE(seat->visitCDSceneObject) << "not before the first tick";
        Frame(100);
        ASSERT_TRUE(seat->visitCDSceneObject);
        EXPECT_NE(seat->visitCDSceneObject->transform()->position(), Const::Invisible_Postion) << "shown";
        // With the tick above this makes 1200 ms, past the 1000 ms visit.
        for (int i = 0; i < 11; ++i)
            Frame(100);
        Drain();
        // The widget is hidden by being moved away, so the object still exists and its position is
        // what tells.
        EXPECT_EQ(seat->visitCDSceneObject->transform()->position(), Const::Invisible_Postion)
            << "gone at the end";
    }
}

TEST_F(VisitorSeatTest, SittingDownBringsTheTutorialsSeatStep) {
    GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide = true;
    FakeZooGuide guide;
    struct Case {
        int step;
        int after;
        int clicks;
        int shows;
    };
    // Sitting down at step 16 clicks and moves the guide to 17, at 17 it only shows the step, and
    // at 15 it does nothing. No data reply is sent, so this depends on sitting alone.
    for (const Case c : {Case{16, 17, 1, 0}, Case{17, 17, 0, 1}, Case{15, 15, 0, 0}}) {
        SCOPED_TRACE(c.step);
        guide.step = c.step;
        // One guide serves all cases, so its counters start again each time.
        guide.clicks = guide.shows = 0;
        EntityVisitor* v = Seated();
        Frame(10);
        EXPECT_EQ(guide.step, c.after);
        EXPECT_EQ(guide.clicks, c.clicks);
        EXPECT_EQ(guide.shows, c.shows);
        EntityManager::GetInstance()->RemoveFromEntityMovables(v);
        Frame(10);
    }
}

}  // namespace
