// The built-in places against the rules of the zoo's layout: ground, group slots, seats and spots,
// animal lines, ground parking and the camera area.
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ZooLayoutTestSupport.h"
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/parkingConfig.h"

namespace {

using namespace zoolayout;
using BuiltinPathData::kLittleZooAnchors;
using BuiltinPathData::kLittleZooPositions;
using BuiltinPathData::kPaths;

// Takes floats so that a literal such as 56.4f is rounded just as the built-in data is, then
// widens to double. JsonP2 rounds the same way, which is why places can be compared with exact ==
// below.
P2 F(float x, float z) {
    return {x, z};
}

// Scans the group rows for the one whose startid lists the enclosure and turns that row's text key
// into a number. Gives -1 when no row lists it; Rule02 passes the result to slots.at, which throws
// for a group without a slot.
int GroupOf(int enclosure) {
    for (const auto& [key, row] : Config::groupConfig::getInstace().AllData)
        for (int id : row->startid)
            if (id == enclosure) return std::stoi(key);
    return -1;
}

// Keeps the order of the enclosure's animalid list, because Rule08 matches animal spot i with line
// i. Path throws for a name the store lacks, so a bad walkingpath ends the test with that name in
// the message.
std::vector<std::pair<std::string, std::vector<P2>>> AnimalLinesOf(int enclosure) {
    std::vector<std::pair<std::string, std::vector<P2>>> lines;
    for (int animal : Config::buildupConfig::getInstace().getCell(enclosure)->animalid) {
        std::string name = Config::animalupConfig::getInstace().getCell(animal)->walkingpath;
        lines.push_back({name, Path(name)});
    }
    return lines;
}

// --- rule 1: ground -------------------------------------------------------------------------------------

TEST(ZooLayoutPlacesTest, Rule01_PathsSeatsAndSpotsAreOnTheGroundAndAnchorsAtTheirGivenPlaces) {
    for (const auto& path : kPaths)
        for (size_t k = 0; k < path.points.size(); ++k)
            EXPECT_EQ(path.points[k].y, 0.0f) << path.name << " point " << k;
    for (const auto& zoo : kLittleZooPositions) {
        const std::vector<std::pair<const char*, std::span<const engine::Vector3>>> lists = {
            {"seat", zoo.visitPos}, {"wait spot", zoo.waitPos}, {"animal spot", zoo.animalPos}};
        for (const auto& [what, list] : lists)
            for (size_t k = 0; k < list.size(); ++k)
                EXPECT_EQ(list[k].y, 0.0f) << zoo.littleZooID << " " << what << " " << k;
    }
    // The expected places, written out by hand as a check independent of both the data and the
    // scene file. There are 19 entries, and 1006 is not among them.
    const std::map<int, P2> anchors = {
        {1001, F(56.4f, -40.8f)},   {1002, F(51.39f, 14.85f)},  {1003, F(50.99f, 63.7f)},
        {1004, F(0.2f, -33.4f)},    {1005, F(1.0f, 58.2f)},     {1007, F(-289.7f, -36.0f)},
        {1008, F(-290.1f, 43.6f)},  {1009, F(-395.8f, -36.6f)}, {1010, F(-395.6f, 43.6f)},
        {1011, F(-52.6f, -50.2f)},  {1012, F(-52.8f, 3.4f)},    {1013, F(-53.2f, 57.0f)},
        {1014, F(-105.3f, -35.6f)}, {1015, F(-105.3f, 44.4f)},  {1016, F(-158.6f, -49.6f)},
        {1017, F(-158.5f, 4.1f)},   {1018, F(-158.7f, 56.8f)},  {1019, F(-211.6f, -35.5f)},
        {1020, F(-211.7f, 44.7f)}};
    // A hard stop, because the loop indexes Enclosures() by k: 19 anchors match the 19 ids there,
    // so the index stays in range.
    ASSERT_EQ(kLittleZooAnchors.size(), anchors.size());
    for (size_t k = 0; k < kLittleZooAnchors.size(); ++k) {
        const auto& a = kLittleZooAnchors[k];
        EXPECT_EQ(a.littleZooID, Enclosures()[k]) << "anchors in enclosure order";
        // Anchors sit 0.1 above the ground, unlike path points, seats and spots, which must be at
        // exactly 0.
        EXPECT_EQ(a.pos.y, 0.1f) << a.littleZooID;
        EXPECT_EQ(Flat(a.pos), anchors.at(a.littleZooID)) << a.littleZooID;
        // The scene file repeats each anchor, so moving one means changing the built-in data, the
        // scene and the table above together.
        EXPECT_EQ(JsonP2(Scene().at("enclosures").at(std::to_string(a.littleZooID)).at("anchor")),
                  Flat(a.pos));
    }
}

// --- rule 2: group slots --------------------------------------------------------------------------------

TEST(ZooLayoutPlacesTest, Rule02_EveryEnclosureLiesInItsGroupSlot) {
    // Slots from the ground sizes: group 1 is the base scene's; each piece follows the earlier ones.
    const double pieceEast = 26.5;
    // The x range of each group, west end first. Only x is kept, since the groups are laid out
    // along that axis.
    std::map<int, std::pair<double, double>> slots;
    std::map<int, double> offsets;
    // Falls by the groundsize of each piece already placed, so later pieces lie further towards
    // -x. The sum follows the order of the rows, so reordering them moves the slots.
    double offset = 0;
    for (const auto& [key, row] : Config::groupConfig::getInstace().AllData) {
        int g = std::stoi(key);
        // A negative groundsize marks the base scene's group: its slot runs from 26.5 towards +x
        // by ZooPartResLen. It leaves the offset alone, so the first piece still ends at 26.5.
        if (row->groundsize < 0) {
            slots[g] = {pieceEast, pieceEast + Config::globalConfig::getInstace().ZooPartResLen};
            continue;
        }
        // With an offset of -371 and a groundsize of 106 this gives 26.5 - 106 - 371 = -450.5 and
        // 26.5 - 371 = -344.5, the slot expected of group 8 below.
        slots[g] = {pieceEast - row->groundsize + offset, pieceEast + offset};
        offsets[g] = offset;
        offset -= row->groundsize;
    }
    // A fixed pair that catches a change in the ground sizes even when the scene file was changed
    // to match. The outer parentheses keep the commas from splitting the macro's arguments.
    EXPECT_EQ(slots.at(8), (std::pair<double, double>{-450.5, -344.5}));
    for (const auto& entry : Scene().at("groups")) {
        int g = entry.at("group");
        SCOPED_TRACE("group " + std::to_string(g));
        EXPECT_DOUBLE_EQ(entry.at("slotX")[0].get<double>(), slots.at(g).first);
        EXPECT_DOUBLE_EQ(entry.at("slotX")[1].get<double>(), slots.at(g).second);
        // Group 1 is part of the base scene and gets no entry in offsets, so only later groups
        // have a piece offset to compare.
        if (g > 1) {
            EXPECT_DOUBLE_EQ(entry.at("pieceOffsetX").get<double>(), offsets.at(g));
            // Taking the offset away gives the piece's own coordinates, where each piece ends at
            // 26.5. For group 8, -450.5 + 371 = -79.5, which is also 26.5 - 106.
            EXPECT_DOUBLE_EQ(entry.at("pieceLocalX")[0].get<double>(), slots.at(g).first - offsets.at(g));
            EXPECT_DOUBLE_EQ(entry.at("pieceLocalX")[1].get<double>(), pieceEast);
        }
    }
    for (int id : Enclosures()) {
        SCOPED_TRACE("enclosure " + std::to_string(id));
        auto [x0, x1] = slots.at(GroupOf(id));
        // Tests x only, and allows kEps at both ends because coordinates that went through float
        // are not exact.
        auto in = [&](P2 p) { return p.x >= x0 - kEps && p.x <= x1 + kEps; };
        const auto* zoo = FindZoo(id);
        ASSERT_NE(zoo, nullptr);
        // Two opposite corners are enough for the fence: it is parallel to the axes, so they hold
        // its smallest and largest x.
        std::vector<std::pair<std::string, P2>> places = {
            {"anchor", JsonP2(Scene().at("enclosures").at(std::to_string(id)).at("anchor"))},
            {"door", JsonP2(Scene().at("enclosures").at(std::to_string(id)).at("door"))},
            {"fence corner", P2{Fence(id).x0, Fence(id).z0}},
            {"fence corner", P2{Fence(id).x1, Fence(id).z1}}};
        for (auto list : {zoo->visitPos, zoo->waitPos, zoo->animalPos})
            for (P2 p : Flat(list))
                places.push_back({"seat or spot", p});
        // The whole walking line of each animal is checked, not just its start, so no animal can
        // pace into a neighbouring group's ground.
        for (const auto& [name, line] : AnimalLinesOf(id))
            for (P2 p : line)
                places.push_back({name, p});
        for (const auto& [what, p] : places)
            EXPECT_TRUE(in(p)) << what << " " << Str(p) << " outside the slot";
    }
}

// --- rule 8: seats, wait spots, animal spots ------------------------------------------------------------

TEST(ZooLayoutPlacesTest, Rule08_SeatsAreSpacedReachableAndNearestFirst) {
    struct Counts {
        size_t seats, waits;
    };
    // Enclosures 1001 to 1004 have 20 seats and 20 wait spots, 1005 has one seat more, and the ids
    // from 1007 on have 15 of each.
    auto expected = [](int id) {
        return id <= 1004 ? Counts{20, 20} : id == 1005 ? Counts{21, 20} : Counts{15, 15};
    };
    // Stops here on a mismatch, since the loop reads Enclosures()[n] for each record.
    ASSERT_EQ(kLittleZooPositions.size(), Enclosures().size());
    const auto fences = AllFences();
    for (size_t n = 0; n < kLittleZooPositions.size(); ++n) {
        const auto& zoo = kLittleZooPositions[n];
        const int id = zoo.littleZooID;
        SCOPED_TRACE("enclosure " + std::to_string(id));
        EXPECT_EQ(id, Enclosures()[n]) << "records in enclosure order";
        EXPECT_EQ(zoo.visitPos.size(), expected(id).seats);
        EXPECT_EQ(zoo.waitPos.size(), expected(id).waits);
        EXPECT_EQ(zoo.animalPos.size(), 5u);
        const P2 door = JsonP2(Scene().at("enclosures").at(std::to_string(id)).at("door"));
        const Rect fence = Fence(id);
        auto seats = Flat(zoo.visitPos);
        for (size_t i = 0; i < seats.size(); ++i) {
            // Starting j at i + 1 compares each pair once and never a seat with itself; 21 seats
            // give 210 pairs.
            for (size_t j = i + 1; j < seats.size(); ++j)
                EXPECT_GE(Distance(seats[i], seats[j]), 2.5) << "seats " << i << " and " << j;
            // Seat 0 must be strictly nearest, so a tie fails too. Nothing is asked of the order
            // among the other seats.
            if (i > 0) {
                EXPECT_LT(Distance(seats[0], door), Distance(seats[i], door))
                    << "seat 0 is not the nearest to the door: seat " << i << " is nearer";
            }
            // The walk is tested against the fences of all enclosures, not just its own. Running
            // along a fence edge is allowed. AllFences follows the order of Enclosures(), so f
            // also names the fence that was hit.
            for (size_t f = 0; f < fences.size(); ++f)
                EXPECT_FALSE(SegmentEntersInterior(fences[f], door, seats[i]))
                    << "the walk from the door to seat " << i << " crosses the fence of " << Enclosures()[f];
            // On the walkway side: outside the fence, beyond the same fence edge as the door.
            bool sameSide = (seats[i].x > fence.x1 && door.x > fence.x1) ||
                            (seats[i].x < fence.x0 && door.x < fence.x0) ||
                            (seats[i].z > fence.z1 && door.z > fence.z1) ||
                            (seats[i].z < fence.z0 && door.z < fence.z0);
            // One shared edge is enough, so a seat diagonally off a fence corner passes if the
            // door lies beyond either of the two edges there.
            EXPECT_TRUE(sameSide) << "seat " << i << " " << Str(seats[i])
                                  << " is not on the door's side of the fence";
        }
        // Five distinct wait spots, cycled.
        auto waits = Flat(zoo.waitPos);
        // Holds coordinate pairs because P2 has equality but no ordering, which a set needs.
        std::set<std::pair<double, double>> distinct;
        for (size_t i = 0; i < 5; ++i)
            distinct.insert({waits[i].x, waits[i].z});
        EXPECT_EQ(distinct.size(), 5u);
        // Spot 7 must equal spot 2, for example. A list of 20 thus goes round the five places four
        // times, a list of 15 three times.
        for (size_t i = 0; i < waits.size(); ++i)
            EXPECT_EQ(waits[i], waits[i % 5]) << "wait spot " << i;
        // Animal spot i is where the enclosure's i-th animal starts pacing.
        auto lines = AnimalLinesOf(id);
        // The match is exact, so moving the first point of a line means moving its animal spot as
        // well. lines.at throws if the enclosure has fewer than five animals.
        for (size_t i = 0; i < 5; ++i)
            EXPECT_EQ(Flat(zoo.animalPos[i]), lines.at(i).second.front())
                << "animal spot " << i << " and " << lines[i].first;
    }
}

TEST(ZooLayoutPlacesTest, Rule08_TheGivenSeatsAndSpotsAreUsedExactly) {
    const auto* z1001 = FindZoo(1001);
    ASSERT_NE(z1001, nullptr);
    // Only the first three seats are given; the others are bound just by the spacing and reach
    // rules of the test above.
    const std::vector<P2> seats = {F(65.6f, -18.8f), F(59.5f, -17.2f), F(62.6f, -17.7f)};
    for (size_t i = 0; i < seats.size(); ++i)
        EXPECT_EQ(Flat(z1001->visitPos[i]), seats[i]) << "1001 seat " << i;
    const std::vector<P2> waits = {F(78.13f, -36.8f), F(78.05f, -43.5f), F(77.85f, -49.97f),
                                   F(77.82f, -56.36f), F(77.67f, -61.91f)};
    for (size_t i = 0; i < z1001->waitPos.size(); ++i)
        EXPECT_EQ(Flat(z1001->waitPos[i]), waits[i % 5]) << "1001 wait spot " << i;
    // All animal spots of 1001 are one point. Since spot i is also the start of line i, its first
    // five animals' lines must all begin there.
    for (size_t i = 0; i < z1001->animalPos.size(); ++i)
        EXPECT_EQ(Flat(z1001->animalPos[i]), F(59.6f, -43.75f)) << "1001 animal spot " << i;
    const auto* z1005 = FindZoo(1005);
    ASSERT_NE(z1005, nullptr);
    // A hard stop, because the next check reads index 20, which exists only with 21 seats.
    ASSERT_EQ(z1005->visitPos.size(), 21u);
    EXPECT_EQ(Flat(z1005->visitPos[20]), F(4.8f, 74.2f)) << "1005's 21st seat";
    EXPECT_EQ(FindZoo(1006), nullptr);
}

// --- rule 9: animal lines -------------------------------------------------------------------------------

TEST(ZooLayoutPlacesTest, Rule09_AnimalLinesLieInsideTheirFenceClearOfSeats) {
    // Seats of all enclosures are gathered first, because a line must keep clear of a neighbour's
    // seats as well as its own.
    std::vector<P2> allSeats;
    for (const auto& zoo : kLittleZooPositions)
        for (P2 p : Flat(zoo.visitPos))
            allSeats.push_back(p);
    int lines = 0;
    for (const auto& path : kPaths) {
        std::string name(path.name);
        if (!name.starts_with("path_animal_")) continue;
        ++lines;
        // The prefix "path_animal_" is 12 characters long, so the three digits after it are the
        // species number.
        int species = std::stoi(name.substr(12, 3));
        // Species 107 belongs to enclosure 1007, since 1000 + (107 - 100) = 1007.
        int enclosure = 1000 + (species - 100);
        // Must come before Fence, which throws for an id the scene does not have.
        ASSERT_NE(FindZoo(enclosure), nullptr) << name << " belongs to no enclosure";
        const Rect fence = Fence(enclosure);
        auto p = Flat(path.points);
        // A point on the fence itself fails. Checking the points is enough: a rectangle is convex,
        // so the stretches between inner points stay inside too.
        for (size_t k = 0; k < p.size(); ++k)
            EXPECT_TRUE(fence.ContainsStrictly(p[k]))
                << name << " point " << k << " " << Str(p[k]) << " outside " << enclosure << "'s fence";
        // Measures to the whole stretch between two points, as an animal can pass close to a seat
        // midway. Writing k + 1 < size keeps an empty path from wrapping the unsigned count.
        for (P2 seat : allSeats)
            for (size_t k = 0; k + 1 < p.size(); ++k)
                EXPECT_GE(PointSegmentDistance(seat, p[k], p[k + 1]), 1.0)
                    << name << " passes seat " << Str(seat);
    }
    // 19 enclosures with five lines each. The count also keeps the loop from passing when no name
    // matches the prefix.
    EXPECT_EQ(lines, 95);
    // Every animal that can be placed has its line; the theropods of 1006 (no enclosure row) have none.
    for (const auto& [key, row] : Config::animalupConfig::getInstace().AllData) {
        // Looks at the second and third characters of the key: one that starts with 106 gives
        // "06". FindPath is used because Path would throw where no line is expected.
        if (key.substr(1, 2) == "06")
            EXPECT_EQ(FindPath(row->walkingpath), nullptr) << row->walkingpath;
        else
            EXPECT_NE(FindPath(row->walkingpath), nullptr) << row->walkingpath;
    }
}

// --- rule 11: ground parking ----------------------------------------------------------------------------

struct Segment {
    // Names the lane in failure messages; it takes no part in the geometry.
    std::string what;
    P2 a, b;
};

TEST(ZooLayoutPlacesTest, Rule11_GroundParkingCornersAreRightAnglesAndBaysClear) {
    const auto& g = Config::globalConfig::getInstace();
    const auto& side = Config::parkingConfig::getInstace().getCell(1)->openseatdir;
    const auto f = g.SceneForward;
    // Drops the height and keeps x and z, the two axes of the ground plane.
    const P2 forward{f[0], f[2]};
    auto inLine = Path(g.GroundParkingBaseInLine), outLine = Path(g.GroundParkingBaseOutLine);
    auto inBase = Path(g.GroundParkingBaseInPath), outBase = Path(g.GroundParkingBaseOutPath);
    const int groups = g.MaxNumGroundParkingGroup, spaces = g.NumGroundParkingGroupSpace;
    // These sizes are asserted because the lists are indexed by group below: one entry for each
    // row of bays.
    ASSERT_EQ(inLine.size(), static_cast<size_t>(groups));
    ASSERT_EQ(outLine.size(), static_cast<size_t>(groups));
    ASSERT_EQ(Path(g.GroundParkingVisitorObserveBaseLine).size(), static_cast<size_t>(groups));
    ASSERT_EQ(side.size(), static_cast<size_t>(groups));
    // True only when the dot product is exactly 0. Going straight on fails as well, so each inner
    // point of a path has to be a real turn.
    auto rightAngle = [](P2 a, P2 b, P2 c) { return Dot(b - a, c - b) == 0; };
    const double backOut = g.CarRightAnglesRadius + 1;  // where backing out of a bay ends, along f
    auto backedOut = [&](P2 s) { return s + P2{forward.x * backOut, forward.z * backOut}; };

    // s is the point on the row's road where a car turns in, and c is the centre of the bay
    // itself.
    struct Bay {
        int group, idx;
        P2 s, c;
    };
    std::vector<Bay> bays;
    std::vector<Segment> lanes;  // every stretch a car drives, but a bay's own stub
    // Splits a path into its stretches: three points give two entries with the same label.
    auto addPath = [&](const std::string& what, const std::vector<P2>& p) {
        for (size_t k = 0; k + 1 < p.size(); ++k)
            lanes.push_back({what, p[k], p[k + 1]});
    };
    for (int group = 0; group < groups; ++group) {
        SCOPED_TRACE("group " + std::to_string(group));
        const P2 a = inLine[group];
        EXPECT_EQ(outLine[group].z, a.z) << "L_out shares the in-line point's z";
        EXPECT_GE(outLine[group].x, a.x + 40) << "L_out is at least 40 along from A";
        const auto& json = Scene().at("groundParking").at("rows").at(group);
        for (int idx = 0; idx < spaces; ++idx) {
            // Works out the road point from the configuration, stepping away from A against the
            // forward direction, one space further for each bay.
            P2 s = a - P2{forward.x * (g.GroundParkingFristSpaceOffset + idx * g.GroundParkingSpace),
                          forward.z * (g.GroundParkingFristSpaceOffset + idx * g.GroundParkingSpace)};
            // The bay lies off the road in z only; the sign in openseatdir picks the side of the
            // road for the whole row.
            P2 c = s + P2{0, side[group] * g.GroundParkingSpacePosOffset};
            // The same point in plain numbers: bays 0, 1 and 2 turn off 8, 13 and 18 along x from
            // A. This holds only if the forward direction runs along x.
            EXPECT_EQ(s, (a + P2{8.0 + 5.0 * idx, 0}));
            EXPECT_EQ(JsonP2(json.at("bays").at(idx)), c) << "the scene's bay " << idx << " is the cars' bay";
            EXPECT_EQ(JsonP2(json.at("roadPoints").at(idx)), s) << "the scene's road point " << idx;
            bays.push_back({group, idx, s, c});
            std::vector<P2> in = inBase;
            in.insert(in.end(), {a, s, c});
            // The two end points are skipped, having no corner. As A to s runs along x, the corner
            // at A forces A to have the same x as the last point of the in base path.
            for (size_t k = 1; k + 1 < in.size(); ++k)
                EXPECT_TRUE(rightAngle(in[k - 1], in[k], in[k + 1])) << "in path corner " << Str(in[k]);
            // The route after backing out: along the row to L_out, then the shared base path. The
            // corner at L_out forces it to share its x with the first point of that path.
            std::vector<P2> out = {backedOut(s), outLine[group]};
            out.insert(out.end(), outBase.begin(), outBase.end());
            for (size_t k = 1; k + 1 < out.size(); ++k)
                EXPECT_TRUE(rightAngle(out[k - 1], out[k], out[k + 1])) << "out path corner " << Str(out[k]);
            // Added once for each row: the lane in to the last bay already covers the road points
            // of the nearer bays, which lie on the same line.
            if (idx == spaces - 1) {
                std::string row = "row of group " + std::to_string(group);
                addPath(row + " in", {inBase.back(), a, s});
                addPath(row + " out", {backedOut(s), outLine[group]});
                addPath(row + " out leg", {outLine[group], outBase.front()});
            }
        }
    }
    addPath("in base path", inBase);
    addPath("out base path", outBase);
    addPath("arrival road", Path(g.NaturalVisitorInto));
    addPath("departure road", Path(g.NaturalVisitorOut_2));

    // A car (under 4.5 wide and 8 long) parked in a bay stays clear of every lane a car drives (half a car
    // wide), of the garage and of the other bays.
    const double halfWidth = 4.5 / 2, halfLength = 8.0 / 2;
    const Rect garage = JsonRect(Scene().at("buildings").at("garage").at("min"),
                                 Scene().at("buildings").at("garage").at("max"));
    EXPECT_EQ(Scene().at("groundParking").at("carMaxSize"), nlohmann::json::parse("[4.5, 8.0]"));
    for (const Bay& bay : bays) {
        SCOPED_TRACE("bay group " + std::to_string(bay.group) + " space " + std::to_string(bay.idx));
        // The length runs along z because cars turn off the road in that direction; the width runs
        // along the row.
        Rect car{bay.c.x - halfWidth, bay.c.z - halfLength, bay.c.x + halfWidth, bay.c.z + halfLength};
        // Cars drive along the middle of a lane, so half a width is kept free. The centre of a bay
        // must therefore lie more than 4 + 2.25 = 6.25 from its own row's road.
        for (const Segment& lane : lanes)
            EXPECT_GT(RectSegmentDistance(car, lane.a, lane.b), halfWidth)
                << "too close to the " << lane.what;
        for (auto [a, b] : Edges(garage))
            EXPECT_GT(RectSegmentDistance(car, a, b), 0) << "touches the garage";
        for (const Bay& other : bays) {
            // Compares addresses, which works because both loops go through the same vector by
            // reference.
            if (&other == &bay) continue;
            Rect o{other.c.x - halfWidth, other.c.z - halfLength, other.c.x + halfWidth,
                   other.c.z + halfLength};
            // Two cars are apart if a gap exists along either axis, and touching counts as
            // overlap. Neighbours in a row are 5 apart and 4.5 wide, which leaves 0.5.
            EXPECT_TRUE(car.x1 < o.x0 || o.x1 < car.x0 || car.z1 < o.z0 || o.z1 < car.z0)
                << "overlaps the bay of group " << other.group << " space " << other.idx;
        }
    }
}

// --- rule 14: camera area -------------------------------------------------------------------------------

TEST(ZooLayoutPlacesTest, Rule14_CameraAreaIsConvexHoldsTheStartAndTheBuildingsButNotTheCarStarts) {
    const auto& g = Config::globalConfig::getInstace();
    const auto& cam = Scene().at("camera");
    const int atStart = 2;  // a new game loads its first two groups
    auto area = CameraArea(atStart);
    const P2 ld = area[0], lu = area[1], ru = area[2], rd = area[3];
    // Order lower-left, upper-left, upper-right, lower-right: screen-up is -x, screen-right +z (yaw -90).
    EXPECT_DOUBLE_EQ(cam.at("rotationEuler")[1].get<double>(), -90.0);
    EXPECT_LT(lu.x, ld.x);
    EXPECT_LT(ru.x, rd.x);
    EXPECT_LT(ld.z, rd.z);
    EXPECT_LT(lu.z, ru.z);
    // Checks both ends of the range: the upper corners move with the number of loaded groups, so a
    // shape that is convex in one state need not be in the other.
    for (const auto& poly : {area, CameraArea(g.InitMaxGroupNum)}) {
        double first = Cross(poly[1] - poly[0], poly[2] - poly[1]);
        for (size_t k = 0; k < poly.size(); ++k) {
            // The turn from one edge to the next, with indices wrapping round: k = 3 uses corners
            // 3, 0 and 1.
            double c = Cross(poly[(k + 1) % 4] - poly[k], poly[(k + 2) % 4] - poly[(k + 1) % 4]);
            // All turns must go the same way as the first. A turn within kEps of straight fails
            // too, since it would make the corner pointless.
            EXPECT_TRUE(std::abs(c) > kEps && (c > 0) == (first > 0)) << "not convex at corner " << k + 1;
        }
    }
    const P2 init = JsonP2(cam.at("editorInitPos"));
    EXPECT_EQ(Node("Camera"), init);
    // InsideConvex counts the border as outside, so the start needs some room on each side.
    EXPECT_TRUE(InsideConvex(area, init)) << "editorInitPos is outside the area of a new game";
    // The camera component's own default start must be reachable too.
    EXPECT_TRUE(InsideConvex(area, F(-4.63f, -8.44f)))
        << "the default start is outside the area of a new game";
    // In the same order as the corners CameraArea returns, because k indexes both.
    const char* corners[] = {"leftdown", "leftup", "rightup", "rightdown"};
    // With InitMaxGroupNum groups loaded nothing is left to shift, so the nodes must equal the
    // corners as stored in the scene.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Node(std::string("camer_range/editor_pos_range/") + corners[k]),
                  CameraArea(g.InitMaxGroupNum)[k])
            << corners[k];
    for (const char* child : {"camer_range/cross_point", "camer_range/try_point", "camer_range/moveto_point"})
        EXPECT_TRUE(Scene().at("nodes").contains(child)) << child;

