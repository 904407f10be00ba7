/*
 * Checks where UI rectangles land on screen, by building small canvases, placing objects with
 * given anchors, pivot, position and size, and comparing the computed screen rectangle with known
 * numbers. The expected values follow one rule: the anchors span part of the parent, size is added
 * to that span, and the pivot sits at position from the matching point between the anchors. Screen
 * y grows upwards. Later tests change the screen, the parent or the transform itself and check
 * that anchored values and placement stay in step.
 */
#include <gmock/gmock.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

namespace {

class UIRectTransformTest : public uitest::UITest {};

using uitest::ExpectRect;

// size is what the anchors' span grows by, so it is the full size when both anchors coincide and
// may be negative when they are apart: the bottom strip's -40 turns 720 into 680 wide, and its x
// becomes 360 - 340 = 20.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
    Rect canvasRect;  // in canvas units (720 × 1280 reference); the screen rect is this × the scale
};

// Rectangles directly under a 720 × 1280 canvas.
const std::vector<LayoutCase> kLayouts = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {310, 590, 100, 100}},
    {"centred, moved", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -40}, {100, 60}, {360, 570, 100, 60}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 720, 1280}},
    {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {200, 100}, {10, 1160, 200, 100}},
    {"bottom strip with margins", {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-40, 100}, {20, 30, 680, 100}},
    {"right half, pivot at the left", {0.5f, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, -200}, {360, 100, 360, 1080}},
};

TEST_F(UIRectTransformTest, RectanglesFollowAnchorsPivotAndSizeOnScaledScreens) {
    struct Screenful {
        int w, h;
        float scale;
        RenderMode mode;
    };
    // Both sizes keep the 720 × 1280 proportions, so width and height give the same factor: 540 /
    // 720 = 960 / 1280 = 0.75.
    for (Screenful s : {Screenful{540, 960, 0.75f, RenderMode::ScreenSpaceOverlay},
                        Screenful{720, 1280, 1.0f, RenderMode::ScreenSpaceOverlay},
                        Screenful{540, 960, 0.75f, RenderMode::ScreenSpaceCamera},
                        Screenful{720, 1280, 1.0f, RenderMode::ScreenSpaceCamera}}) {
        // Each pass starts from a reset engine, and the screen size is set before the canvas is
        // made because the scale factor is read right after MakeCanvas, with no frame in between.
        Engine::Reset();
        Screen::SetSize(s.w, s.h);
        // The canvas root's rig: an orthographic camera 100 behind the root, the canvas 100 in front of it.
        GameObject* rig = GameObject::Create("UIRoot");
        rig->AddComponent<RectTransform>();
        GameObject* camObj = GameObject::Create("UICamera", rig->transform());
        camObj->transform()->set_localPosition({0, 0, -100});
        auto* cam = camObj->AddComponent<Camera>();
        cam->set_orthographic(true);
        cam->set_nearClipPlane(-50);
        cam->set_farClipPlane(200);
        Canvas* canvas = MakeCanvas("canvas", 0, s.mode, cam, rig->transform());
        ASSERT_NEAR(canvas->scaleFactor(), s.scale, 1e-6f);
        for (const LayoutCase& c : kLayouts) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s.w) +
                         (s.mode == RenderMode::ScreenSpaceCamera ? " (camera)" : " (overlay)"));
            GameObject* go =
                MakeRect(c.name, canvas->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
            auto* rt = static_cast<RectTransform*>(go->transform());
            std::optional<Rect> screen = RectTransformUtility::GetScreenRect(rt);
            ASSERT_TRUE(screen.has_value());
            const Rect& e = c.canvasRect;
            ExpectRect(*screen, {e.x * s.scale, e.y * s.scale, e.width * s.scale, e.height * s.scale});
            // rect() stays in canvas units while the screen rectangle is scaled: at 0.75 the
            // bottom strip is 680 wide here but 510 pixels on screen.
            EXPECT_NEAR(rt->rect().width, e.width, 1e-3f);
            EXPECT_NEAR(rt->rect().height, e.height, 1e-3f);
            EXPECT_EQ(rt->anchoredPosition(), c.position);
        }
    }
}

TEST_F(UIRectTransformTest, NestedRectanglesUseTheirParentsRectangle) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* panel =
        MakeRect("Panel", canvas->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-100, -50}, {400, 300});
    // Panel: pivot at its lower left, 100 left and 50 below the centre: x 260..660, y 590..890.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // For the inset case the panel's 400 × 300 shrinks by 20 each way to 380 × 280 around its
    // centre (460, 740), giving the corner (270, 600).
    for (const Case& c : std::vector<Case>{
             {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50}, {610, 840, 50, 50}},
             {"stretched with insets",
              {0, 0},
              {1, 1},
              {0.5f, 0.5f},
              {0, 0},
              {-20, -20},
              {270, 600, 380, 280}},
             {"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {260, 590, 200, 300}},
         }) {
        SCOPED_TRACE(c.name);
        GameObject* go =
            MakeRect(c.name, panel->transform(), c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
        ExpectRect(*RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(go->transform())),
                   c.screen);
    }
}

TEST_F(UIRectTransformTest, AScreenResizeKeepsAnchoredPositionsAndMovesWithTheAnchors) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* corner =
        MakeRect("Corner", canvas->transform(), {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    auto* rt = static_cast<RectTransform*>(corner->transform());
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {610, 1220, 100, 50});
    // A wider window: expand keeps the scale at 1 and the canvas grows to 900 wide.
    Screen::SetSize(900, 1280);
    // The new size reaches the canvas during a frame; after it the right edge is at 900, so x is
    // 900 - 10 - 100 = 790, while the scale is the smaller of 900 / 720 and 1280 / 1280.
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 1.0f, 1e-6f);
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {790, 1220, 100, 50});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-10, -10));
    // A smaller one scales everything down.
    Screen::SetSize(360, 640);
    Frames(1);
    EXPECT_NEAR(canvas->scaleFactor(), 0.5f, 1e-6f);
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {305, 610, 50, 25});
}

