/*
 * Drives buttons, sliders, toggles and input fields through simulated pointer and key input and
 * checks values, states and events afterwards. The fixture builds a 720 × 1280 screen, an event
 * system and one canvas; MakeWidget puts an image with a widget on that canvas. Input is queued by
 * the test driver or by Input and takes effect only when frames run, so checks come after Frames
 * or ClickAndWait. Listeners come in two kinds, those added in code and those bound by target
 * path, type and method name, and the tests keep them apart because copying and clearing treat
 * them differently.
 */
#include <gmock/gmock.h>

#include "UITestSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventOperations.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UITestDriver.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

// A game component whose operations layouts bind to.
class ClickCounter : public ScriptBehaviour {
  public:
    // Raised by the "Count" operation; `seen` below gathers the arguments that reach "Note".
    int clicks = 0;
    std::vector<std::string> seen;
    void Count() { ++clicks; }
};

class UIWidgetTest : public uitest::UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        // Has to follow the base SetUp, which resets the screen. The size equals the canvas's
        // reference size, so one canvas unit is one pixel and click positions can be worked out
        // directly.
        Screen::SetSize(720, 1280);
        ComponentRegistry::Register<ClickCounter>("ClickCounter");
        EventOperations::Register<ClickCounter>("ClickCounter", "Count", &ClickCounter::Count);
        // Takes any event value and stores it as text. A variant holds one alternative at a time,
        // so at most one of the branches fires; a value of another type is ignored. Floats come
        // out with six decimals, as in "0.250000".
        EventOperations::Register("ClickCounter", "Note", [](Component& c, const EventValue& v) {
            auto& counter = dynamic_cast<ClickCounter&>(c);
            if (auto* s = std::get_if<std::string>(&v)) counter.seen.push_back(*s);
            if (auto* b = std::get_if<bool>(&v)) counter.seen.push_back(*b ? "true" : "false");
            if (auto* i = std::get_if<int>(&v)) counter.seen.push_back(std::to_string(*i));
            if (auto* f = std::get_if<float>(&v)) counter.seen.push_back(std::to_string(*f));
        });
        MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
    }
    void TearDown() override {
        // The operations are registered by name outside the world, so tearing down the world does
        // not take them back; they are removed here by the same names.
        EventOperations::Unregister("ClickCounter", "Count");
        EventOperations::Unregister("ClickCounter", "Note");
        UITest::TearDown();
    }
    // The image is added before the widget, giving it something for the pointer to hit and a
    // graphic to tint. `at` is measured from the middle of the canvas.
    template <class W>
    W* MakeWidget(const std::string& name, Vector2 at = {0, 0}, Vector2 size = {200, 100}) {
        Image* img = MakeImage(name, canvas_->transform(), at, size);
        return img->gameObject()->AddComponent<W>();
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded. The frames afterwards let the queued click be handled before the caller
    // checks its effects.
    void ClickAndWait(const GameObject* go) {
        ASSERT_TRUE(UITestDriver::Click(go));
        Frames(2);
    }
    Canvas* canvas_ = nullptr;
};

// Separates two ways of being unusable: a button that is not interactable still takes the click
// and drops it, while a disabled one lets it travel up to the parent.
TEST_F(UIWidgetTest, ButtonsClickOnlyWhenEnabledAndInteractable) {
    struct Case {
        const char* name;
        bool enabled, interactable, groupInteractable;
        int buttonClicks, parentClicks;
    };
    for (Case c : std::vector<Case>{
             {"usable", true, true, true, 1, 0},
             {"not interactable: the button swallows the click", true, false, true, 0, 0},
             {"disabled: the click goes on to the parent", false, true, true, 0, 1},
             {"in a group that is not interactable", true, true, false, 0, 0},
         }) {
        SCOPED_TRACE(c.name);
        // Each case gets a new world, so the event system and canvas from SetUp are gone and are
        // built again. canvas_ must be replaced before MakeWidget uses it.
        Engine::Reset();
        Screen::SetSize(720, 1280);
        MakeEventSystem();
        canvas_ = MakeCanvas("Canvas");
        // The panel is a button itself, so a click that passes its child shows up in parentClicks.
        auto* parent = MakeWidget<Button>("Panel", {0, 0}, {600, 600});
        Image* img = MakeImage("OK", parent->transform(), {0, 0}, {200, 100});
        auto* button = img->gameObject()->AddComponent<Button>();
        int clicks = 0, parentClicks = 0;
        button->onClick().AddListener([&] { ++clicks; });
        parent->onClick().AddListener([&] { ++parentClicks; });
        button->set_enabled(c.enabled);
        button->set_interactable(c.interactable);
        // The group sits on the panel and covers the panel and the button inside it, which is why
        // the last case counts no click on either.
        parent->gameObject()->AddComponent<CanvasGroup>()->set_interactable(c.groupInteractable);
        if (!c.groupInteractable) parent->set_interactable(true);  // the group makes both unusable
        EXPECT_EQ(button->IsInteractable(), c.interactable && c.groupInteractable);
        ClickAndWait(button->gameObject());
        EXPECT_EQ(clicks, c.buttonClicks);
        EXPECT_EQ(parentClicks, c.parentClicks);
        button->Press();  // the same rules hold for a press from code
        // The count adds up both routes: 2 for the usable button, one from the pointer and one
        // from Press, and still 0 for the others.
        EXPECT_EQ(clicks, 2 * c.buttonClicks);
    }
}

