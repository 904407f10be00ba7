#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;
class Image;

// Tints of a selectable's target graphic per state.
struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

// Base of the widgets the player works (buttons, toggles, sliders, input fields). It follows the
// pointer (inside, pressed) and selection; whether it reacts at all is `IsInteractable()`:
// `interactable` set and no canvas group above forbidding interaction. A disabled widget gets no
// events at all (they go on to its parents).
class Selectable : public ScriptBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    ~Selectable() override;

    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool IsInteractable() const;
    Transition transition() const { return transition_; }
    void set_transition(Transition t) { transition_ = t; }
    const ColorBlock& colors() const { return colors_; }
    void set_colors(const ColorBlock& c) { colors_ = c; }
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void set_targetGraphic(Graphic* g);
    // The target graphic when it is an image.
    Image* image() const;
    // The state the transition shows (plain state; the renderer reads it).
    SelectionState currentSelectionState() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }
    // The colour the target graphic would be tinted with in the current state.
    Color currentTint() const;

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    // Fields from content: interactable, transition, targetGraphic (object path; the object's own
    // graphic when absent), colors {normalColor, highlightedColor, pressedColor, selectedColor,
    // disabledColor, colorMultiplier, fadeDuration}, enabled.
    void LoadFields(const nlohmann::json& fields) override;
    void RemapReferences(const CloneMap& map) override;

  protected:
    Selectable() = default;
    Selectable(const Selectable& other);

  private:
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    std::string targetGraphicPath_;
    bool hasTargetPath_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace engine