TEST_F(UIRectTransformTest, OffsetsAndEdgeInsetsAgreeWithSizeAndPosition) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* go = MakeRect("R", canvas->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* rt = static_cast<RectTransform*>(go->transform());
    // Offsets are measured from the anchors to the lower left and upper right corners, so a
    // negative offsetMax pulls inwards: the width is 720 - 10 - 30 = 680, the height 1280 - 20 -
    // 40 = 1220.
    rt->set_offsetMin({10, 20});
    rt->set_offsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {10, 20, 680, 1220});
    // What the canvas root does to its layers: insets 0 and size 0 from the left and top, then stretch.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, 0);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0, 0);
    // The inset calls have left position and size at zero, so stretching the anchors afterwards
    // fills the parent; leftovers from the offsets above would show up as margins.
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {0, 0, 720, 1280});
    // The anchors stay stretched, so the width of 100 is reached through sizeDelta: 100 - 720 =
    // -620.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 1e-4f);
    EXPECT_NEAR(rt->sizeDelta().x, -620, 1e-4f);
}

TEST_F(UIRectTransformTest, MovingThroughTheTransformChangesTheAnchoredPosition) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* go = MakeRect("R", canvas->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 200}, {10, 10});
    auto* rt = static_cast<RectTransform*>(go->transform());
    rt->set_position(rt->position() + Vector3(5, 7, 0));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(105, 207));
    rt->Translate({1, 1, 0});
    // The parent changes shape right after a move: the move is kept.
    rt->set_localPosition(rt->localPosition() + Vector3(10, 0, 0));
    Screen::SetSize(900, 1280);
    // No frame runs between the last moves and this forced layout, so the moves must be taken in
    // before the parent's new rectangle is applied: 105 + 1 + 10 = 116 and 207 + 1 = 208.
    Canvas::ForceUpdateCanvases();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(116, 208));
}

TEST_F(UIRectTransformTest, ReparentingKeepsAnchoredLayoutOrWorldPlacementAsAsked) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* left = MakeRect("Left", canvas->transform(), {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* right =
        MakeRect("Right", canvas->transform(), {0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* item = MakeRect("Item", left->transform(), {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 50});
    auto* rt = static_cast<RectTransform*>(item->transform());
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {0, 10, 360, 50});

    // With false the anchored values are kept and read against the new parent, which carries the
    // item to the right half.
    rt->SetParent(right->transform(), false);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, 10));
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {360, 10, 360, 50});

    // With true the anchored position is recomputed instead: the pivot is at x 540 on screen and
    // the left half's middle at 180, so x becomes 360.
    rt->SetParent(left->transform(), true);  // stays where it is on screen
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {360, 10, 360, 50});
    EXPECT_EQ(rt->anchoredPosition(), Vector2(360, 10));
}

// A RectTransform takes over the place of the transform the object was created with: local values,
// children and the other components survive, while references to the old transform become empty.
TEST_F(UIRectTransformTest, AddingARectTransformReplacesThePlainOneInPlace) {
    GameObject* parent = GameObject::Create("P");
    parent->transform()->set_localPosition({1, 2, 3});
    parent->transform()->set_localScale({2, 2, 2});
    GameObject* child = GameObject::Create("C", parent->transform());
    auto* log = parent->AddComponent<enginetest::Recorder>();
    Transform* before = parent->transform();
    Ref<Transform> oldRef(before);

    auto* rt = parent->AddComponent<RectTransform>();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(parent->transform(), rt);
    EXPECT_FALSE(oldRef) << "the plain transform is gone";
    EXPECT_EQ(rt->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(rt->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child->transform()->parent(), rt);
    EXPECT_EQ(rt->childCount(), 1);
    EXPECT_EQ(parent->GetComponent<enginetest::Recorder>(), log);
    EXPECT_EQ(parent->GetComponents<Transform>().size(), 1u);
    // Asking again gives the same one; a plain transform cannot take its place back.
    EXPECT_EQ(parent->AddComponent<RectTransform>(), rt);
    EXPECT_EQ(parent->AddComponent<Transform>(), nullptr);
    EXPECT_EQ(parent->transform(), rt);
    Object::Destroy(parent);
    EXPECT_FALSE(Ref<RectTransform>(nullptr));
}

// Copying keeps the layout values, not the resulting rectangle: the cell is 340 wide in the
// 360-wide panel, but its copy is 720 - 20 = 700 wide under the canvas, with its top 10 below
// 1280.
TEST_F(UIRectTransformTest, CopiesOfRectTransformsKeepTheirLayoutUnderTheNewParent) {
    Screen::SetSize(720, 1280);
    Canvas* canvas = MakeCanvas("canvas");
    GameObject* panel =
        MakeRect("Panel", canvas->transform(), {0, 0}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* cell = MakeRect("Cell", panel->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 80});
    GameObject* copy = Engine::Get().Instantiate(cell, canvas->transform(), false);
    auto* rt = dynamic_cast<RectTransform*>(copy->transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->anchoredPosition(), Vector2(0, -10));
    EXPECT_EQ(rt->sizeDelta(), Vector2(-20, 80));
    ExpectRect(*RectTransformUtility::GetScreenRect(rt), {10, 1190, 700, 80});
}

}  // namespace
