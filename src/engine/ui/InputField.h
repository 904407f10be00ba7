#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class Text;

// A one-line text the player can edit. A click focuses it; while focused it takes letters, digits
// and spaces from the keyboard (Backspace deletes, Return ends the edit, Escape ends it and puts the
// text back as it was). Every change of the text, typed or set, is checked against `contentType`
// and cut at `characterLimit`, then raises `onValueChanged`; ending the edit raises `onEndEdit`.
// The text shows in `textComponent` (as '*' for passwords and pins) and `placeholder` shows while
// it is empty.
class InputField : public Selectable, public IPointerClickHandler {
  public:
    enum class ContentType {
        Standard,
        Autocorrected,
        IntegerNumber,
        DecimalNumber,
        Alphanumeric,
        Name,
        EmailAddress,
        Password,
        Pin,
        Custom
    };
    class OnChangeEvent : public BoundEvent<std::string> {};
    class SubmitEvent : public BoundEvent<std::string> {};

    InputField();
    InputField(const InputField& other);

    const std::string& text() const { return text_; }
    void set_text(const std::string& t) { SetText(t, true); }
    void SetTextWithoutNotify(const std::string& t) { SetText(t, false); }
    // Characters at most (0: no limit).
    int characterLimit() const { return characterLimit_; }
    void set_characterLimit(int n);
    ContentType contentType() const { return contentType_; }
    void set_contentType(ContentType t);
    OnChangeEvent& onValueChanged() { return onValueChanged_; }
    SubmitEvent& onEndEdit() { return onEndEdit_; }
    Text* textComponent() const { return textComponent_.get(); }
    void set_textComponent(Text* t);
    Graphic* placeholder() const { return placeholder_.get(); }
    void set_placeholder(Graphic* g);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void Update() override;
    void OnDisable() override;
    // Fields from content: the Selectable's, text, characterLimit, contentType, textComponent and
    // placeholder (object paths), onValueChanged, onEndEdit.
    void LoadFields(const nlohmann::json& fields) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    void SetText(const std::string& t, bool notify);
    std::string Validate(const std::string& t) const;
    void UpdateLabel();
    void EndEdit(bool restore);

    std::string text_;
    std::string original_;  // text when the edit began, for Escape
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    OnChangeEvent onValueChanged_;
    SubmitEvent onEndEdit_;
    Ref<Text> textComponent_;
    Ref<Graphic> placeholder_;
    std::string textPath_;
    std::string placeholderPath_;
    bool focused_ = false;
};

}  // namespace engine
