/*
 * Turns key presses and assigned strings into one filtered line of text, its label and its events.
 * Changes made after loading go through `SetText`, which filters, stores, refreshes the label and
 * then notifies if asked. An edit starts in `ActivateInputField`, which keeps the old text for
 * Escape, goes on while `Update` polls the keys, and closes in `EndEdit`, whether by key,
 * deselection, disabling or loss of interactability. `focused_` guards both ends, so each edit
 * closes once.
 */
#include "engine/ui/InputField.h"

#include <array>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
// The order must match `ContentType`, because `LoadFields` casts the index found here to the enum.
constexpr std::array<std::string_view, 10> kTypes = {
    "Standard", "Autocorrected", "IntegerNumber", "DecimalNumber", "Alphanumeric",
    "Name",     "EmailAddress",  "Password",      "Pin",           "Custom"};

// Bytes of UTF-8 text grouped into characters.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes. A byte
        // that fits no pattern stands alone as one character.
        size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the string keeps just the bytes that are there.
        if (i + n > s.size()) n = s.size() - i;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// `sofar` holds what has been accepted already, not the raw input, so the sign and point rules
// depend on it: "1-2" as an integer becomes "12", since the minus no longer comes first.
bool Accepts(InputField::ContentType type, const std::string& sofar, const std::string& ch) {
    using T = InputField::ContentType;
    if (ch == "\n" || ch == "\r") return false;  // one line only
    bool ascii = ch.size() == 1;
    char c = ascii ? ch[0] : '\0';
    bool digit = ascii && std::isdigit(static_cast<unsigned char>(c));
    bool letter = ascii && std::isalpha(static_cast<unsigned char>(c));
    switch (type) {
        case T::IntegerNumber:
        case T::Pin:
            return digit || (c == '-' && sofar.empty() && type == T::IntegerNumber);
        case T::DecimalNumber:
            return digit || (c == '-' && sofar.empty()) || (c == '.' && sofar.find('.') == std::string::npos);
        case T::Alphanumeric:
            return digit || letter;
        case T::Name:
            // Characters of several bytes cannot be tested with `isalpha`, so names let them all
            // through.
            return letter || c == ' ' || c == '\'' || c == '-' || !ascii;
        case T::EmailAddress:
            return digit || letter ||
                   (ascii && std::string_view("!#$%&'*+-/=?^_`{|}~.@").find(c) != std::string_view::npos);
        default:
            return true;
    }
}
}  // namespace

InputField::InputField() {
    onValueChanged_.set_owner(this);
    onEndEdit_.set_owner(this);
}

// Focus and the saved text are not copied, so a copy starts outside any edit. The events must be
// given the new owner, as the copied ones came from `other`.
InputField::InputField(const InputField& other)
    : Selectable(other),
      text_(other.text_),
      characterLimit_(other.characterLimit_),
      contentType_(other.contentType_),
      onValueChanged_(other.onValueChanged_),
      onEndEdit_(other.onEndEdit_),
      textComponent_(other.textComponent_),
      placeholder_(other.placeholder_),
      textPath_(other.textPath_),
      placeholderPath_(other.placeholderPath_) {
    onValueChanged_.set_owner(this);
    onEndEdit_.set_owner(this);
}

// The limit counts accepted characters, not bytes, and rejected ones use up none of it: "1a234" as
// an integer with limit 3 gives "123".
std::string InputField::Validate(const std::string& t) const {
    std::string out;
    int count = 0;
    for (const std::string& ch : Characters(t)) {
        if (characterLimit_ > 0 && count >= characterLimit_) break;
        if (!Accepts(contentType_, out, ch)) continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& t, bool notify) {
    std::string v = Validate(t);
    // Unchanged text stops here, so a rejected key raises no event.
    if (v == text_) return;
    text_ = std::move(v);
    UpdateLabel();
    if (notify) onValueChanged_.Invoke(text_);
}

void InputField::set_characterLimit(int n) {
    characterLimit_ = n < 0 ? 0 : n;
    // Filters the present text again under the new limit. Passing `text_` itself works because
    // `Validate` builds a separate string before the assignment.
    SetText(text_, true);
}

void InputField::set_contentType(ContentType t) {
    contentType_ = t;
    SetText(text_, true);
    // `SetText` returns early when the text stays the same, but the label may still have to switch
    // to or from '*'.
    UpdateLabel();
}

void InputField::set_textComponent(Text* t) {
    textComponent_ = Ref<Text>(t);
    UpdateLabel();
}

void InputField::set_placeholder(Graphic* g) {
    placeholder_ = Ref<Graphic>(g);
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.get()) {
        bool hidden = contentType_ == ContentType::Password || contentType_ == ContentType::Pin;
        // One star per character: a two-byte letter shows as a single '*'.
        label->set_text(hidden ? std::string(Characters(text_).size(), '*') : text_);
    }
    if (Graphic* p = placeholder_.get()) p->set_enabled(text_.empty());
}