TEST_F(UIWidgetTest, ButtonStateFollowsThePointer) {
    auto* b = MakeWidget<Button>("B");
    EXPECT_EQ(b->targetGraphic(), b->GetComponent<Image>()) << "the object's own graphic by default";
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
    ASSERT_TRUE(UITestDriver::Press(b->gameObject()));
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(b->currentTint(), b->colors().pressedColor);
    // Released over the button, it goes to Selected and not back to Normal, because the press also
    // made it the event system's selected object.
    UITestDriver::Release();
    Frames(1);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Selected);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), b->gameObject());
    // The button covers x 260 to 460 and y 590 to 690 on this screen, so a click at 5, 5 misses
    // it.
    UITestDriver::ClickAt({5, 5});  // on nothing: the selection is cleared
    Frames(2);
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Normal);
    // No frame runs before the check: the state has to change with the call itself.
    b->set_interactable(false);
    EXPECT_EQ(b->currentSelectionState(), Selectable::SelectionState::Disabled);
}

TEST_F(UIWidgetTest, RemoveAllListenersKeepsTheListenersBoundInTheLayout) {
    auto* b = MakeWidget<Button>("B");
    auto* counter = canvas_->gameObject()->AddComponent<ClickCounter>();
    // The path ".." is taken from the button's own object, so both entries reach the counter on
    // the canvas. The "argument" text arrives in Note as a string value.
    b->LoadFields(nlohmann::json::parse(R"({"onClick": [
        {"target": "..", "type": "ClickCounter", "method": "Count"},
        {"target": "..", "type": "ClickCounter", "method": "Note", "argument": "ok"}]})"));
    int code = 0;
    b->onClick().AddListener([&] { ++code; });
    // The returned id is kept to remove this one listener later. Together the two listeners add 1
    // + 10, so one click brings `code` to 11.
    int second = b->onClick().AddListener([&] { code += 10; });
    ClickAndWait(b->gameObject());
    EXPECT_EQ(counter->clicks, 1);
    EXPECT_EQ(code, 11);

    EXPECT_TRUE(b->onClick().RemoveListener(second));
    // The id was used up by the first removal, so a second try reports false and changes nothing.
    EXPECT_FALSE(b->onClick().RemoveListener(second));
    ClickAndWait(b->gameObject());
    // Only the first listener is left, so the second click adds 1 to 11.
    EXPECT_EQ(code, 12);

    b->onClick().RemoveAllListeners();
    // listenerCount covers the listeners added in code; the two bound entries are counted apart
    // and survive. The third click therefore raises the counter to 3 while `code` stays at 12.
    EXPECT_EQ(b->onClick().listenerCount(), 0);
    EXPECT_EQ(b->onClick().GetPersistentEventCount(), 2);
    ClickAndWait(b->gameObject());
    EXPECT_EQ(code, 12);
    EXPECT_EQ(counter->clicks, 3);
    EXPECT_THAT(counter->seen, ElementsAre("ok", "ok", "ok"));
}

