// The zoo's drag recogniser on the program's presentation: no drag over the interface or while an
// upgrade page is open, and taps away from the interface go to the building tap router.
#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/input/Gesture.h"
#include "engine/input/Input.h"
#include "engine/input/TapRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/MessageManager.h"
#include "game/camera/DragRecognizer.h"
#include "ui/PageMgr.h"
#include "ui/TapRouter.h"
#include "ui/UIPage.h"
#include "ui/UIPresentation.h"

namespace {

using engine::Vector2;

// Keeps every reported drag state as a plain integer, in order of arrival. Dragged reads the first
// entry, so the order matters, and Press empties the list so that each press is judged on its own.
class DragLog : public engine::ScriptBehaviour, public engine::IDragGestureHandler {
  public:
    void OnDrag(engine::DragGesture& g) override { states.push_back(static_cast<int>(g.state)); }
    std::vector<int> states;
};

// Stands in for a page of that name: no view, shown and closed through the page manager.
class StandInPage : public UIPage {
  public:
    explicit StandInPage(const std::string& pageName)
        : UIPage(pageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {}
};

class DragRecognizerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Clears what an earlier test in the same process may have left behind before this one
        // builds its scene.
        Forget();
        engine::Screen::SetSize(540, 960);
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        // A canvas with one 150 x 150 pixel button in the middle of the screen.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::CanvasScaler>();
        canvas->AddComponent<engine::Canvas>()->set_renderMode(engine::RenderMode::ScreenSpaceOverlay);
        canvas->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject* button = engine::GameObject::Create("Button", canvas->transform());
        auto* rect = button->AddComponent<engine::RectTransform>();
        rect->set_anchorMin({0.5f, 0.5f});
        rect->set_anchorMax({0.5f, 0.5f});
        // The canvas scaler turns 200 units into the 150 pixels at this screen size, a factor of
        // 0.75. Around the centre (270, 480) the button then covers x 195 to 345 and y 405 to 555.
        rect->set_sizeDelta({200, 200});
        button->AddComponent<engine::Image>();

        engine::GameObject* gestures = engine::GameObject::Create("Gestures");
        gestures->AddComponent<engine::TapRecognizer>();
        recognizer = gestures->AddComponent<DragRecognizer>();
        log = gestures->AddComponent<DragLog>();
        Presentation::Install(std::make_unique<UIPresentation>());
        TapRouter::SetCurrent(&router);
        // One frame runs before any input, so the new objects have been stepped once when a test
        // starts queueing events.
        Frames(1);
    }
    void TearDown() override { Forget(); }
    // Run at both ends of a test: the singletons and the screen size are shared by the whole
    // process, and SetUp changes both.
    static void Forget() {
        engine::SingletonRegistry::DestroyAll();
        engine::Screen::ResetToDefaults();
    }
    // Input is queued first and takes effect in a step, so a test must run a frame before it looks
    // at the result.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(1.0 / 60.0);
    }
    // The mouse goes down at `from` and moves 20 pixels a frame `steps` times; it stays down.
    void Press(Vector2 from, Vector2 step = {0, 20}, int steps = 4) {
        log->states.clear();
        engine::Input::QueueMouseMove(from);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Each position is worked out from the start point, not from the last one. With the
            // defaults the pointer ends 4 × 20 = 80 pixels from where it went down.
            engine::Input::QueueMouseMove(from + step * static_cast<float>(i));
            Frames(1);
        }
    }
    void Release() {
        engine::Input::QueueMouseButton(0, false);
        // The second frame lets the recognisers see one step with the button already up before the
        // next press begins.
        Frames(2);
    }
    // Judges the latest Press, before or after its Release. An empty log, or one that begins with
    // another state than 1, counts as no drag.
    bool Dragged() const { return !log->states.empty() && log->states.front() == 1; }

    static constexpr Vector2 kOnButton{270, 480};
    static constexpr Vector2 kOnGround{100, 150};
    DragRecognizer* recognizer = nullptr;
    DragLog* log = nullptr;
    // The building tap router, writing down the taps it gets.
    struct Router : TapRouter {
        std::vector<Vector2> taps;
        void OnTap(const engine::TapGesture& tap) override { taps.push_back(tap.position); }
        void ForgetOpenPage() override {}
    } router;
    // Bound to the router's own list, so router has to be declared before it.
    const std::vector<Vector2>& taps = router.taps;
};

