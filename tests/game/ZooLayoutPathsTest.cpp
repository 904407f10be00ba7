// The built-in paths against the rules of the zoo's layout: car roads, the visitors' journeys from the
// garage, the gates, the doors, the exit and the ship, and the store's counts and names.
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZooLayoutTestSupport.h"
#include "config/buildupConfig.h"
#include "config/exitgateConfig.h"
#include "config/globalConfig.h"
#include "config/parkingConfig.h"
#include "config/pathConfig.h"
#include "config/ticketConfig.h"

namespace {

using namespace zoolayout;
using BuiltinPathData::kPaths;

// Points fixed by the game's data, as the game's floats.
P2 F(float x, float z) {
    // The parameters are float, so a literal such as 126.24f is rounded to float before P2 holds
    // it, as the stored path points are. A double literal would name a slightly different point.
    return {x, z};
}
const P2 kP0 = F(126.24f, -6.48f);
const P2 kGarageDoor = F(193.88f, -53.5f);
const P2 kDock = F(195.4f, 112.0f);
const P2 kDoor1001 = F(72.0f, -14.0f);

// SceneForward flattened to the ground plane: elements 0 and 2 are x and z, and the height in
// element 1 is dropped.
P2 Forward() {
    const auto& f = Config::globalConfig::getInstace().SceneForward;
    return {f[0], f[2]};
}
// Moves p by d times dir. d is a distance only while dir has length 1, and a negative d goes
// backwards, which CarRoads uses to reach the parking spaces.
P2 Along(P2 p, P2 dir, double d) {
    return {p.x + dir.x * d, p.z + dir.z * d};
}

std::string PlaceName(int id) {
    return id == 1000 ? "1000" : std::to_string(id);
}

// The walks between places, as the path store lists them.
const std::map<int, std::vector<int>>& WalkPairs() {
    // The pairs are directed: a key is the start, its list holds the destinations. 1001 leads to
    // 1004, but 1004 does not lead back to 1001. Each place other than 1000 has a way to 1000,
    // while 1000 itself leads only to 1001, 1002 and 1003. There are 88 pairs, the number of table
    // rows Rule13 expects to find in the store.
    static const std::map<int, std::vector<int>> pairs = {
        {1000, {1001, 1002, 1003}},
        {1001, {1000, 1002, 1003, 1004, 1005}},
        {1002, {1000, 1001, 1003, 1004, 1005}},
        {1003, {1000, 1001, 1002, 1004, 1005}},
        {1004, {1000, 1005, 1011, 1012, 1013}},
        {1005, {1000, 1004, 1011, 1012, 1013}},
        {1007, {1000, 1008, 1009, 1010}},
        {1008, {1000, 1007, 1009, 1010}},
        {1009, {1000, 1010}},
        {1010, {1000, 1009}},
        {1011, {1000, 1012, 1013, 1014, 1015}},
        {1012, {1000, 1011, 1013, 1014, 1015}},
        {1013, {1000, 1011, 1012, 1014, 1015}},
        {1014, {1000, 1015, 1016, 1017, 1018}},
        {1015, {1000, 1014, 1016, 1017, 1018}},
        {1016, {1000, 1017, 1018, 1019, 1020}},
        {1017, {1000, 1016, 1018, 1019, 1020}},
        {1018, {1000, 1016, 1017, 1019, 1020}},
        {1019, {1000, 1007, 1008, 1020}},
        {1020, {1000, 1007, 1008, 1019}},
    };
    return pairs;
}

// Builds the names from the 88 pairs, the walk out of 1000 and one walk out for each enclosure.
// Rule13 expects 108 distinct names, so a new enclosure or pair changes the counts there too.
std::vector<std::string> WalkNames() {
    std::vector<std::string> names;
    for (const auto& [a, bs] : WalkPairs())
        for (int b : bs)
            names.push_back("path_" + PlaceName(a) + "_" + PlaceName(b));
    names.push_back("path_1000_out");
    for (int id : Enclosures())
        names.push_back("path_" + std::to_string(id) + "_out");
    return names;
}

// --- rule 3: car roads --------------------------------------------------------------------------------

struct Road {
    std::string what;
    std::vector<P2> points;
    // Used twice by Rule03: as the largest lean of a leg from its axis and as the largest error of
    // a corner from 90 degrees.
    double toleranceDegrees;  // 0: exactly axis-aligned
    // Marks the ends that Rule03 requires to be outside the camera's view. The ends where two
    // roads of one journey join are left false.
    bool startsOffScreen, endsOffScreen;
};

// Folds the leg into the first quadrant and measures to the nearer axis. The arrival leg (236.4,
// 68.5) to (236.8, 54.3) is 0.4 by 14.2, which gives about 88.4 degrees and so a lean of 1.6. A
// leg of no length gives 0, so only the length check in Rule03 catches it.
double AngleFromAxisDegrees(P2 leg) {
    double a =
        std::atan2(std::abs(leg.z), std::abs(leg.x)) * 180.0 / std::numbers::pi;  // 0 along x, 90 along z
    return std::min(a, 90.0 - a);
}

// a is taken by value, so the base path handed in for one parking space is unchanged for the next.
std::vector<P2> Cat(std::vector<P2> a, const std::vector<P2>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every car road the game drives: the garage roads and, for every ground space, the generated in,
// reverse and out paths of the ground-parking cars.
std::vector<Road> CarRoads() {
    const auto& g = Config::globalConfig::getInstace();
    // One entry for each ground group, used below as the factor that puts the parked car on one
    // side of the row or the other in z. The at() calls throw if this list or a line path has
    // fewer entries than there are groups.
    const auto& side = Config::parkingConfig::getInstace().getCell(1)->openseatdir;
    const P2 f = Forward();
    const double r = g.CarRightAnglesRadius;
    std::vector<Road> roads = {
        // The given arrival road is used as it stands: its corners are within 2 degrees of right angles.
        {g.NaturalVisitorInto, Path(g.NaturalVisitorInto), 2.0, true, false},
        {g.NaturalVisitorOut_2, Path(g.NaturalVisitorOut_2), 0.0, false, true},
    };
    // The two line paths are not driven from end to end: point k is where group k leaves the
    // shared road in or joins the shared road out. The base paths are the shared parts, placed
    // before or after that point.
    auto inLine = Path(g.GroundParkingBaseInLine), outLine = Path(g.GroundParkingBaseOutLine);
    auto inBase = Path(g.GroundParkingBaseInPath), outBase = Path(g.GroundParkingBaseOutPath);
    for (int group = 0; group < g.MaxNumGroundParkingGroup; ++group) {
        for (int idx = 0; idx < g.NumGroundParkingGroupSpace; ++idx) {
            P2 a = inLine.at(group);
            // The spaces lie behind the group's point, against the forward direction: space 0 at
            // the first offset, each later one a further GroundParkingSpace back. s is on the
            // row's centre line, and c is the parked position beside it.
            P2 s = Along(a, f, -(g.GroundParkingFristSpaceOffset + idx * g.GroundParkingSpace));
            P2 c = s + P2{0, side.at(group) * g.GroundParkingSpacePosOffset};
            std::string space = " group " + std::to_string(group) + " space " + std::to_string(idx);
            roads.push_back({"in path" + space, Cat(inBase, {a, s, c}), 0.0, true, false});
            // The car backs from c to s and on along the row. The last leg is r + 1, just over the
            // r that an outer leg needs. The out path starts at the same point, so the car has no
            // gap to jump between the two.
            roads.push_back({"reverse path" + space, {c, s, Along(s, f, r + 1)}, 0.0, false, false});
            roads.push_back({"out path" + space, Cat({Along(s, f, r + 1), outLine.at(group)}, outBase), 0.0,
                             false, true});
        }
    }
    return roads;
}

TEST(ZooLayoutPathsTest, Rule03_CarRoadsHaveRightAngledLegsLongEnoughForTheCorners) {
    const double r = Config::globalConfig::getInstace().CarRightAnglesRadius;
    // The view is taken for InitMaxGroupNum, so a change of that setting can bring a road end on
    // screen without any path changing.
    const auto area = CameraArea(Config::globalConfig::getInstace().InitMaxGroupNum);
    const double carHalfLength = 4.0;
    for (const Road& road : CarRoads()) {
        SCOPED_TRACE(road.what);
        const auto& p = road.points;
        ASSERT_GE(p.size(), 3u);
        for (size_t k = 0; k + 1 < p.size(); ++k) {
            P2 leg = p[k + 1] - p[k];
            double len = Length(leg);
            // Rounding a corner uses up to r of the legs on both sides of it. An inner leg has a
            // corner at each end and needs 2r, while the first and last legs have one and need r.
            // With r = 5, a leg of 9 would pass as an outer leg and fail as an inner one.
            bool outer = k == 0 || k + 2 == p.size();
            EXPECT_GE(len + kEps, outer ? r : 2 * r)
                << "leg " << k << " " << Str(p[k]) << " -> " << Str(p[k + 1]);
            if (road.toleranceDegrees == 0)
                EXPECT_TRUE(leg.x == 0 || leg.z == 0) << "leg " << k << " is not along an axis";
            else
                EXPECT_LE(AngleFromAxisDegrees(leg), road.toleranceDegrees) << "leg " << k;
            if (k + 2 < p.size()) {
                P2 next = p[k + 2] - p[k + 1];
                // The cosine is 0 at a right angle. sin(t) equals cos(90 - t), so a tolerance of 2
                // degrees admits cosines up to 0.0349, or corners from 88 to 92 degrees. The first
                // corner of the arrival road has about -0.028 and passes. With tolerance 0, only
                // 1e-9 is left for rounding.
                double cosAngle = Dot(leg, next) / (len * Length(next));
                EXPECT_LE(std::abs(cosAngle),
                          std::sin(road.toleranceDegrees * std::numbers::pi / 180.0) + 1e-9)
                    << "corner at " << Str(p[k + 1]) << " is not a right angle";
                EXPECT_GT(std::abs(Cross(leg, next)), kEps) << "three collinear points at " << Str(p[k + 1]);
            }
        }
        if (road.startsOffScreen) {
            EXPECT_FALSE(CanBeSeen(p.front(), carHalfLength, area))
                << "starts on screen at " << Str(p.front());
        }
        if (road.endsOffScreen) {
            EXPECT_FALSE(CanBeSeen(p.back(), carHalfLength, area)) << "ends on screen at " << Str(p.back());
        }
    }
    const auto& g = Config::globalConfig::getInstace();
    // The two garage roads must share this point, because the car leaves from where it arrived.
    EXPECT_EQ(Path(g.NaturalVisitorInto).back(), kGarageDoor) << "the arrival road ends at the garage door";
    EXPECT_EQ(Path(g.NaturalVisitorOut_2).front(), kGarageDoor)
        << "the departure road starts at the garage door";
}

// --- rule 4: visitors from the garage -------------------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule04_GarageVisitorsWalkFromTheDoorToTheGatePaths) {
    const auto& g = Config::globalConfig::getInstace();
    auto observe = Path(g.EntryQueueObservePath);
    EXPECT_EQ(observe.front(), kGarageDoor) << g.EntryQueueObservePath << " starts at the garage door";
    // The last point of the observe path is the common start for all the gate paths, so moving it
    // means moving the first point of each gate path and the GateApproach marker as well.
    const P2 o = observe.back();
    EXPECT_EQ(Marker("GateApproach"), o);
    for (const auto& [key, row] : Config::ticketConfig::getInstace().AllData) {
        auto gate = Path(row->touristwalkinto);
        // Lanes() reads point 1 as the end of the queue, so an extra point between the two would
        // shift the whole lane.
        EXPECT_EQ(gate.size(), 2u) << row->touristwalkinto;
        EXPECT_EQ(gate.front(), o) << row->touristwalkinto << " starts where " << g.EntryQueueObservePath
                                   << " ends (a gap would be a teleport)";
    }
    EXPECT_EQ(Path(g.NaturalVisitorOut_1).back(), kGarageDoor)
        << g.NaturalVisitorOut_1 << " ends at the garage";
    EXPECT_EQ(Path(g.NaturalVisitorOut_2).front(), kGarageDoor) << g.NaturalVisitorOut_2 << " starts there";
    EXPECT_EQ(Marker("GarageDoor"), kGarageDoor);
}

// --- rule 5: gate lanes ---------------------------------------------------------------------------------

struct Lane {
    int gate;
    P2 end;   // Q_n, where the gate path ends
    P2 head;  // queue place 0
    P2 turn;  // where the visitor turns towards P0
};

// Derives each lane from its ticket row instead of the scene file, so that Rule05 can compare the
// two. Only the end comes from a path; the head and the turn are steps from it along the forward
// direction.
std::vector<Lane> Lanes() {
    const auto& g = Config::globalConfig::getInstace();
    std::vector<Lane> lanes;
    for (const auto& [key, row] : Config::ticketConfig::getInstace().AllData) {
        P2 q = Path(row->touristwalkinto).at(1);
        // The queue takes one unit of length per visitor, so raising maxnumofperqueue moves the
        // head and the turn, and the scene nodes must move with them.
        double headOffset = g.EntryQueueFirstPosOffset + row->maxnumofperqueue;
        // Row keys count from 0 and gates from 1: key "0" is gate 1. Code that goes back to the
        // row or to the scene's gateLanes array uses gate - 1.
        lanes.push_back({std::stoi(key) + 1, q, Along(q, Forward(), headOffset),
                         Along(q, Forward(), headOffset + g.ZooFirstPosOffset)});
    }
    return lanes;
}

// Ticket rows name scene nodes by a path suffix ("damen_02/1"); the scene lists full paths.
bool NodeByPath(const std::string& path, P2* out) {
    // A suffix counts only when a '/' stands before it: "damen_02/1" matches "a/damen_02/1" but
    // not "a/xdamen_02/1". The size test comes first because the subtractions are unsigned and
    // would wrap for a shorter name. The first match wins, and out is left unset when there is
    // none.
    for (const auto& [name, pos] : Scene().at("nodes").items()) {
        if (name == path ||
            (name.size() > path.size() && name.compare(name.size() - path.size(), path.size(), path) == 0 &&
             name[name.size() - path.size() - 1] == '/')) {
            *out = JsonP2(pos);
            return true;
        }
    }
    return false;
}

TEST(ZooLayoutPathsTest, Rule05_GateLanesRunAlongXApartAndClearOfEachOther) {
    const auto lanes = Lanes();
    // Stops here on a wrong count, since the pairwise checks below would pass with no lanes at
    // all.
    ASSERT_EQ(lanes.size(), 8u);
    const auto& ticket = Config::ticketConfig::getInstace();
    for (const Lane& lane : lanes) {
        SCOPED_TRACE("gate " + std::to_string(lane.gate));
        const auto* row = ticket.getCell(lane.gate - 1);
        // Queue places Q + f (14 - i) lie on the lane between the head and the end.
        for (int i = 0; i < row->maxnumofperqueue; ++i) {
            // Place 0 is 14 from the end, so the head must be at least that far out. Place 14
            // falls on the end itself, and a place 15 would be one unit past it, so a queue of
            // more than 15 fails here.
            P2 place = Along(lane.end, Forward(), 14.0 - i);
            EXPECT_TRUE(OnSegment(place, lane.head, lane.end)) << "place " << i;
        }
        P2 node, barrier;
        ASSERT_TRUE(NodeByPath(row->sceneobjectpath, &node))
            << row->sceneobjectpath << " is not in the scene";
        EXPECT_EQ(node, lane.head) << row->sceneobjectpath << " sits at the queue head";
        ASSERT_TRUE(NodeByPath(row->prohibitroute, &barrier)) << row->prohibitroute << " is not in the scene";
        // Equal z is enough to put the barrier on the lane's line because the lane runs along x;
        // the next check bounds its x.
        EXPECT_EQ(barrier.z, lane.head.z) << row->prohibitroute << " stands on the lane";
        EXPECT_TRUE(barrier.x > lane.turn.x && barrier.x < lane.head.x)
            << row->prohibitroute << " stands between the head and the turn towards P0";
        EXPECT_GT(lane.turn.x, kP0.x) << "visitors turn west of their lane, not back east, towards P0";
        const auto& json = Scene().at("gateLanes").at(lane.gate - 1);
        EXPECT_EQ(json.at("gate").get<int>(), lane.gate);
        EXPECT_EQ(JsonP2(json.at("end")), lane.end);
        EXPECT_EQ(JsonP2(json.at("head")), lane.head);
        EXPECT_EQ(JsonP2(json.at("turn")), lane.turn);
        for (const Lane& other : lanes) {
            // A lane is not tested against itself, as the walks checked here and below begin or
            // end on it and would count as crossing.
            if (other.gate == lane.gate) continue;
            // Lanes are parallel to x, so the difference in z is the distance between them.
            EXPECT_GE(std::abs(other.end.z - lane.end.z), 4.0 - kEps)
                << "gate " << other.gate << " too close";
            // Here the other lane is taken from its turn to its end, the full length visitors use,
            // and not just the queue from head to end.
            EXPECT_FALSE(SegmentsIntersect(lane.turn, kP0, other.turn, other.end))
                << "the walk to P0 crosses the lane of gate " << other.gate;
        }
    }
    // Everyone who walks to a gate comes straight from somewhere east of the lanes: from the garage walk,
    // from the ship walk and from every ground-parking group.
    const auto& g = Config::globalConfig::getInstace();
    // Each approach is the single straight leg from the last point of a walk to the lane's end.
    // Any approach may lead to any gate, so every start is tried with every lane against all the
    // others.
    std::vector<std::pair<std::string, P2>> approaches = {
        {"garage walk", Path(g.EntryQueueObservePath).back()},
        {"ship walk", Path(g.AdvertVisitorInto_2).back()}};
    auto observeLine = Path(g.GroundParkingVisitorObserveBaseLine);
    for (size_t k = 0; k < observeLine.size(); ++k)
        approaches.push_back({"ground group " + std::to_string(k), observeLine[k]});
    for (const auto& [from, start] : approaches) {
        for (const Lane& lane : lanes) {
            for (const Lane& other : lanes) {
                if (other.gate == lane.gate) continue;
                EXPECT_FALSE(SegmentsIntersect(start, lane.end, other.turn, other.end))
                    << "the " << from << " to gate " << lane.gate << " crosses the lane of gate "
                    << other.gate;
            }
        }
    }
}

// --- rule 6: zoo entry ----------------------------------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule06_WalksFromTheEntrySquareStartAtP0) {
    for (const char* name : {"path_1000_1001", "path_1000_1002", "path_1000_1003", "path_1000_out"})
        EXPECT_EQ(Path(name).front(), kP0) << name;
    EXPECT_EQ(Marker("ZooEntry"), kP0);
}

