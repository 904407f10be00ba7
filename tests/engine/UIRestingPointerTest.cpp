// A pointer that rests is cast again only when something could have changed what lies under it:
// every kind of change to the interface still reaches it on the next frame, and frames in which
// nothing changes cast nothing.
#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;
using ::testing::ElementsAre;
using uitest::PointerLog;

namespace {

// A graphic caster that counts its casts.
class CountingRaycaster : public GraphicRaycaster {
  public:
    // Counts the cast before handing it on, so the hits stay those of an ordinary
    // GraphicRaycaster.
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& results) override {
        ++casts;
        GraphicRaycaster::Raycast(eventData, results);
    }
    int casts = 0;
};

constexpr Vector2 kRest{270, 480};  // the middle of the 540 × 960 screen

// Builds a fresh scene with the pointer resting in the gap between two images. At scale 0.75 the
// left one spans x 82.5 to 232.5 and the right one 307.5 to 457.5, so 270 hits neither, and an
// image added in the middle lands under it.
class UIRestingPointerTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Screen::SetSize(540, 960);  // canvas scale 0.75
        MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
        // Left and right of the middle, where the pointer rests: nothing is under it at first.
        left_ = MakeImage("Left", canvas_->transform(), {-150, 0}, {200, 200});
        right_ = MakeImage("Right", canvas_->transform(), {150, 0}, {200, 200});
        left_->gameObject()->AddComponent<PointerLog>();
        right_->gameObject()->AddComponent<PointerLog>();
        UITestDriver::MoveTo(kRest);
        // The frame lets the pointer arrive and Take() empties the event log, so tests start with
        // a settled pointer and no events.
        Frames(1);
        Take();
    }

  public:
    // Reads the result stored by the last cast without causing one. Missing pointer data and a
    // pointer over nothing both give an empty string.
    static std::string Over() {
        const PointerEventData* p = EventSystem::current()->GetLastPointerEventData(-1);
        GameObject* g = p ? p->pointerCurrentRaycast.gameObject.get() : nullptr;
        return g ? g->name() : "";
    }
    // An image in the middle, under the resting pointer, logging its events.
    Image* MakeMiddle(const std::string& name, Transform* parent) {
        Image* image = MakeImage(name, parent, {0, 0}, {100, 100});
        image->gameObject()->AddComponent<PointerLog>();
        return image;
    }
    // An object of that name under the canvas, active or not (or any active one elsewhere).
    GameObject* N(const std::string& name) const {
        // The search includes inactive objects because cases look up widgets they have hidden; the
        // fallback finds objects outside this canvas, such as the second canvas Top.
        for (Transform* t : canvas_->gameObject()->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return GameObject::Find(name);
    }
    // The cast is unchecked, so the component's object must have a RectTransform. Within this
    // class the name hides the type Rect.
    RectTransform* Rect(Component* c) { return static_cast<RectTransform*>(c->transform()); }

    Canvas* canvas_ = nullptr;
    Image* left_ = nullptr;
    Image* right_ = nullptr;
};