    // The view: fully zoomed out, the ground seen around the centre point.
    const double pitch = cam.at("rotationEuler")[0].get<double>() * std::numbers::pi / 180.0;
    const double size = cam.at("maxOrthographicSize").get<double>();
    // The tilt stretches the view along x, which is up the screen: at a pitch of 30 degrees a size
    // of 10 covers 20 of ground. Along z only the window's width to height ratio counts.
    EXPECT_NEAR(VisibleHalfExtent().x, size / std::sin(pitch), 0.01);
    EXPECT_NEAR(VisibleHalfExtent().z,
                size * cam.at("viewWindow")[0].get<double>() / cam.at("viewWindow")[1].get<double>(), 0.01);

    // The gate and car-park buildings can be centred.
    std::vector<std::string> buildings = {"damen/damen_02", "damen/parking_01", "ParckingSencePos"};
    // Adds the numbered children 1 to 8 of both parents. Node throws for a name the scene lacks,
    // so renaming one breaks this test.
    for (int n = 1; n <= 8; ++n) {
        buildings.push_back("TestDaMen/" + std::to_string(n));
        buildings.push_back("damen/damen_02/" + std::to_string(n));
    }
    for (const std::string& b : buildings) {
        P2 p = Node(b);
        EXPECT_TRUE(InsideConvex(area, p)) << b << " cannot be centred";
        // Measures the distance to the lower, left and right sides, taken from the two lower
        // corners. The upper side is not measured.
        EXPECT_GE(std::min({ld.x - p.x, p.z - ld.z, rd.z - p.z}), 5.0) << b << " sits at the area's edge";
    }
    // Cars and the ship start out of sight, a car length beyond the screen's edge.
    const double margin = 4.0;
    // The hardest case for staying hidden: with all groups loaded the camera can go furthest up
    // the screen.
    const auto largest = CameraArea(g.InitMaxGroupNum);
    // Only the first point of each path is tested. CanBeSeen widens it by half the view plus the
    // margin and looks for contact with the camera area, so a start that just touches counts as
    // seen.
    for (const std::string& name : {g.NaturalVisitorInto, g.GroundParkingBaseInPath, g.AdvertVisitorInto_1})
        EXPECT_FALSE(CanBeSeen(Path(name).front(), margin, largest)) << name << " starts in sight";
}

}  // namespace