// --- rule 7: doors --------------------------------------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule07_EveryEnclosureHasOneDoorWhereItsPathsEndAndStart) {
    // Collects the doors while checking them, so that the end of the test can look for two
    // enclosures at one point.
    std::map<int, P2> doors;
    for (int id : Enclosures()) {
        SCOPED_TRACE("enclosure " + std::to_string(id));
        P2 door = JsonP2(Scene().at("enclosures").at(std::to_string(id)).at("door"));
        doors[id] = door;
        int into = 0, outOf = 0;
        for (const std::string& name : WalkNames()) {
            // Relies on ids of four digits: "path_1004_1011" splits into "1004" and "1011", and
            // "path_1004_out" into "1004" and "out". A walk out therefore counts as leaving its
            // enclosure and enters none.
            std::string a = name.substr(5, 4), b = name.substr(10);
            if (b == std::to_string(id)) {
                EXPECT_EQ(Path(name).back(), door) << name << " ends at the door";
                ++into;
            }
            if (a == std::to_string(id)) {
                EXPECT_EQ(Path(name).front(), door) << name << " starts at the door";
                ++outOf;
            }
        }
        EXPECT_GE(into, 1);
        EXPECT_GE(outOf, 2) << "at least the way back to the square and the walk out";
    }
    // Ties the scene's door to the fixed point. The loop above only shows that the scene and the
    // paths agree, which would still hold if both had moved.
    EXPECT_EQ(doors.at(1001), kDoor1001);
    EXPECT_EQ(Path("path_1000_1001").back(), kDoor1001);
    std::set<std::pair<double, double>> distinct;
    for (auto [id, d] : doors)
        distinct.insert({d.x, d.z});
    EXPECT_EQ(distinct.size(), doors.size()) << "two enclosures share a door";
}