TEST_F(UIRestingPointerTest, EveryChangeOfTheInterfaceReachesARestingPointer) {
    // The functions take the fixture as an argument because the table is built before each case's
    // SetUp: captured widget pointers would belong to a scene already torn down.
    struct Case {
        const char* name;
        // Run before the pointer has rested for a few frames.
        std::function<void(UIRestingPointerTest&)> prepare;
        std::string overBefore;
        std::function<void(UIRestingPointerTest&)> change;
        std::string overAfter;
    };
    using T = UIRestingPointerTest;
    // In the last entry, the resize, the scale drops to 0.5 and the middle to x 180, so the right
    // image spans 205 to 305 and covers 270.
    const std::vector<Case> cases = {
        {"a widget appears", [](T&) {}, "", [](T& t) { t.MakeMiddle("New", t.canvas_->transform()); }, "New"},
        {"a hidden widget is shown",
         [](T& t) { t.MakeMiddle("Hidden", t.canvas_->transform())->gameObject()->SetActive(false); }, "",
         [](T& t) { t.N("Hidden")->SetActive(true); }, "Hidden"},
        {"the parent of a hidden widget is shown",
         [](T& t) {
             GameObject* group =
                 t.MakeRect("Group", t.canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             t.MakeMiddle("Inside", group->transform());
             // The child itself stays active, so showing the group must count as a change for what
             // lies beneath it.
             group->SetActive(false);
         },
         "", [](T& t) { t.N("Group")->SetActive(true); }, "Inside"},
        {"the widget under it is hidden", [](T& t) { t.MakeMiddle("Here", t.canvas_->transform()); }, "Here",
         [](T& t) { t.N("Here")->SetActive(false); }, ""},
        {"the widget under it is destroyed", [](T& t) { t.MakeMiddle("Here", t.canvas_->transform()); },
         "Here", [](T& t) { Object::Destroy(t.N("Here")); }, ""},
        {"a widget moves under it", [](T&) {}, "",
         [](T& t) {
             t.Rect(t.left_)->set_anchoredPosition({0, 0});
         },
         "Left"},
        {"a widget grows under it", [](T&) {}, "",
         [](T& t) {
             // Its centre stays 150 right of the middle, but half of 500 reaches 250 to the left,
             // past the pointer.
             t.Rect(t.right_)->set_sizeDelta({500, 200});
         },
         "Right"},
        {"the parent of a widget moves",
         [](T& t) {
             GameObject* holder =
                 t.MakeRect("Holder", t.canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             t.MakeImage("Held", holder->transform(), {-300, 0}, {100, 100});
         },
         "",
         [](T& t) {
             // The holder alone is touched: Held keeps its own position of -300, and -300 + 300
             // brings it to the middle.
             t.N("Holder")->transform()->set_localPosition({300, 0, 0});
         },
         "Held"},
        {"a widget is moved in from under a hidden parent",
         [](T& t) {
             GameObject* off =
                 t.MakeRect("Off", t.canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
             t.MakeMiddle("Stray", off->transform());
             off->SetActive(false);
         },
         "", [](T& t) { t.N("Stray")->transform()->SetParent(t.canvas_->transform(), false); }, "Stray"},
        {"the widget under it goes under a hidden parent",
         [](T& t) {
             t.MakeMiddle("Here", t.canvas_->transform());
             t.MakeRect("Off", t.canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                 ->SetActive(false);
         },
         "Here", [](T& t) { t.N("Here")->transform()->SetParent(t.N("Off")->transform(), false); }, ""},
        {"the lower of two widgets is brought to the top",
         [](T& t) {
             // Both have the same rectangle and the later sibling is on top, so the change is in
             // order alone, with no geometry to notice.
             t.MakeMiddle("Under", t.canvas_->transform());
             t.MakeMiddle("Over", t.canvas_->transform());
         },
         "Over", [](T& t) { t.N("Under")->transform()->SetAsLastSibling(); }, "Under"},
        {"the widget under it stops taking rays", [](T& t) { t.MakeMiddle("Here", t.canvas_->transform()); },
         "Here", [](T& t) { t.N("Here")->GetComponent<Image>()->set_raycastTarget(false); }, ""},
        {"the image under it is switched off", [](T& t) { t.MakeMiddle("Here", t.canvas_->transform()); },
         "Here", [](T& t) { t.N("Here")->GetComponent<Image>()->set_enabled(false); }, ""},
        {"a group stops blocking rays",
         [](T& t) {
             t.MakeMiddle("Here", t.canvas_->transform())->gameObject()->AddComponent<CanvasGroup>();
         },
         "Here", [](T& t) { t.N("Here")->GetComponent<CanvasGroup>()->set_blocksRaycasts(false); }, ""},
        {"another canvas is sorted over this one",
         [](T& t) {
             t.MakeMiddle("Low", t.canvas_->transform());
             // Sorted at -1, the second canvas starts beneath the first, so High is covered until
             // its order becomes 1.
             Canvas* top = t.MakeCanvas("Top", -1);
             t.MakeMiddle("High", top->transform());
         },
         "Low", [](T& t) { t.N("Top")->GetComponent<Canvas>()->set_sortingOrder(1); }, "High"},
        {"the screen is resized", [](T&) {}, "",
         [](T&) {
             // Half as wide as the reference: the right widget comes under the pointer.
             Screen::SetSize(360, 960);
         },
         "Right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilding the scene here keeps widgets of one case out of the next. The first pass also
        // tears down what the test framework had set up.
        TearDown();
        SetUp();
        c.prepare(*this);
        // Three still frames come first, so that the pointer counts as resting; after the change a
        // single frame has to be enough.
        Frames(3);
        EXPECT_EQ(Over(), c.overBefore);
        c.change(*this);
        Frames(1);
        EXPECT_EQ(Over(), c.overAfter);
    }
}

TEST_F(UIRestingPointerTest, AWidgetAppearingUnderARestingPointerIsEntered) {
    Frames(3);
    EXPECT_TRUE(Take().empty());
    // The pointer does not move, yet the widget is entered: Take() empties the log, so the later
    // empty result shows that no second Enter follows.
    MakeMiddle("New", canvas_->transform());
    Frames(1);
    EXPECT_THAT(Take(), ElementsAre("New.Enter"));
    Frames(3);
    EXPECT_TRUE(Take().empty()) << "entered once";
}

TEST_F(UIRestingPointerTest, AMovedPointerIsCastAgain) {
    Frames(2);
    UITestDriver::MoveTo(*UITestDriver::ScreenCenter(left_->gameObject()));
    Frames(1);
    EXPECT_EQ(Over(), "Left");
    EXPECT_THAT(Take(), ElementsAre("Left.Enter"));
    UITestDriver::MoveTo(*UITestDriver::ScreenCenter(right_->gameObject()));
    Frames(1);
    EXPECT_EQ(Over(), "Right");
    EXPECT_THAT(Take(), ElementsAre("Left.Exit", "Right.Enter"));
}

TEST_F(UIRestingPointerTest, FramesInWhichNothingChangesCastNothing) {
    // Built by hand instead of with MakeCanvas so that the canvas has the counting caster.
    auto* counter = GameObject::Create("Counted")->AddComponent<RectTransform>()->gameObject();
    counter->AddComponent<CanvasScaler>();
    counter->AddComponent<Canvas>();
    auto* caster = counter->AddComponent<CountingRaycaster>();
    Frames(2);
    // How many casts settling takes is left open; later checks count from here.
    const int settled = caster->casts;
    Frames(5);
    EXPECT_EQ(caster->casts, settled) << "a resting pointer over a still interface";
    UITestDriver::MoveTo({100, 100});
    Frames(1);
    EXPECT_EQ(caster->casts, settled + 1);
    // The left image is nowhere near (100, 100) and belongs to another canvas, yet this caster
    // runs again: a change is not tested for whether it matters to the pointer.
    Rect(left_)->set_anchoredPosition({-140, 0});
    Frames(1);
    EXPECT_EQ(caster->casts, settled + 2) << "the interface changed";
    UITestDriver::ClickAt({100, 100});
    Frames(2);
    EXPECT_EQ(caster->casts, settled + 4) << "a button went down, then up";
    // Objects that are no part of the interface move and come and go without a cast.
    GameObject* visitor = GameObject::Create("Visitor");
    GameObject* hat = GameObject::Create("Hat", visitor->transform());
    for (int i = 0; i < 3; ++i) {
        // These have plain transforms and no canvas above them, so neither moving them nor
        // switching them on and off may cost a cast.
        visitor->transform()->set_position({static_cast<float>(i), 0, 0});
        hat->SetActive(i % 2 == 0);
        Frames(1);
    }
    EXPECT_EQ(caster->casts, settled + 4);
}

TEST_F(UIRestingPointerTest, ACameraCanvasFollowsItsCameraUnderARestingPointer) {
    GameObject* eye = GameObject::Create("UICamera");
    eye->transform()->set_position({0, 0, -100});
    auto* cam = eye->AddComponent<Camera>();
    cam->set_orthographic(true);
    cam->set_nearClipPlane(-50);
    cam->set_farClipPlane(200);
    Canvas* onCamera = MakeCanvas("CamCanvas", 10, RenderMode::ScreenSpaceCamera, cam);
    MakeMiddle("OnCamera", onCamera->transform());
    Frames(2);
    EXPECT_EQ(Over(), "OnCamera");
    // The camera draws into the left half only: the middle of its view moves away from the pointer.
    cam->set_rect({0, 0, 0.5f, 1});
    Frames(1);
    EXPECT_EQ(Over(), "");
    cam->set_rect({0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(Over(), "OnCamera");
}

}  // namespace
