// What the zoo camera shows fully zoomed out: the opening view of a new game and the far end of
// its area, each clear of the main screen's top bar and bottom buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ZooLayoutTestSupport.h"
#include "config/globalConfig.h"

namespace {

using namespace zoolayout;

// Shares of the portrait screen the main page covers: the top bar across the top and a button in
// each bottom corner, about a third of the width each; the bottom middle stays open.
constexpr double kTopBar = 0.09;
constexpr double kBottomButtons = 0.115;
constexpr double kCornerWidth = 1.0 / 3.0;

// Where a ground point lands on the screen of a camera centred on `centre`, fully zoomed out:
// (0, 0) is the top left, (1, 1) the bottom right. Screen-up is -x, screen-right +z.
P2 OnScreen(P2 centre, P2 p) {
    const P2 h = VisibleHalfExtent();
    return {0.5 + (p.z - centre.z) / (2.0 * h.z), 0.5 + (p.x - centre.x) / (2.0 * h.x)};
}

// Whether a screen point is at least `margin` (a share of the screen) clear of the edges and of
// what the main page covers. P2's x is across the screen, z down it.
bool Clear(P2 s, double margin) {
    const double across = s.x, down = s.z;
    if (across < margin || across > 1.0 - margin || down < kTopBar + margin || down > 1.0 - margin)
        return false;
    const bool inCorner = across < kCornerWidth + margin || across > 1.0 - kCornerWidth - margin;
    return !inCorner || down <= 1.0 - kBottomButtons - margin;
}

P2 OpeningCentre() {
    return JsonP2(Scene().at("camera").at("editorInitPos"));
}

TEST(ZooOpeningView, ShowsTheFirstEnclosureWithItsAnimalAndSeats) {
    const P2 centre = OpeningCentre();
    const BuiltinPathData::LittleZooPositions* first = FindZoo(1001);
    ASSERT_NE(first, nullptr);
    struct Sight {
        std::string what;
        P2 where;
        double margin;
    };
    std::vector<Sight> sights;
    for (const P2& p : Flat(first->animalPos))
        sights.push_back({"the animal's spot, with room to wander", p, 0.1});
    for (const P2& p : Flat(first->visitPos))
        sights.push_back({"a seat", p, 0.02});
    const Rect fence = Fence(1001);
    // The fence along the screen's height: its far edge below the top bar, its near edge on screen.
    const double across = (std::max(fence.z0, centre.z - VisibleHalfExtent().z) + fence.z1) / 2.0;
    sights.push_back({"the fence's far edge", {fence.x0, across}, 0.0});
    sights.push_back({"the fence's near edge", {fence.x1, across}, 0.0});
    // Where visitors come from the gates.
    sights.push_back({"the enclosure's door", JsonP2(Scene().at("enclosures").at("1001").at("door")), 0.05});
    ASSERT_GE(sights.size(), 6u);
    for (const Sight& s : sights) {
        const P2 at = OnScreen(centre, s.where);
        EXPECT_TRUE(Clear(at, s.margin))
            << s.what << " at " << Str(s.where) << " lands at (" << at.x << ", " << at.z << ") of the screen";
    }
}

TEST(ZooOpeningView, EveryGroundParkingBayCanBeBroughtClearOfTheBottomButtons) {
    // The car park is at the area's lower end; the camera goes as far towards each bay as it may.
    const std::vector<P2> area = CameraArea(Config::globalConfig::getInstace().InitMaxGroupNum);
    const double lowestX = area[0].x;
    const double leftZ = area[0].z, rightZ = area[3].z;
    int bays = 0;
    for (const auto& row : Scene().at("groundParking").at("rows")) {
        for (const auto& b : row.at("bays")) {
            const P2 bay = JsonP2(b);
            const P2 centre{std::min(bay.x, lowestX - 0.01), std::clamp(bay.z, leftZ + 0.01, rightZ - 0.01)};
            ASSERT_TRUE(InsideConvex(area, centre)) << Str(centre);
            // Rows run across the whole width, so the bay must clear the buttons' band itself.
            const P2 at = OnScreen(centre, bay);
            EXPECT_TRUE(Clear(at, 0.02) && at.z <= 1.0 - kBottomButtons - 0.02)
                << "the bay at " << Str(bay) << " lands at (" << at.x << ", " << at.z
                << ") of the screen at best";
            ++bays;
        }
    }
    EXPECT_GE(bays, 40);
}

}  // namespace