// Visitors never walk through an enclosure: every walkway leg stays outside every fence.
TEST(ZooLayoutPathsTest, WalksStayOutsideTheFences) {
    // Entry f belongs to Enclosures()[f]; the failure message relies on the two lists having the
    // same order.
    const auto fences = AllFences();
    for (const auto& path : kPaths) {
        // Only the animals' pacing lines are left out. Car roads, ship lanes and the lists of
        // group points go through the same check as the walks.
        if (path.name.starts_with("path_animal_")) continue;
        auto p = Flat(path.points);
        for (size_t k = 0; k + 1 < p.size(); ++k)
            for (size_t f = 0; f < fences.size(); ++f)
                EXPECT_FALSE(SegmentEntersInterior(fences[f], p[k], p[k + 1]))
                    << path.name << " leg " << k << " crosses the fence of " << Enclosures()[f];
    }
}

// --- rule 10: exit --------------------------------------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule10_OneExitPointEndsTheWayOutAndStartsTheWalksHome) {
    const auto& g = Config::globalConfig::getInstace();
    // Place 1000 stands for two roles. Walks that start at 1000 begin at P0, as Rule06 checks,
    // while walks that go to 1000 must end at this exit point.
    const P2 e = Path(g.EntryGoBackPath).back();
    EXPECT_EQ(Marker("ZooExit"), e);
    for (int id : Enclosures()) {
        std::string name = "path_" + std::to_string(id) + "_1000";
        EXPECT_EQ(Path(name).back(), e) << name;
    }
    // The three ways home, to the garage, the ground parking and the ship, each take over exactly
    // where the walks to 1000 stop.
    for (const std::string& name :
         {g.NaturalVisitorOut_1, g.GroundParkingVistorBasePath, g.AdvertVisitorLeavePath})
        EXPECT_EQ(Path(name).front(), e) << name << " starts at the exit";
}

