/*
 * Checks what a ray cast from a screen point hits and in which order, by asking the event system
 * directly instead of sending input. Most scenes are rows of a table: a function builds the scene,
 * and the expected names are listed from the topmost hit down. The remaining tests cover draw
 * depth, the edges of the screen and turned or scaled graphics. The screen is 720 × 1280, so
 * canvas units equal pixels and the arithmetic needs no scale.
 */
#include <gmock/gmock.h>

#include <functional>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class UIRaycastTest : public uitest::UITest {
  protected:
    // Names of what a pointer at the point hits, best first.
    std::vector<std::string> HitsAt(Vector2 p) {
        // Only the position is filled in, no input is queued and no frame runs, so the result
        // reflects the scene as it stands at the call.
        PointerEventData data(es_);
        data.position = p;
        std::vector<RaycastResult> hits;
        es_->RaycastAll(data, hits);
        std::vector<std::string> names;
        for (auto& h : hits)
            names.push_back(h.gameObject->name());
        return names;
    }
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(720, 1280);
        es_ = MakeEventSystem();
    }
    EventSystem* es_ = nullptr;
};

// Half of 720 × 1280. An image placed at {0, 0} under a centred parent lies around this point, so
// a missing name means it was filtered out, not that the point missed it.
const Vector2 kCentre{360, 640};

// One row of the table. The builder receives the fixture because the helpers that create canvases
// and images are its members; hits must match in order and hold nothing extra.
struct RaycastCase {
    const char* name;
    std::function<void(UIRaycastTest&)> build;
    std::vector<std::string> hits;
};

Image* Img(UIRaycastTest& t, const char* name, Transform* parent, Vector2 size = {200, 200}) {
    return t.MakeImage(name, parent, {0, 0}, size);
}
Canvas* Cv(UIRaycastTest& t, const char* name, int order, RenderMode mode = RenderMode::ScreenSpaceOverlay,
           Camera* cam = nullptr) {
    return t.MakeCanvas(name, order, mode, cam);
}
// At z -100 with clip planes -50 and 200 the camera sees z from -150 to 100, which includes canvas
// content at z 0.
Camera* UICamera() {
    GameObject* go = GameObject::Create("UICamera");
    go->transform()->set_position({0, 0, -100});
    auto* cam = go->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_nearClipPlane(-50);
    cam->set_farClipPlane(200);
    return cam;
}