TEST_F(UIWidgetTest, CopiesKeepLayoutBoundListenersPointingIntoTheCopy) {
    GameObject* row = MakeRect("Row", canvas_->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* counter = row->AddComponent<ClickCounter>();
    Image* img = MakeImage("Buy", row->transform(), {0, 0}, {200, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    // Bound by path, not by pointer: the ".." of the copied button leads to the copied row and so
    // to that row's own counter.
    b->onClick().AddPersistentCall({"..", "ClickCounter", "Count", false, {}});
    int code = 0;
    b->onClick().AddListener([&] { ++code; });
    // The original is switched off before copying, so its button cannot take the click meant for
    // the copy lying at the same place. The copy is then switched on explicitly.
    row->SetActive(false);
    GameObject* copy = Engine::Get().Instantiate(row, canvas_->transform(), false);
    copy->SetActive(true);
    auto* copied = copy->transform()->Find("Buy")->gameObject()->GetComponent<Button>();
    EXPECT_EQ(copied->onClick().GetPersistentEventCount(), 1);
    EXPECT_EQ(copied->onClick().listenerCount(), 0) << "listeners added in code stay with the original";
    ClickAndWait(copied->gameObject());
    EXPECT_EQ(copy->GetComponent<ClickCounter>()->clicks, 1);
    // Both the original's counter and the code listener stay at 0, which shows that the copy
    // reaches nothing outside itself.
    EXPECT_EQ(counter->clicks, 0);
    EXPECT_EQ(code, 0);
}

// Three bindings fail in different ways: no such target, no such operation, no such component.
// Each gives one report, two warnings and one error in all, and the listener added in code still
// runs.
TEST_F(UIWidgetTest, BrokenLayoutBindingsAreReportedAndSkipped) {
    auto* b = MakeWidget<Button>("B");
    b->onClick().AddPersistentCall({"Nowhere", "ClickCounter", "Count", false, {}});
    // An empty target means the object that carries the button.
    b->onClick().AddPersistentCall({"", "ClickCounter", "NoSuchOperation", false, {}});
    b->onClick().AddPersistentCall({"", "ClickCounter", "Count", false, {}});  // no counter on B
    int code = 0;
    b->onClick().AddListener([&] { ++code; });
    b->Press();
    EXPECT_EQ(code, 1);
    EXPECT_EQ(CountLogs(LogType::Warning), 2);
    EXPECT_EQ(CountLogs(LogType::Error), 1);
}

TEST_F(UIWidgetTest, ListenersAddedOrRemovedDuringAnEventCountFromTheNextOne) {
    BoundEvent<int> e;
    std::vector<int> got;
    // Captured by reference, because the id is known only once AddListener has returned, while the
    // lambda needs it later when it runs.
    int self = 0;
    self = e.AddListener([&](int v) {
        got.push_back(v);
        // The listener goes on using its captures after removing itself, so the event must keep
        // the running callable alive until it returns.
        e.RemoveListener(self);
        e.AddListener([&](int w) { got.push_back(100 + w); });
    });
    e.AddListener([&](int v) { got.push_back(-v); });
    e.Invoke(1);
    e.Invoke(2);
    // Invoke(1) reaches the two original listeners, giving 1 and -1; the one added meanwhile is
    // left out. Invoke(2) skips the removed listener and gives -2 from the second and 100 + 2 from
    // the new one.
    EXPECT_THAT(got, ElementsAre(1, -1, -2, 102));
}

// An event is due only if the value after clamping and rounding differs from the one before. With
// whole numbers, 3.6 becomes 4 and is reported, while 0.4 becomes 0, which the slider already
// held.
TEST_F(UIWidgetTest, SliderValuesAreClampedAndRoundedAndReportedOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
        bool raised;
    };
    for (Case c : std::vector<Case>{
             {0, 1, false, 0.25f, 0.25f, true},
             {0, 1, false, 1.5f, 1.0f, true},
             {0, 1, false, -3, 0, false},  // already 0: no change, no event
             {10, 20, false, 5, 10, false},
             {10, 20, false, 25, 20, true},
             {0, 10, true, 3.4f, 3, true},
             {0, 10, true, 3.6f, 4, true},
             {0, 10, true, 0.4f, 0, false},
         }) {
        SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " set " << c.set);
        GameObject* go = GameObject::Create("S");
        go->AddComponent<RectTransform>();
        auto* s = go->AddComponent<Slider>();
        s->set_minValue(c.min);
        s->set_maxValue(c.max);
        s->set_wholeNumbers(c.whole);
        std::vector<float> events;
        // Added after the range is set, so a value moved by the new limits is not counted. For
        // 10..20 the value already stands at 10, which is why setting 5 changes nothing.
        s->onValueChanged().AddListener([&](float v) { events.push_back(v); });
        s->set_value(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected);
        EXPECT_EQ(events.size(), c.raised ? 1u : 0u);
        // The listener refers to this round's local `events`, so the slider goes before that
        // vector does.
        Object::Destroy(go);
    }
}

TEST_F(UIWidgetTest, SliderFillFollowsTheValueAndPointerSetsIt) {
    GameObject* track =
        MakeRect("Slider", canvas_->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    track->AddComponent<Image>();
    auto* s = track->AddComponent<Slider>();
    // The area spans the whole track, so the fill's right anchor is a fraction of the track's
    // width: at 0.25 the fill is 0.25 × 400 = 100 wide.
    GameObject* area = MakeRect("FillArea", track->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* fill = MakeRect("Fill", area->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // With the fill out of ray casts, the pointer hits the track's image, whichever part is
    // filled.
    fill->AddComponent<Image>()->set_raycastTarget(false);
    s->set_fillRect(static_cast<RectTransform*>(fill->transform()));
    s->set_value(0.25f);
    EXPECT_EQ(s->fillRect()->anchorMax(), Vector2(0.25f, 1));
    EXPECT_NEAR(s->fillRect()->rect().width, 100, 1e-3f);
    // Skips the event but must still move the fill.
    s->SetValueWithoutNotify(0.5f);
    EXPECT_EQ(s->fillRect()->anchorMax(), Vector2(0.5f, 1));

    std::vector<float> events;
    s->onValueChanged().AddListener([&](float v) { events.push_back(v); });
    // The track is centred at x 360, so 460 lies 300 units from its left end, and 300 / 400 gives
    // 0.75.
    UITestDriver::ClickAt({160 + 300, 640});  // three quarters along the 400-wide track at x 160..560
    Frames(2);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
    EXPECT_THAT(events, ElementsAre(::testing::FloatNear(0.75f, 1e-4f)));
    s->set_interactable(false);
    // This click would mean 40 / 400 = 0.1; a slider that is not interactable keeps 0.75.
    UITestDriver::ClickAt({160 + 40, 640});
    Frames(2);
    EXPECT_NEAR(s->value(), 0.75f, 1e-4f);
}

TEST_F(UIWidgetTest, TogglesFlipOnClickAndKeepOneOnInAGroup) {
    auto* group = canvas_->gameObject()->AddComponent<ToggleGroup>();
    // Centred at x 160 and 560 on the screen and 200 wide, the two do not overlap, so a click
    // reaches just the one it is meant for.
    auto* music = MakeWidget<Toggle>("Music", {-200, 0});
    auto* sound = MakeWidget<Toggle>("Sound", {200, 0});
    Image* check = MakeImage("Check", music->transform(), {0, 0}, {20, 20});
    music->set_graphic(check);
    // The check mark is hidden through its alpha: 0 while the toggle is off, 1 while it is on.
    EXPECT_EQ(check->canvasAlpha(), 0.0f);
    std::vector<std::string> events;
    music->onValueChanged().AddListener(
        [&](bool on) { events.push_back(std::string("music ") + (on ? "on" : "off")); });
    sound->onValueChanged().AddListener(
        [&](bool on) { events.push_back(std::string("sound ") + (on ? "on" : "off")); });

    ClickAndWait(music->gameObject());
    EXPECT_TRUE(music->isOn());
    EXPECT_EQ(check->canvasAlpha(), 1.0f);
    ClickAndWait(music->gameObject());
    EXPECT_FALSE(music->isOn());
    // Leaves the toggle on for the group part below without adding an event, as the list checked
    // next shows.
    music->SetIsOnWithoutNotify(true);
    EXPECT_THAT(events, ElementsAre("music on", "music off"));

    music->set_group(group);
    sound->set_group(group);
    // Switching one member on makes the group switch the other off, so this single call yields
    // "music off" and then "sound on".
    sound->set_isOn(true);
    EXPECT_FALSE(music->isOn());
    // The refused click raises no event either; the final list has a single "sound off", from the
    // click after switching off is allowed.
    ClickAndWait(sound->gameObject());  // the last one on stays on without switch-off
    EXPECT_TRUE(sound->isOn());
    group->set_allowSwitchOff(true);
    ClickAndWait(sound->gameObject());
    EXPECT_FALSE(sound->isOn());
    EXPECT_FALSE(group->AnyTogglesOn());
    // The group turns the others off before the new one reports.
    EXPECT_THAT(events, ElementsAre("music on", "music off", "music off", "sound on", "sound off"));
}

// Runs two edits of one field: the first ends with Return and keeps its text, the second ends with
// Escape.
TEST_F(UIWidgetTest, InputFieldsTakeTypedTextWithinTheirRules) {
    auto* field = MakeWidget<InputField>("Name");
    GameObject* label = MakeRect("Text", field->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* text = label->AddComponent<Text>();
    text->set_raycastTarget(false);
    field->set_textComponent(text);
    field->set_characterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged().AddListener([&](std::string s) { changes.push_back(s); });
    field->onEndEdit().AddListener([&](std::string s) { ends.push_back(s); });

    ClickAndWait(field->gameObject());
    EXPECT_TRUE(field->isFocused());
    // Every key goes down and up before the next one. The first four give "a7 b", which fills the
    // limit of 4, so C is dropped.
    for (KeyCode k : {KeyCode::A, KeyCode::Alpha7, KeyCode::Space, KeyCode::B, KeyCode::C}) {
        Input::QueueKey(k, true);
        Input::QueueKey(k, false);
        Frames(2);
    }
    EXPECT_EQ(field->text(), "a7 b") << "cut at the character limit";
    EXPECT_EQ(text->text(), "a7 b");
    Input::QueueKey(KeyCode::Backspace, true);
    Input::QueueKey(KeyCode::Backspace, false);
    Frames(2);
    EXPECT_EQ(field->text(), "a7 ");
    Input::QueueKey(KeyCode::Return, true);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_THAT(ends, ElementsAre("a7 "));
    // One entry for each real change, including the deletion; the dropped C leaves no entry.
    EXPECT_THAT(changes, ElementsAre("a", "a7", "a7 ", "a7 b", "a7 "));

    // Escape puts the text back as it was when the edit began.
    Input::QueueKey(KeyCode::Return, false);
    ClickAndWait(field->gameObject());
    // Typing goes on at the end of the kept text, turning "a7 " into "a7 z".
    Input::QueueKey(KeyCode::Z, true);
    Frames(1);
    EXPECT_EQ(field->text(), "a7 z");
    UITestDriver::PressEscape();
    Frames(1);
    EXPECT_EQ(field->text(), "a7 ");
    // Escape also ends the edit, so onEndEdit fires again, with the restored text.
    EXPECT_THAT(ends, ElementsAre("a7 ", "a7 "));
}

// `out` is what the field stores and `shown` is what its label displays; they differ for Pin and
// Password alone, where the label gets asterisks. Length is counted in characters, not bytes:
// "sécret" takes seven bytes in UTF-8 but shows six asterisks.
TEST_F(UIWidgetTest, InputFieldContentTypesFilterTheText) {
    struct Case {
        InputField::ContentType type;
        const char* in;
        const char* out;
        const char* shown;
    };
    for (Case c : std::vector<Case>{
             {InputField::ContentType::Standard, "Hi there!", "Hi there!", "Hi there!"},
             {InputField::ContentType::IntegerNumber, "-12a3-4", "-1234", "-1234"},
             {InputField::ContentType::DecimalNumber, "3.1.4x", "3.14", "3.14"},
             {InputField::ContentType::Alphanumeric, "a b_c9", "abc9", "abc9"},
             {InputField::ContentType::Pin, "12-34", "1234", "****"},
             {InputField::ContentType::Password, "sécret", "sécret", "******"},
         }) {
        SCOPED_TRACE(c.in);
        auto* field = MakeWidget<InputField>("F");
        auto* label = MakeRect("T", field->transform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                          ->AddComponent<Text>();
        field->set_textComponent(label);
        field->set_contentType(c.type);
        // Set last, so that the content type filters the text and the label is there to receive
        // it.
        field->set_text(c.in);
        EXPECT_EQ(field->text(), c.out);
        EXPECT_EQ(label->text(), c.shown);
        Object::Destroy(field->gameObject());
    }
}

}  // namespace
