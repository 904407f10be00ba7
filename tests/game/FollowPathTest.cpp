/*
 * Drives the two path movers by hand, tick by tick, and checks position, facing and arrival after
 * chosen steps. A test builds a point list, hands it to a mover through Init with a start index
 * and a speed in units per second, calls Run and then ticks in 100 ms slices. Arrival goes out
 * over the message bus, so a recorder has to listen beforehand and the queue has to be drained
 * before messages are counted. The first half covers the plain mover, which goes from point to
 * point; the second covers the mover that replaces each inner point by a quarter circle of radius
 * 3.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/core/Vector3.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/MessageArrivedEx.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/FollowPath.h"
#include "game/entities/FollowPathRightAngles.h"
#include "game/messages/MessageArrived.h"

namespace {

using engine::Vector3;
using entitytest::BusRecorder;
using entitytest::ExpectNear;

// The list is shared rather than copied per mover, so a test that keeps the pointer sees changes a
// mover makes to the points.
PathListPtr Path(std::vector<Vector3> points) {
    return std::make_shared<PathList>(std::move(points));
}

// Heading in degrees from the forward vector, with x as the first argument: 0 looks along +z and
// 90 along +x, so a clockwise turn seen from above raises it.
float Yaw(EntityMovable* e) {
    Vector3 f = e->forward();
    return std::atan2(f.x, f.z) * 180.0f / 3.14159265f;
}

class FollowPathTest : public entitytest::EntityWorldTest {};

TEST_F(FollowPathTest, WalksSixTenthsPerHundredMillisecondsAndArrivesOncePassed) {
    // At 6 units a second a 100 ms tick covers 0.6. Five steps reach 3.0, already beyond the end
    // at 2.9, yet arrival is noticed only by the tick after that.
    EntityMovable* v = MakeEntity({0, 0, 0});
    BusRecorder rec;
    rec.Listen(VelmoraBuildinMessage::Arrived);
    FollowPath mover;
    // The end point is not a whole number of steps away: the passed test ends the walk.
    mover.Init(v, Path({{0, 0, 0}, {0, 0, 2.9f}}), {0, 0, 0}, 0, 6.0f, false);
    mover.Run();

    // The entity stands on its first target, so this whole tick goes into switching to the next
    // point and no distance is covered.
    mover.Tick(100);  // at point 0 already: turns to point 1
    EXPECT_EQ(mover.nextPosIdx, 1);
    ExpectNear(v->position(), {0, 0, 0});
    for (int step = 1; step <= 5; ++step) {
        mover.Tick(100);
        ExpectNear(v->position(), {0, 0, 0.6f * static_cast<float>(step)});
        EXPECT_NEAR(mover.tickSpeed, 0.6f, 1e-6f);
    }
    EXPECT_FALSE(mover.isArrivedEnd);
    // The end point now lies behind, so this tick reports the arrival and stops the mover without
    // moving the entity.
    mover.Tick(100);
    EXPECT_TRUE(mover.isArrivedEnd);
    EXPECT_FALSE(mover.isRunning);
    ExpectNear(v->position(), {0, 0, 3.0f});  // the step is never shortened

    mover.Tick(100);  // stopped: nothing more
    // Sent messages wait in the queue; without the drain the count would still be 0. The extra
    // tick above shows that a stopped mover does not report twice.
    Drain();
    ASSERT_EQ(rec.Count(VelmoraBuildinMessage::Arrived), 1);
    // The text holds the mover's own address, so it has to be built at run time. The index stays
    // on the last point, 1 of 2 points, after arrival.
    EXPECT_EQ(rec.seen[0].text, "MessageArrived followPath=" + fmt::format("{}", fmt::ptr(&mover)) +
                                    ", isArrivedEnd=true, nextPosIdx=1, points=2");
}

TEST_F(FollowPathTest, FacesEachPointAsItSetsOffTowardsIt) {
    EntityMovable* v = MakeEntity({0, 0, 0});
    FollowPath mover;
    // At 10 units a second each tick covers one unit, so the entity lands exactly on the corner
    // point.
    mover.Init(v, Path({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}), {0, 0, 0}, 0, 10.0f, false);
    mover.Run();
    mover.Tick(100);
    EXPECT_NEAR(Yaw(v), 0.0f, 1e-3f);
    mover.Tick(100);  // reaches (0, 0, 1)
    mover.Tick(100);  // arrival: looks at (1, 0, 1)
    EXPECT_EQ(mover.nextPosIdx, 2);
    // From (0, 0, 1) to (1, 0, 1) the direction is (1, 0, 0), which gives atan2(1, 0), or 90
    // degrees.
    EXPECT_NEAR(Yaw(v), 90.0f, 1e-3f);
}

TEST_F(FollowPathTest, ALoopGoesOnAtTheSecondPointWithoutReporting) {
    EntityMovable* v = MakeEntity({0, 0, 0});
    BusRecorder rec;
    rec.Listen(VelmoraBuildinMessage::Arrived);
    FollowPath mover;
    // Starts with the last point, index 2, as the target. The entity is then placed on it, so the
    // very first tick counts as reaching the end.
    mover.Init(v, Path({{0, 0, 0}, {0, 0, 1}, {0, 0, 2}}), {0, 0, 0}, 2, 10.0f, true);
    v->set_position({0, 0, 2});
    mover.Run();
    mover.Tick(100);
    // In a loop the end flag is set although the mover keeps running, so the flag alone does not
    // mean that the walk is over. The next target is index 1, not 0.
    EXPECT_TRUE(mover.isArrivedEnd);
    EXPECT_TRUE(mover.isRunning);
    EXPECT_EQ(mover.nextPosIdx, 1);
    ExpectNear(mover.nextPos, {0, 0, 1});
    Drain();
    EXPECT_EQ(rec.Count(VelmoraBuildinMessage::Arrived), 0);
}

TEST_F(FollowPathTest, InitialisingARunningMoverFails) {
    EntityMovable* v = MakeEntity({0, 0, 0}, 42);
    FollowPath mover;
    mover.Init(v, Path({{0, 0, 0}, {0, 0, 5}}), {0, 0, 0}, 0, 6.0f, false);
    mover.Run();
    try {
        // Init is refused while the mover runs; the caller has to stop it first. The error text
        // names the entity by id, name and scene object, so the last part is read from the live
        // object.
        mover.Init(v, Path({{0, 0, 0}}), {0, 0, 0}, 0, 6.0f, false);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "42, mover42, " + std::to_string(v->mainSceneObject->GetInstanceID()) + " FollowPath非法初始化");
    }
    // Once stopped, Init gets past the running check, and an empty list then fails because start
    // index 0 has no point.
    mover.Stop();
    EXPECT_THROW(mover.Init(v, Path({}), {0, 0, 0}, 0, 6.0f, false), std::out_of_range);
}

TEST_F(FollowPathTest, ModifyPathMovesThePointsAndTheCurrentTarget) {
    EntityMovable* v = MakeEntity({0, 0, 0});
    PathListPtr path = Path({{0, 0, 0}, {0, 0, 5}});
    FollowPath mover;
    mover.Init(v, path, {0, 0, 0}, 1, 6.0f, false);
    // The offset is added to the shared points in place and also to the target the mover has
    // already taken: (0, 0, 5) becomes (-3, 0, 5). Shifting only the list would leave the entity
    // walking to the old place.
    mover.ModifyPath({-3, 0, 0});
    ExpectNear((*path)[0], {-3, 0, 0});
    ExpectNear((*path)[1], {-3, 0, 5});
    ExpectNear(mover.nextPos, {-3, 0, 5});
}

// --- right-angle roads ----------------------------------------------------------------------------

struct CornerCase {
    const char* name;
    std::vector<Vector3> points;
    // Expected nodes in path order; a path with fewer than three points has no inner point and so
    // none.
    std::vector<RightAnglesControllNode> nodes;
};

// The first two positions are where the arc begins and ends, the third is its centre, and the sign
// is 1 for clockwise and -1 for anticlockwise.
RightAnglesControllNode Node(Vector3 back, Vector3 forward, Vector3 org, int sign) {
    RightAnglesControllNode n;
    n.backPos = back;
    n.forwardPos = forward;
    n.turnOrg = org;
    n.turnSign = static_cast<int16_t>(sign);
    return n;
}

TEST(FollowPathRightAnglesNodes, OneNodePerInnerPoint) {
    const std::vector<CornerCase> cases = {
        {"right turn", {{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}, {Node({0, 0, 7}, {3, 0, 10}, {3, 0, 7}, 1)}},
        {"left turn", {{0, 0, 0}, {0, 0, 10}, {-10, 0, 10}}, {Node({0, 0, 7}, {-3, 0, 10}, {-3, 0, 7}, -1)}},
        {"straight on counts as clockwise",
         {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}},
         {Node({0, 0, 7}, {0, 0, 13}, {3, 0, 7}, 1)}},
        {"two corners",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, -10}, {20, 0, -10}},
         {Node({7, 0, 0}, {10, 0, -3}, {7, 0, -3}, 1), Node({10, 0, -7}, {13, 0, -10}, {13, 0, -7}, -1)}},
        {"two points", {{0, 0, 0}, {0, 0, 10}}, {}},
        {"one point", {{0, 0, 0}}, {}},
    };
    for (const CornerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // With radius 3 the corner at (0, 0, 10) starts its arc at (0, 0, 7). Turning right it
        // ends at (3, 0, 10) around (3, 0, 7); turning left, x is mirrored.
        RacList nodes = FollowPathRightAngles::GenControllNodeList(c.points, 3.0f);
        ASSERT_EQ(nodes.size(), c.nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            ExpectNear(nodes[i].backPos, c.nodes[i].backPos);
            ExpectNear(nodes[i].forwardPos, c.nodes[i].forwardPos);
            ExpectNear(nodes[i].turnOrg, c.nodes[i].turnOrg);
            EXPECT_EQ(nodes[i].turnSign, c.nodes[i].turnSign);
        }
    }
}

TEST(FollowPathRightAnglesNodes, TurnSpeedAtCarSpeedGivesA235MillisecondCorner) {
    FollowPathRightAngles mover;
    // The speed goes in as units per millisecond, 0.02. A quarter circle of radius 3 is about
    // 4.712 long and takes 235.6 ms, so 90 degrees need about 0.382 degrees per millisecond. The
    // cast then drops the fraction.
    EXPECT_NEAR(mover.CalcTurnSpeed(20.0f * 0.001f), 0.382f, 0.0005f);
    EXPECT_EQ(static_cast<int>(mover.cornerAngle / mover.turnSpeed), 235);
}

class FollowPathRightAnglesTest : public entitytest::EntityWorldTest {};

TEST_F(FollowPathRightAnglesTest, RoundsTheCornerOnItsArcAndTurnsOnlyTheCornersTime) {
    EntityMovable* car = MakeEntity({0, 0, 0});
    BusRecorder rec;
    rec.Listen(VelmoraBuildinMessage::ArrivedRightAngle);
    FollowPathRightAngles mover;
    mover.Init(car, "test_corner", Path({{0, 0, 0}, {0, 0, 10}, {11, 0, 10}}), {0, 0, 0}, 0, 20.0f);
    EXPECT_EQ(mover.turnCDVal, 235);
    ASSERT_TRUE(CalcPathManager::GetInstance()->GetRac("test_corner"));
    // The mover uses the very node list stored under the path's name, not a copy, so changing it
    // through one holder would show in the other.
    EXPECT_EQ(mover.ctrList.get(), CalcPathManager::GetInstance()->GetRac("test_corner").get());
    mover.Run();

    for (int i = 0; i < 4; ++i)
        mover.Tick(100);  // 2 units a tick towards (0, 0, 7)
    // The car has overshot the start of the arc by one unit, as the passed test runs before the
    // next move.
    ExpectNear(car->position(), {0, 0, 8});
    EXPECT_FALSE(mover.turnCD.isRunning);

    mover.Tick(100);  // (0, 0, 7) is behind: the corner starts and takes its first 100 ms
    EXPECT_TRUE(mover.turnCD.isRunning);
    EXPECT_EQ(mover.turnCD.cd, 135);
    const float w = mover.turnSpeed;
    EXPECT_NEAR(Yaw(car), 100 * w, 1e-2f);
    const float a = 100 * w * 3.14159265f / 180.0f;
    // The position is computed from the arc's centre (3, 0, 7) and the angle turned, about 38
    // degrees here, so the one unit of overshoot is not carried into the corner.
    ExpectNear(car->position(), {3 - 3 * std::cos(a), 0, 7 + 3 * std::sin(a)});

    mover.Tick(100);
    EXPECT_EQ(mover.turnCD.cd, 35);
    mover.Tick(100);  // ends with cd -65: only 35 ms are turned
    EXPECT_FALSE(mover.turnCD.isRunning);
    EXPECT_EQ(mover.turnCD.cd, -65);
    // The turn covers 235 whole milliseconds, about 89.8 degrees, so the heading stays just short
    // of 90. The position is nevertheless on the arc's end point, (3, 0, 10).
    EXPECT_NEAR(Yaw(car), 235 * w, 1e-2f);
    EXPECT_LT(Yaw(car), 90.0f);
    ExpectNear(car->position(), {3, 0, 10}, 1e-5f);
    EXPECT_EQ(mover.idxCtr, 1);

    // Eight units remain at 2 a tick; the limit of ten keeps a car that never arrives from hanging
    // the test.
    for (int i = 0; i < 10 && mover.isRunning; ++i)
        mover.Tick(100);
    EXPECT_TRUE(mover.isArrivedEnd);
    EXPECT_FALSE(mover.isRunning);
    ExpectNear(car->position(), {11, 0, 10});
    Drain();
    ASSERT_EQ(rec.Count(VelmoraBuildinMessage::ArrivedRightAngle), 1);
    auto* ex = dynamic_cast<MessageArrivedEx*>(rec.seen[0].msg);
    ASSERT_NE(ex, nullptr);
}

TEST_F(FollowPathRightAnglesTest, AStraightRoadIsDrivenToItsLastPoint) {
    EntityMovable* car = MakeEntity({0, 0, 0});
    BusRecorder rec;
    BehaviourBase* reported = nullptr;
    rec.onMessage = [&](Message* m) { reported = static_cast<MessageArrivedEx*>(m)->followPath; };
    rec.Listen(VelmoraBuildinMessage::ArrivedRightAngle);
    FollowPathRightAngles mover;
    mover.Init(car, "test_straight", Path({{0, 0, 0}, {10, 0, 0}}), {0, 0, 0}, 0, 20.0f);
    EXPECT_TRUE(mover.ctrList->empty());
    EXPECT_NEAR(Yaw(car), 90.0f, 1e-3f);  // faces the last point
    mover.Run();
    // Ten units at 2 a tick take five ticks; the sixth leaves room for the arrival to be noticed.
    for (int i = 0; i < 6; ++i)
        mover.Tick(100);
    EXPECT_TRUE(mover.isArrivedEnd);
    ExpectNear(car->position(), {10, 0, 0});
    Drain();
    EXPECT_EQ(rec.Count(VelmoraBuildinMessage::ArrivedRightAngle), 1);
    EXPECT_EQ(reported, &mover);
}

TEST_F(FollowPathRightAnglesTest, ACornerCutOffByAStopDoesNotFreezeTheNextJourney) {
    // Placed exactly on the start of the arc, so the first tick already begins the corner.
    EntityMovable* car = MakeEntity({0, 0, 7});
    FollowPathRightAngles mover;
    mover.Init(car, "test_cut", Path({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}}), {0, 0, 0}, 0, 20.0f);
    mover.Run();
    mover.Tick(100);  // the corner starts
    ASSERT_GT(mover.turnCD.cd, 0);
    mover.Stop();  // the car is handed back mid-corner

    car->set_position({0, 0, 0});
    mover.Init(car, "test_cut_next", Path({{0, 0, 0}, {0, 0, 10}}), {0, 0, 0}, 0, 20.0f);
    // Init has to clear the time left from the abandoned corner. The new road has no corner that
    // could use it up, and the car must move its 2 units on the first tick.
    EXPECT_EQ(mover.turnCD.cd, 0);
    mover.Run();
    mover.Tick(100);
    ExpectNear(car->position(), {0, 0, 2});
}

TEST_F(FollowPathRightAnglesTest, DrivenBackwardsAPointAheadOfTheNoseIsPassed) {
    EntityMovable* car = MakeEntity({0, 0, 0});
    FollowPathRightAngles mover;
    mover.Init(car, "test_back", Path({{0, 0, 0}, {0, 0, 10}}), {0, 0, 0}, 0, 20.0f);
    // The car looks along +z. Forwards, a point counts as passed when it lies behind the nose;
    // with the flag cleared the same test is reversed.
    EXPECT_FALSE(mover.IsPassed({0, 0, 5}));
    EXPECT_TRUE(mover.IsPassed({0, 0, -5}));
    mover.isForward = false;
    EXPECT_TRUE(mover.IsPassed({0, 0, 5}));
    EXPECT_FALSE(mover.IsPassed({0, 0, -5}));
}

TEST_F(FollowPathRightAnglesTest, InitialisingARunningMoverFails) {
    EntityMovable* car = MakeEntity({0, 0, 0}, 9);
    FollowPathRightAngles mover;
    mover.Init(car, "test_run", Path({{0, 0, 0}, {0, 0, 10}}), {0, 0, 0}, 0, 20.0f);
    mover.Run();
    try {
        mover.Init(car, "test_run", Path({{0, 0, 0}, {0, 0, 10}}), {0, 0, 0}, 0, 20.0f);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // This mover's text has the id and the scene object but, unlike the plain mover's, no
        // name.
        EXPECT_EQ(std::string(e.what()), "9 " + std::to_string(car->mainSceneObject->GetInstanceID()) +
                                             " FollowPathRightAngles非法初始化");
    }
}

}  // namespace
