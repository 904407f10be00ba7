/*
 * Checks how a wanderer turns elapsed time into a place on its path. The path's length and the
 * speed give a fraction per second, PathEvaluate maps the fraction to a point and its segment, and
 * the end of a traverse reverses the direction and sends a message. Progress follows the advanced
 * clock and not the milliseconds handed to Tick, so the clock must be moved before a tick.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "engine/core/Vector3.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/WanderArrived.h"
#include "game/entities/PathWander.h"

namespace {

using engine::Vector3;
using entitytest::BusRecorder;
using entitytest::ExpectNear;

PathListPtr Path(std::vector<Vector3> points) {
    return std::make_shared<PathList>(std::move(points));
}

TEST(PathWanderEvaluate, PointsAlongTheSegmentsByFractionOfTheLength) {
    PathWanderData data;
    PathWander::InitPath(Path({{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}), data);
    EXPECT_FLOAT_EQ(data.lenTotal, 10.0f);
    // The list has one entry per point, with a leading 0, so entry i is the length of the segment
    // that ends at point i.
    EXPECT_EQ(data.segmentLens, (std::vector<float>{0, 4, 6}));
    struct Case {
        float t;
        Vector3 pos, start, end;
    };
    // Fractions are of the total length 10: 0.7 is 7 units, 4 on the first segment and 3 on the
    // second. A corner, at 0.4, already belongs to the segment that starts there. Past 1 the end
    // point is held, together with the last segment.
    const std::vector<Case> cases = {
        {0.0f, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}}, {0.2f, {2, 0, 0}, {0, 0, 0}, {4, 0, 0}},
        {0.4f, {4, 0, 0}, {4, 0, 0}, {4, 0, 6}}, {0.7f, {4, 0, 3}, {4, 0, 0}, {4, 0, 6}},
        {1.0f, {4, 0, 6}, {4, 0, 0}, {4, 0, 6}}, {1.2f, {4, 0, 6}, {4, 0, 0}, {4, 0, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        Vector3 end, start;
        // The segment's end is passed before its start; swapping two arguments of the same type
        // would still compile.
        ExpectNear(PathWander::PathEvaluate(data, c.t, end, start), c.pos);
        ExpectNear(start, c.start);
        ExpectNear(end, c.end);
    }

    PathWanderData empty;
    PathWander::InitPath(Path({}), empty);
    // Both begin as ones so that the zeros expected below prove they were written for an empty
    // path as well.
    Vector3 end{1, 1, 1}, start{1, 1, 1};
    ExpectNear(PathWander::PathEvaluate(empty, 0.5f, end, start), {0, 0, 0});
    ExpectNear(end, {0, 0, 0});
    ExpectNear(start, {0, 0, 0});
}

class WanderTest : public entitytest::EntityWorldTest {};

TEST_F(WanderTest, TenUnitsAtSpeedTwoTakeFiveSecondsThenItRunsBack) {
    EntityMovable* animal = MakeEntity({0, 0, 0}, 31);
    BusRecorder rec;
    rec.Listen(VelmoraBuildinMessage::WanderArrived);
    PathWander wander;
    wander.Init(animal, Path({{0, 0, 0}, {10, 0, 0}}), 2.0f, 0.0f);
    EXPECT_FLOAT_EQ(wander.normalizedSpeed, 0.2f);
    wander.Run();

    AdvanceClock(2.5);
    wander.Tick(16);
    ExpectNear(animal->position(), {5, 0, 0});
    AdvanceClock(2.5);
    wander.Tick(16);
    ExpectNear(animal->position(), {10, 0, 0});
    AdvanceClock(0.004);  // t = 1.0008: still within the end's allowance
    wander.Tick(16);
    Drain();
    // The bus is drained first, so a count of zero means that nothing was sent, not that a message
    // is still waiting.
    EXPECT_EQ(rec.Count(VelmoraBuildinMessage::WanderArrived), 0);

    AdvanceClock(0.002);  // t = 1.0012: the traverse is over
    wander.Tick(16);
    EXPECT_TRUE(wander.reverse);
    EXPECT_TRUE(wander.isRunning);
    Drain();
    ASSERT_EQ(rec.Count(VelmoraBuildinMessage::WanderArrived), 1);
    EXPECT_EQ(static_cast<WanderArrived*>(rec.seen[0].msg)->entityID, 31);

    // The animal stops it, poses, and runs it again: the clock restarts at the far end.
    wander.Stop();
    // The three seconds of pause must not count. Had they been added to the next 2.5 s, the animal
    // would already be back at the start instead of halfway, at 5.
    AdvanceClock(3.0);
    wander.Run();
    ExpectNear(animal->position(), {10, 0, 0});
    AdvanceClock(2.5);
    wander.Tick(16);
    ExpectNear(animal->position(), {5, 0, 0});
    EXPECT_LT(animal->forward().x, -0.99f);  // looks back towards the start
}

TEST_F(WanderTest, APathWithoutLengthTakesTenSecondsATraverse) {
    EntityMovable* animal = MakeEntity({3, 0, 3});
    PathWander wander;
    wander.Init(animal, Path({{3, 0, 3}, {3, 0, 3}}), 2.0f, 0.0f);
    // Speed divided by a length of zero gives no usable rate, so a fixed 0.1 per second applies: 1
    // / 0.1 = 10 seconds.
    EXPECT_FLOAT_EQ(wander.normalizedSpeed, 0.1f);
}

TEST_F(WanderTest, InitialisingARunningWandererFails) {
    EntityMovable* animal = MakeEntity({0, 0, 0}, 5);
    PathWander wander;
    wander.Init(animal, Path({{0, 0, 0}, {1, 0, 0}}), 1.0f, 0.0f);
    wander.Run();
    try {
        wander.Init(animal, Path({{0, 0, 0}, {1, 0, 0}}), 1.0f, 0.0f);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        // The whole text is compared: entity id, object name, instance id and the fixed ending.
        // The instance id is read from the object because it is not known beforehand.
        EXPECT_EQ(std::string(e.what()), "5, mover5, " +
                                             std::to_string(animal->mainSceneObject->GetInstanceID()) +
                                             " PathWander非法初始化");
    }
}

}  // namespace