TEST_F(DragRecognizerTest, TheInterfaceUnderThePointerIsFound) {
    engine::Input::QueueMouseMove(kOnButton);
    Frames(1);
    // This call refreshes the static mousePosition and results, so it must come before the checks
    // that read them.
    EXPECT_TRUE(DragRecognizer::IsPointerOverUIObject());
    EXPECT_EQ(DragRecognizer::mousePosition, kOnButton);
    ASSERT_FALSE(DragRecognizer::results.empty());
    EXPECT_EQ(DragRecognizer::results.front().gameObject->name(), "Button");
    engine::Input::QueueMouseMove(kOnGround);
    Frames(1);
    EXPECT_FALSE(DragRecognizer::IsPointerOverUIObject());
    EXPECT_TRUE(DragRecognizer::results.empty()) << "the list is refilled for every test";
    // A finger counts where it is, not where the mouse rests.
    engine::Input::QueueTouch(4, engine::TouchPhase::Began, kOnButton);
    Frames(1);
    EXPECT_TRUE(DragRecognizer::IsPointerOverUIObject());
    // The mouse still rests on the ground at (100, 150), so this position can only have come from
    // the finger.
    EXPECT_EQ(DragRecognizer::mousePosition, kOnButton);
}

TEST_F(DragRecognizerTest, NoDragBeginsOverTheInterface) {
    Press(kOnGround);
    EXPECT_TRUE(Dragged());
    Release();
    // Pressed on the button: refused once it moves, and still refused after leaving the button.
    Press(kOnButton, {0, 40}, 6);
    // The pointer went from y 480 to 520, then 560 and on to 720. The button ends at 555, so four
    // of the six moves after the press were already off it.
    EXPECT_FALSE(Dragged());
    Release();
    Press(kOnGround);
    EXPECT_TRUE(Dragged()) << "the next press drags again";
    Release();
}

TEST_F(DragRecognizerTest, NoDragBeginsWhileAnUpgradePageIsOpen) {
    struct Case {
        const char* page;
        bool blocks;
    };
    // UIMainPage is the counter-example: an open page blocks drags by its name, not merely by
    // being open.
    for (const Case& c : std::vector<Case>{
             {"UIParkPage", true}, {"UIEntryPage", true}, {"UIZooPage", true}, {"UIMainPage", false}}) {
        SCOPED_TRACE(c.page);
        PageMgr::ShowPage(c.page, std::make_shared<StandInPage>(c.page));
        // Without an open page the drag check below would say nothing about blocking, so the test
        // stops here if it did not open.
        ASSERT_TRUE(PageMgr::FindPage(c.page)->isActive());
        Press(kOnGround);
        EXPECT_EQ(Dragged(), !c.blocks);
        Release();
        PageMgr::ClosePage(c.page);
        // A closed page can still be found, which is why FindPage may be dereferenced here and why
        // blocking has to follow isActive.
        ASSERT_FALSE(PageMgr::FindPage(c.page)->isActive());
        Press(kOnGround);
        EXPECT_TRUE(Dragged()) << "closed, it is only registered";
        Release();
    }
}

TEST_F(DragRecognizerTest, TapsAwayFromTheInterfaceReachTheRouter) {
    for (Vector2 at : {kOnGround, kOnButton, Vector2{500, 900}}) {
        engine::Input::QueueMouseMove(at);
        engine::Input::QueueMouseButton(0, true);
        Frames(1);
        Release();
    }
    // Checks number and order together: three taps were made, and the one on the button is missing
    // from between the other two.
    EXPECT_THAT(taps, ::testing::ElementsAre(kOnGround, Vector2{500, 900}));
    // Without a router a tap goes nowhere.
    TapRouter::SetCurrent(nullptr);
    engine::Input::QueueMouseMove(kOnGround);
    engine::Input::QueueMouseButton(0, true);
    Frames(1);
    Release();
    // The router object lives on in the fixture after being unregistered, so its list can still be
    // read and must hold just the two earlier taps.
    EXPECT_EQ(taps.size(), 2u);
}

}  // namespace