// --- rule 12: ship --------------------------------------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule12_ShipVisitorsGetOffAndOnAtTheDockAndSeeEveryGate) {
    const auto& g = Config::globalConfig::getInstace();
    EXPECT_EQ(Path(g.AdvertVisitorInto_1).back(), kDock) << "the ship's lane ends at the dock";
    auto walkIn = Path(g.AdvertVisitorInto_2), walkOut = Path(g.AdvertVisitorOut);
    EXPECT_EQ(walkIn.front(), kDock);
    EXPECT_EQ(walkOut.back(), kDock);
    // The walk in and the walk out share this end, and the dock at the other, so the visitor can
    // switch from one to the other without a jump.
    EXPECT_EQ(walkOut.front(), walkIn.back()) << "a ship visitor turned away leaves from where it stands";
    EXPECT_EQ(Path(g.AdvertVisitorLeavePath).back(), kDock) << "leaving ship visitors walk back to the ship";
    EXPECT_EQ(Marker("Dock"), kDock);

    // From here the visitor goes straight to the end of any lane. Those legs are in no stored
    // path, so the fence test over kPaths cannot see them and they are checked here against lanes,
    // garage, fences and garage roads.
    const P2 from = walkIn.back();
    const auto lanes = Lanes();
    const auto fences = AllFences();
    const Rect garage = JsonRect(Scene().at("buildings").at("garage").at("min"),
                                 Scene().at("buildings").at("garage").at("max"));
    const auto arrival = Path(g.NaturalVisitorInto), departure = Path(g.NaturalVisitorOut_2);
    for (const Lane& lane : lanes) {
        SCOPED_TRACE("gate " + std::to_string(lane.gate));
        for (const Lane& other : lanes) {
            if (other.gate == lane.gate) continue;
            EXPECT_FALSE(SegmentsIntersect(from, lane.end, other.turn, other.end))
                << "crosses gate " << other.gate;
        }
        // A distance of 0 means that the leg touches or enters the building, so even grazing a
        // wall fails.
        EXPECT_GT(RectSegmentDistance(garage, from, lane.end), 0) << "runs into the garage";
        for (size_t f = 0; f < fences.size(); ++f)
            EXPECT_FALSE(SegmentEntersInterior(fences[f], from, lane.end)) << "crosses " << Enclosures()[f];
        for (const auto* road : {&arrival, &departure})
            for (size_t k = 0; k + 1 < road->size(); ++k)
                EXPECT_FALSE(SegmentsIntersect(from, lane.end, (*road)[k], (*road)[k + 1]))
                    << "crosses a car road";
    }
}