void InputField::ActivateInputField() {
    // The focus check also keeps a second click from replacing `original_` in the middle of an
    // edit.
    if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
    focused_ = true;
    original_ = text_;
    Select();
}

void InputField::EndEdit(bool restore) {
    if (!focused_) return;
    // Cleared before the events go out, so a listener that ends the edit again returns at the
    // check above. On a restore, `onValueChanged` comes before `onEndEdit`, and only if the text
    // differs.
    focused_ = false;
    if (restore) SetText(original_, true);
    onEndEdit_.Invoke(text_);
}

void InputField::DeactivateInputField() {
    EndEdit(false);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
    Selectable::OnDeselect(e);
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Checked before Return, so the old text comes back if both keys go down in one frame.
    if (Input::GetKeyDown(KeyCode::Escape)) {
        EndEdit(true);
        return;
    }
    if (Input::GetKeyDown(KeyCode::Return)) {
        DeactivateInputField();
        return;
    }
    // Keys that go down in the same frame are added in key order, not in the order pressed:
    // letters, then digits, then space. The loops rely on consecutive key codes.
    std::string typed;
    bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
    for (int k = static_cast<int>(KeyCode::A); k <= static_cast<int>(KeyCode::Z); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k)))
            typed += static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
    for (int k = static_cast<int>(KeyCode::Alpha0); k <= static_cast<int>(KeyCode::Alpha9); ++k)
        if (Input::GetKeyDown(static_cast<KeyCode>(k)))
            typed += static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
    if (Input::GetKeyDown(KeyCode::Space)) typed += ' ';
    std::string next = text_;
    // Removes a whole character, never part of a UTF-8 sequence. It comes before the typed text is
    // added, so Backspace and x in one frame turn "abc" into "abx".
    if (Input::GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        std::vector<std::string> chars = Characters(next);
        chars.pop_back();
        next.clear();
        for (auto& c : chars)
            next += c;
    }
    next += typed;
    if (next != text_) SetText(next, true);
}

void InputField::Awake() {
    Selectable::Awake();
    // A reference that is already set wins over the path from content.
    if (!textComponent_ && !textPath_.empty())
        textComponent_ = Ref<Text>(FindRelativeComponent<Text>(gameObject(), textPath_));
    if (!placeholder_ && !placeholderPath_.empty())
        placeholder_ = Ref<Graphic>(FindRelativeComponent<Graphic>(gameObject(), placeholderPath_));
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::LoadFields(const nlohmann::json& f) {
    Selectable::LoadFields(f);
    std::string type = fields::Read<std::string>(f, "contentType", "");
    for (size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i] == type) contentType_ = static_cast<ContentType>(i);
    characterLimit_ = fields::Read<int>(f, "characterLimit", characterLimit_);
    if (characterLimit_ < 0) characterLimit_ = 0;
    // Read after the type and limit, which `Validate` uses. The direct assignment raises no event
    // and leaves the label to `Awake`.
    if (const nlohmann::json* t = fields::Get(f, "text"); t && t->is_string())
        text_ = Validate(t->get<std::string>());
    textPath_ = fields::Read<std::string>(f, "textComponent", textPath_);
    placeholderPath_ = fields::Read<std::string>(f, "placeholder", placeholderPath_);
    if (const nlohmann::json* calls = fields::Get(f, "onValueChanged"))
        onValueChanged_.LoadPersistentCalls(*calls, "InputField");
    if (const nlohmann::json* calls = fields::Get(f, "onEndEdit"))
        onEndEdit_.LoadPersistentCalls(*calls, "InputField");
}

void InputField::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(textComponent_);
    map.Remap(placeholder_);
}

}  // namespace engine
