/*
 * Checks the points and turning nodes worked out for cars and visitors of a ground parking space.
 * The fixture moves one base point to a round position, and the other expected points are copied
 * from the path tables, so the worked numbers can be followed by hand. The last test covers the
 * units that store these results per group and space.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "EntityTestSupport.h"
#include "config/globalConfig.h"
#include "engine/core/Vector3.h"
#include "game/entities/FollowPathRightAngles.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/PathManager.h"

namespace {

using engine::Vector3;
using entitytest::ExpectNear;
using GP = GroundParingSpacePathManager;

// The two ASSERTs guard the indexing in the loop. They leave just this helper, so the calling test
// goes on with its next check.
void ExpectPath(const PathListPtr& actual, const std::vector<Vector3>& expected) {
    ASSERT_TRUE(actual);
    ASSERT_EQ(actual->size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear((*actual)[i], expected[i]);
    }
}

// Group 0's point of the in line moved to (177, 0, 12), the worked example's road.
class GroundParkingPathTest : public entitytest::EntityWorldTest {
  protected:
    // The base set-up has to run first, since the lines after it change and read the paths in the
    // manager. The path lists are taken as copies and serve as independent expected values.
    void SetUp() override {
        EntityWorldTest::SetUp();
        const auto& global = Config::globalConfig::getInstace();
        (*PathManager::GetInstance()->GetPath(global.GroundParkingBaseInLine))[0] = {177, 0, 12};
        inBase = *PathManager::GetInstance()->GetPath(global.GroundParkingBaseInPath);
        outBase = *PathManager::GetInstance()->GetPath(global.GroundParkingBaseOutPath);
        outLine0 = (*PathManager::GetInstance()->GetPath(global.GroundParkingBaseOutLine))[0];
        observeLine0 = (*PathManager::GetInstance()->GetPath(global.GroundParkingVisitorObserveBaseLine))[0];
        PathManager::GetInstance()->GetPathLastPos(global.GroundParkingVistorBasePath, walkEnd);
    }
    PathList inBase;
    PathList outBase;
    Vector3 outLine0;
    Vector3 observeLine0;
    Vector3 walkEnd;
};

TEST_F(GroundParkingPathTest, TheCarsPathsOfSpaceTwoOfGroupZero) {
    const auto& global = Config::globalConfig::getInstace();
    // Along x the space lies at 177 + 8 + 2 * 5 = 195: the road start, the offset of the first
    // space, then two spacings for index 2.
    ExpectNear(GP::RoadPoint(0, 2), {195, 0, 12});

    PathListPtr in = GP::GenInPath(0, 2, global.GroundParkingFristSpaceOffset, global.GroundParkingSpace,
                                   global.GroundParkingSpacePosOffset, 1);
    // The base path into the car park comes first, followed by the road start, the turning point
    // at the space, and the space 7 away from the road at z = 12 + 7 = 19.
    std::vector<Vector3> expectedIn(inBase.begin(), inBase.end());
    expectedIn.insert(expectedIn.end(), {{177, 0, 12}, {195, 0, 12}, {195, 0, 19}});
    ExpectPath(in, expectedIn);
    // The last argument picks the side of the road: with -1 the space lies at z = 12 - 7 = 5.
    PathListPtr otherSide = GP::GenInPath(0, 2, 8, 5, 7, -1);
    ExpectNear(otherSide->back(), {195, 0, 5});

    // Backing out retraces the last leg to the road and then runs 4 further back, to 195 - 4 =
    // 191.
    ExpectPath(GP::GenReversePath(*in), {{195, 0, 19}, {195, 0, 12}, {191, 0, 12}});

    // Starts at 191, the point where backing ended, so the car does not jump when it changes
    // paths.
    std::vector<Vector3> expectedOut = {{191, 0, 12}, outLine0};
    expectedOut.insert(expectedOut.end(), outBase.begin(), outBase.end());
    ExpectPath(GP::GenOutPath(0, 2), expectedOut);
}

// The two walks meet at the road point of the space: the walk out begins there, and the way back
// ends there after starting from the last point of the visitors' base path.
TEST_F(GroundParkingPathTest, TheVisitorsWalksOfSpaceTwoOfGroupZero) {
    ExpectPath(GP::GenObservePath(0, 2), {{195, 0, 12}, observeLine0});
    ExpectPath(GP::GenVisitorBackPath(0, 2), {walkEnd, observeLine0, {195, 0, 12}});
}

TEST_F(GroundParkingPathTest, TheBackingCornerIsTheLastCornerDrivenBackwards) {
    PathListPtr in = GP::GenInPath(0, 2, 8, 5, 7, 1);
    RacListPtr nodes = GP::GenRAC(*in, 3.0f);
    RacList direct = FollowPathRightAngles::GenControllNodeList(*in, 3.0f);
    ASSERT_EQ(nodes->size(), direct.size());
    // One node per inner point; the first and last points of a path are no corners.
    ASSERT_EQ(nodes->size(), in->size() - 2);
    const RightAnglesControllNode& last = nodes->back();
    // With a radius of 3 the turn at (195, 0, 12) begins 3 before it, at x = 192, and ends 3 past
    // it, at z = 15.
    ExpectNear(last.backPos, {192, 0, 12});
    ExpectNear(last.forwardPos, {195, 0, 15});

    // The backing path has three points and so one corner. It is the same arc driven the other
    // way: the ends are swapped, the centre stays and the turning sign is negated.
    RacListPtr back = GP::GenBackRac(*nodes);
    ASSERT_EQ(back->size(), 1u);
    ExpectNear((*back)[0].backPos, last.forwardPos);
    ExpectNear((*back)[0].forwardPos, last.backPos);
    ExpectNear((*back)[0].turnOrg, last.turnOrg);
    EXPECT_EQ((*back)[0].turnSign, -last.turnSign);
    // Both functions need a last corner or last leg to work from, and throw when the input is too
    // short to have one.
    EXPECT_THROW(GP::GenBackRac(RacList{}), std::out_of_range);
    EXPECT_THROW(GP::GenReversePath(PathList{{1, 0, 1}}), std::out_of_range);
}

TEST_F(GroundParkingPathTest, UnitsAreMadeOnFirstAskAndKeepWhatIsStored) {
    GP& manager = *GP::GetInstance();
    GroundParingSpacePathUnit* unit = manager.GetPathUnit(3, 4);
    EXPECT_EQ(manager.GetPathUnit(3, 4), unit);
    EXPECT_NE(manager.GetPathUnit(3, 5), unit);
    EXPECT_FALSE(GP::IsExist(unit->inPath));
    EXPECT_FALSE(GP::IsExist(unit->outPathRac));
    EXPECT_FALSE(GP::IsExist(PathListPtr{}));

    // Pointers to members let one loop check each type against its own field. Exactly one of the
    // two is set, and it tells which list the type stores.
    struct Case {
        GroundParingSpacePathType type;
        PathListPtr GroundParingSpacePathUnit::*points;
        RacListPtr GroundParingSpacePathUnit::*nodes;
    };
    const std::vector<Case> cases = {
        {GroundParingSpacePathType::InPath, &GroundParingSpacePathUnit::inPath, nullptr},
        {GroundParingSpacePathType::InPathRac, nullptr, &GroundParingSpacePathUnit::inPathRac},
        {GroundParingSpacePathType::EntryObservePath, &GroundParingSpacePathUnit::entryObservePath, nullptr},
        {GroundParingSpacePathType::InPathReverse, &GroundParingSpacePathUnit::inPathReverse, nullptr},
        {GroundParingSpacePathType::InPathBackRac, nullptr, &GroundParingSpacePathUnit::inPathBackRac},
        {GroundParingSpacePathType::OutPath, &GroundParingSpacePathUnit::outPath, nullptr},
        {GroundParingSpacePathType::OutPathRac, nullptr, &GroundParingSpacePathUnit::outPathRac},
        {GroundParingSpacePathType::VisitorBackPath, &GroundParingSpacePathUnit::visitorBackPath, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto points = std::make_shared<PathList>(PathList{{1, 0, 1}});
        auto nodes = std::make_shared<RacList>(1);
        // Both lists are passed each time; AddPath picks the one that belongs to the type.
        GP::AddPath(c.type, unit, points, nodes);
        if (c.points != nullptr) {
            EXPECT_EQ((unit->*c.points).get(), points.get());
            EXPECT_TRUE(GP::IsExist(unit->*c.points));
        } else {
            EXPECT_EQ((unit->*c.nodes).get(), nodes.get());
            EXPECT_TRUE(GP::IsExist(unit->*c.nodes));
        }
    }
    try {
        // 8 is not one of the types handled above. It must throw, with the number at the end of
        // the message.
        GP::AddPath(static_cast<GroundParingSpacePathType>(8), unit, nullptr, nullptr);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "地面停车场路径单元不支持这种路8");
    }
}

}  // namespace