// --- rule 13: counts, names and the given rows ----------------------------------------------------------

TEST(ZooLayoutPathsTest, Rule13_TheStoreHas251PathsOf1080PointsWithTheLengthCounts) {
    EXPECT_EQ(kPaths.size(), 251u);
    std::map<size_t, int> histogram;
    size_t points = 0;
    std::set<std::string_view> names;
    for (const auto& p : kPaths) {
        ++histogram[p.points.size()];
        points += p.points.size();
        // insert reports false for a name already in the set, which catches a duplicate that the
        // total of 251 would not show.
        EXPECT_TRUE(names.insert(p.name).second) << "registered twice: " << p.name;
    }
    EXPECT_EQ(points, 1080u);
    EXPECT_EQ(static_cast<size_t>(BuiltinPathData::kPointCount), points);
    // The counts agree with both totals: they add up to 251 paths, and 158 + 66 + 104 + 70 + 600 +
    // 14 + 32 + 36 makes 1080 points. A path that gains a point moves between two entries and also
    // changes the total and kPointCount.
    const std::map<size_t, int> expected = {{2, 79},  {3, 22}, {4, 26}, {5, 14},
                                            {6, 100}, {7, 2},  {8, 4},  {9, 4}};
    EXPECT_EQ(histogram, expected);

    // The families: 108 walks, 95 pacing lines, 16 exit lanes and the 32 named others.
    std::set<std::string> walks;
    // The set drops repeats, so a pair listed twice in WalkPairs shows up as fewer than 108.
    for (const std::string& name : WalkNames())
        walks.insert(name);
    EXPECT_EQ(walks.size(), 108u);
    std::map<size_t, int> walkHistogram;
    for (const std::string& name : walks) {
        // An assertion, because the next line dereferences the result.
        ASSERT_NE(FindPath(name), nullptr) << "missing walk " << name;
        ++walkHistogram[FindPath(name)->points.size()];
    }
    // A part of the histogram above. Of the 100 paths with six points, 2 are walks, 95 are pacing
    // lines and 3 are among the named others.
    const std::map<size_t, int> walkCounts = {{2, 52}, {3, 18}, {4, 17}, {5, 12},
                                              {6, 2},  {7, 2},  {8, 1},  {9, 4}};
    EXPECT_EQ(walkHistogram, walkCounts);
    int animalLines = 0, exitLanes = 0;
    for (const auto& p : kPaths) {
        std::string name(p.name);
        if (name.starts_with("path_animal_")) {
            ++animalLines;
            EXPECT_EQ(p.points.size(), 6u) << name;
        } else if (name.starts_with("path_positive_") || name.starts_with("path_negative_")) {
            ++exitLanes;
            EXPECT_EQ(p.points.size(), 2u) << name;
        } else {
            // Catches a path that belongs to no family. The 32 others are not counted here: 24 are
            // in the list below, and the gate paths 1 to 8 make up the rest.
            EXPECT_TRUE(walks.count(name) || name.starts_with("path_tour") || name.starts_with("path_ship") ||
                        name.starts_with("path_shuttle") || name == "path_advertlevisitorleave")
                << "unexpected path " << name;
        }
    }
    EXPECT_EQ(animalLines, 95);
    EXPECT_EQ(exitLanes, 16);

    const std::map<std::string, size_t> fixed = {
        {"path_touristcar_into", 6},
        {"path_touristcar_out", 4},
        {"path_touristcar_intoup1", 4},
        {"path_touristcar_intoupline", 8},
        {"path_touristcar_outupline", 8},
        {"path_touristcar_outline", 4},
        {"path_touristwalk_out", 6},
        {"path_touristwalk_into0", 4},
        {"path_touristwalk_ground", 3},
        {"path_tourist_intoupline", 8},
        {"path_touristwalk_into", 4},
        {"path_ship_into", 2},
        {"path_ship_out", 4},
        {"path_shiptouristwalk_into", 4},
        {"path_shiptouristwalk_out", 5},
        {"path_advertlevisitorleave", 6},
        {"path_shuttlegoto2", 3},
        {"path_shuttlepath1", 3},
        {"path_shuttlepath2", 3},
        {"path_shuttlepath3", 5},
        {"path_shuttlevisitorleave", 4},
        {"path_shuttlegoto1", 4},
        {"path_shuttlegoback1", 2},
        {"path_shuttlegoback2", 2},
    };
    for (int n = 1; n <= 8; ++n)
        EXPECT_EQ(Path("path_touristwalk_into" + std::to_string(n)).size(), 2u);
    for (const auto& [name, count] : fixed) {
        ASSERT_NE(FindPath(name), nullptr) << name;
        EXPECT_EQ(FindPath(name)->points.size(), count) << name;
    }
}