// The table is filled before any test runs, but the scenes are only described here: no engine
// object exists until a row's function is called.
const std::vector<RaycastCase> kCases = {
    {"canvases sort by sorting order, not by creation",
     [](UIRaycastTest& t) {
         // Created from the highest order down. If later canvases simply lay on top, the result
         // would be the reverse.
         Img(t, "Prompt", Cv(t, "Top", 700)->transform());
         Img(t, "Popup", Cv(t, "Middle", 20)->transform());
         Img(t, "Page", Cv(t, "Low", 10)->transform());
     },
     {"Prompt", "Popup", "Page"}},
    {"within a canvas later siblings and children draw on top",
     [](UIRaycastTest& t) {
         // Drawing goes parent, its children, then the next sibling: Back, Child, Front. Hits are
         // listed from the top, so the other way round.
         Canvas* c = Cv(t, "C", 0);
         Image* back = Img(t, "Back", c->transform(), {400, 400});
         Img(t, "Child", back->transform());
         Img(t, "Front", c->transform(), {300, 300});
     },
     {"Front", "Child", "Back"}},
    {"a graphic that is not a ray cast target is passed through",
     [](UIRaycastTest& t) {
         // Glass is the later sibling and would come first if it counted; it neither appears nor
         // stops the ray.
         Canvas* c = Cv(t, "C", 0);
         Img(t, "Under", c->transform());
         Img(t, "Glass", c->transform())->set_raycastTarget(false);
     },
     {"Under"}},
    {"a canvas group that does not block ray casts lets the pointer through its whole part",
     [](UIRaycastTest& t) {
         // The group sits on Panel alone, yet PanelButton below it drops out too.
         Canvas* c = Cv(t, "C", 0);
         Img(t, "Under", c->transform());
         Image* panel = Img(t, "Panel", c->transform(), {500, 500});
         Img(t, "PanelButton", panel->transform());
         panel->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
     },
     {"Under"}},
    {"a group ignoring its parents blocks again below a group that does not",
     [](UIRaycastTest& t) {
         // Inner's own group cuts it off from Panel's setting and blocks by default, so Inner is
         // hit while Panel itself stays out.
         Canvas* c = Cv(t, "C", 0);
         Image* panel = Img(t, "Panel", c->transform(), {500, 500});
         panel->gameObject()->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
         Image* inner = Img(t, "Inner", panel->transform());
         auto* g = inner->gameObject()->AddComponent<CanvasGroup>();
         g->set_ignoreParentGroups(true);
     },
     {"Inner"}},
    {"a disabled canvas group has no effect",
     [](UIRaycastTest& t) {
         Canvas* c = Cv(t, "C", 0);
         Image* panel = Img(t, "Panel", c->transform());
         auto* g = panel->gameObject()->AddComponent<CanvasGroup>();
         g->set_blocksRaycasts(false);
         g->set_enabled(false);
     },
     {"Panel"}},
    {"inactive objects and disabled graphics are not hit",
     [](UIRaycastTest& t) {
         // Three reasons to be left out: the object is inactive, the graphic is disabled, or an
         // ancestor is inactive, as with UnderHidden.
         Canvas* c = Cv(t, "C", 0);
         Img(t, "Shown", c->transform());
         Img(t, "Hidden", c->transform())->gameObject()->SetActive(false);
         Img(t, "Off", c->transform())->set_enabled(false);
         Image* p = Img(t, "HiddenParent", c->transform());
         Img(t, "UnderHidden", p->transform());
         p->gameObject()->SetActive(false);
     },
     {"Shown"}},
    {"graphics that do not contain the point are not hit; texts are graphics too",
     [](UIRaycastTest& t) {
         Canvas* c = Cv(t, "C", 0);
         // Its centre is at x = 360 + 300 = 660 and it spans 610 to 710, well away from 360.
         Image* off = t.MakeImage("Aside", c->transform(), {300, 0}, {100, 100});
         (void)off;
         GameObject* label =
             t.MakeRect("Label", c->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         // No string is set. The label is hit by its rectangle, which stretches over the canvas,
         // not by its letters.
         label->AddComponent<Text>();
     },
     {"Label"}},
    {"overlay canvases come before camera canvases whatever their order",
     [](UIRaycastTest& t) {
         // The camera canvas has the far higher order, 700 against 0, and still comes second: the
         // render mode is compared first.
         Camera* cam = UICamera();
         Img(t, "OnCamera", Cv(t, "CamCanvas", 700, RenderMode::ScreenSpaceCamera, cam)->transform());
         Img(t, "OnOverlay", Cv(t, "Overlay", 0)->transform());
     },
     {"OnOverlay", "OnCamera"}},
    {"camera canvases sort by sorting order",
     [](UIRaycastTest& t) {
         Camera* cam = UICamera();
         Img(t, "Fixed", Cv(t, "FixedRoot", 10, RenderMode::ScreenSpaceCamera, cam)->transform());
         Img(t, "Prompt", Cv(t, "promptRoot", 700, RenderMode::ScreenSpaceCamera, cam)->transform());
         Img(t, "Normal", Cv(t, "NormalRoot", 0, RenderMode::ScreenSpaceCamera, cam)->transform());
     },
     {"Prompt", "Fixed", "Normal"}},
    {"a nested canvas without its own ray caster hides its graphics; an overriding one sorts by itself",
     [](UIRaycastTest& t) {
         // The ray caster of C does not cover graphics under a nested canvas, so InPlain is
         // missing. Over has its own ray caster and order 1, which puts InOver behind Last on C
         // with order 5.
         Canvas* c = Cv(t, "C", 5);
         GameObject* plain =
             t.MakeRect("Plain", c->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         plain->AddComponent<Canvas>();
         Img(t, "InPlain", plain->transform());
         GameObject* over = t.MakeRect("Over", c->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
         auto* oc = over->AddComponent<Canvas>();
         oc->set_overrideSorting(true);
         oc->set_sortingOrder(1);
         over->AddComponent<GraphicRaycaster>();
         Img(t, "InOver", over->transform());
         Img(t, "Last", c->transform(), {100, 100});
     },
     {"Last", "InOver"}},
};

TEST_F(UIRaycastTest, HitsAreOrderedBySortingThenDrawOrderAndFiltered) {
    for (const RaycastCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Clears the previous row's scene, whose images would otherwise be hit as well. That
        // removes the event system too, so the screen size and es_ must be set again before
        // building.
        Engine::Reset();
        Screen::SetSize(720, 1280);
        es_ = MakeEventSystem();
        c.build(*this);
        EXPECT_EQ(HitsAt(kCentre), c.hits);
    }
}

TEST_F(UIRaycastTest, DepthIsTheDrawOrderAndMinusOneWhenNotDrawn) {
    Canvas* c = MakeCanvas("C");
    Image* a = MakeImage("A", c->transform(), {0, 0}, {10, 10});
    Image* b = MakeImage("B", a->transform(), {0, 0}, {10, 10});
    Image* d = MakeImage("D", c->transform(), {0, 0}, {10, 10});
    EXPECT_EQ(a->depth(), 0);
    EXPECT_EQ(b->depth(), 1);
    EXPECT_EQ(d->depth(), 2);
    // The order becomes D, A, B, so D moves from 2 to 0 and B from 1 to 2. Depth follows the
    // hierarchy at once, without a frame in between.
    d->transform()->SetAsFirstSibling();
    EXPECT_EQ(d->depth(), 0);
    EXPECT_EQ(b->depth(), 2);
    a->gameObject()->SetActive(false);
    // B is active itself but is not drawn because its parent A is inactive. The registry then
    // lists D alone.
    EXPECT_EQ(b->depth(), -1);
    EXPECT_THAT(GraphicRegistry::GetGraphicsForCanvas(c), ::testing::ElementsAre(d));
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<RectTransform>();
    EXPECT_EQ(loose->AddComponent<Image>()->depth(), -1) << "outside a canvas nothing is drawn";
}

TEST_F(UIRaycastTest, PointsOutsideTheScreenOrTheRectangleHitNothing) {
    Canvas* c = MakeCanvas("C");
    MakeImage("Full", c->transform(), {0, 0}, {720, 1280});
    EXPECT_THAT(HitsAt({0, 0}), ::testing::ElementsAre("Full"));
    // Half a pixel inside the far corner; the rectangle reaches right up to the screen's edges.
    EXPECT_THAT(HitsAt({719.5f, 1279.5f}), ::testing::ElementsAre("Full"));
    EXPECT_TRUE(HitsAt({-1, 10}).empty());
    EXPECT_TRUE(HitsAt({10, 1281}).empty());
}

TEST_F(UIRaycastTest, RotatedAndScaledGraphicsAreHitWhereTheyAreDrawn) {
    Canvas* c = MakeCanvas("C");
    Image* bar = MakeImage("Bar", c->transform(), {0, 0}, {400, 40});
    bar->transform()->set_localEulerAngles({0, 0, 90});  // now 40 wide, 400 tall
    // 150 above the centre is within the half length of 200, while 150 to the side is far beyond
    // the half width of 20.
    EXPECT_THAT(HitsAt({360, 640 + 150}), ::testing::ElementsAre("Bar"));
    EXPECT_TRUE(HitsAt({360 + 150, 640}).empty());
    bar->transform()->set_localScale({1, 0.1f, 1});  // 4 wide now
    // The scale acts on the bar's own y axis, which now runs sideways on screen: 40 × 0.1 = 4
    // pixels, from 358 to 362. So 370 misses and 361 hits.
    EXPECT_TRUE(HitsAt({360 + 10, 640}).empty());
    EXPECT_THAT(HitsAt({360 + 1, 640}), ::testing::ElementsAre("Bar"));
    // Turned to face away: skipped while reversed graphics are ignored.
    bar->transform()->set_localEulerAngles({0, 180, 0});
    // The point is the bar's own centre, which turning does not move, so only the facing can
    // exclude it. Switching the setting off below brings the same point back.
    EXPECT_TRUE(HitsAt({360, 640}).empty());
    c->GetComponent<GraphicRaycaster>()->set_ignoreReversedGraphics(false);
    EXPECT_THAT(HitsAt({360, 640}), ::testing::ElementsAre("Bar"));
}

}  // namespace