TEST(ZooLayoutPathsTest, Rule13_PathsAreNamedAsTheTablesAndConstantsNameThem) {
    // Every walk of the path table is in the store, except the fifteen it is known to lack.
    const std::set<std::string> lacking = {
        "path_1004_1006", "path_1005_1006", "path_1006_1007", "path_1006_1008", "path_1006_1009",
        "path_1006_1010", "path_1007_1006", "path_1008_1006", "path_1009_1011", "path_1009_1012",
        "path_1009_1013", "path_1010_1011", "path_1010_1012", "path_1010_1013", "path_1006_1000"};
    // Counts the rows whose path is present. Without the total, rows lost from the table would go
    // unnoticed, as the loop checks only the rows it is given.
    int found = 0;
    for (const auto& [key, row] : Config::pathConfig::getInstace().AllData) {
        if (lacking.count(row->path)) {
            // Absence is checked too, so adding one of these paths to the store means taking it
            // off the list and raising the count of 88.
            EXPECT_EQ(FindPath(row->path), nullptr) << row->path << " should be absent";
        } else {
            EXPECT_NE(FindPath(row->path), nullptr) << row->path << " of path row " << key;
            ++found;
        }
    }
    EXPECT_EQ(found, 88);
    const auto& g = Config::globalConfig::getInstace();
    for (const std::string* name :
         {&g.NaturalVisitorInto,       &g.NaturalVisitorOut_1,      &g.NaturalVisitorOut_2,
          &g.AdvertVisitorInto_1,      &g.AdvertVisitorInto_2,      &g.AdvertVisitorOut,
          &g.FirstPathOfZoo,           &g.ShuttleVisitorLeavePath,  &g.Path_ShuttleGotoDynamic,
          &g.Path_ShuttleGotoStatuc,   &g.Path_ShuttleGobackStatic, &g.Path_ShuttleGobackDynamic,
          &g.AdvertVisitorLeavePath,   &g.EntryGoBackPath,          &g.EntryQueueObservePath,
          &g.GroundParkingBaseInPath,  &g.GroundParkingBaseInLine,  &g.GroundParkingVisitorObserveBaseLine,
          &g.GroundParkingBaseOutLine, &g.GroundParkingBaseOutPath, &g.GroundParkingVistorBasePath,
          &g.AdvertShipOut_1})
        EXPECT_NE(FindPath(*name), nullptr) << *name;
    // These two constants name paths the store does not have, so they are kept out of the list
    // above and expected to give null.
    EXPECT_EQ(FindPath(g.ShuttleGotoPath), nullptr) << "the store lacks " << g.ShuttleGotoPath;
    EXPECT_EQ(FindPath(g.ShuttleGobackPath), nullptr) << "the store lacks " << g.ShuttleGobackPath;
    for (const auto& [key, row] : Config::ticketConfig::getInstace().AllData)
        EXPECT_NE(FindPath(row->touristwalkinto), nullptr) << row->touristwalkinto;
    for (const auto& [key, row] : Config::exitgateConfig::getInstace().AllData) {
        EXPECT_NE(FindPath(row->positiveexitgate), nullptr) << row->positiveexitgate;
        EXPECT_NE(FindPath(row->negativeexitgate), nullptr) << row->negativeexitgate;
    }
    for (int id : Enclosures())
        EXPECT_NE(FindPath(Config::buildupConfig::getInstace().getCell(id)->outpath), nullptr) << id;
}

// Compares a few paths point by point with literal values. The other tests check relations between
// paths and would not notice a shift that keeps those relations.
TEST(ZooLayoutPathsTest, Rule13_TheGivenRowsAreUsedExactly) {
    struct Given {
        const char* name;
        std::vector<P2> points;
    };
    const std::vector<Given> given = {
        {"path_1000_1001",
         {F(126.24f, -6.48f), F(115.16f, -11.06f), F(99.97f, -9.45f), F(85.0f, -4.37f), F(72.0f, -14.0f)}},
        {"path_touristcar_into",
         {F(304.5f, 68.5f), F(236.4f, 68.5f), F(236.8f, 54.3f), F(179.1f, 53.7f), F(179.52f, -53.5f),
          F(193.88f, -53.5f)}},
        {"path_ship_into", {F(305.2f, 113.6f), F(195.4f, 112.0f)}},
        {"path_animal_11004",
         {F(-362.06f, 63.74f), F(-367.61f, 64.79f), F(-372.22f, 72.6f), F(-379.26f, 66.75f),
          F(-375.66f, 60.99f), F(-371.24f, 51.1f)}},
        {"path_positive_1", {F(-248.4f, 87.3f), F(-250.8f, -43.9f)}},
    };
    for (const Given& row : given) {
        ASSERT_NE(FindPath(row.name), nullptr) << row.name;
        const auto& points = FindPath(row.name)->points;
        // Equal sizes are asserted first because the loop indexes the expected points with the
        // stored path's index.
        ASSERT_EQ(points.size(), row.points.size()) << row.name;
        for (size_t k = 0; k < points.size(); ++k) {
            EXPECT_EQ(Flat(points[k]), row.points[k]) << row.name << " point " << k;
            // Flat keeps only x and z, so the height needs its own check.
            EXPECT_EQ(points[k].y, 0.0f) << row.name << " point " << k;
        }
    }
}

}  // namespace
