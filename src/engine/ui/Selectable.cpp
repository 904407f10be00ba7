/*
 * Tracks whether a control is hovered, pressed or selected, and turns that into a tint for its
 * target graphic. The event handlers only set flags; the state and colour are worked out from them
 * on each request, so nothing has to be refreshed when a flag or a canvas group changes. The
 * graphic is given this object as its tint source, in Awake or when the target is replaced.
 * Selection goes through the event system, and the selected flag follows from OnSelect and
 * OnDeselect.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// The pointer and selection flags are left out, so a copy of a pressed control does not start
// pressed.
Selectable::Selectable(const Selectable& other)
    : ScriptBehaviour(other),
      interactable_(other.interactable_),
      transition_(other.transition_),
      colors_(other.colors_),
      targetGraphic_(other.targetGraphic_),
      targetGraphicPath_(other.targetGraphicPath_),
      hasTargetPath_(other.hasTargetPath_) {}

Selectable::~Selectable() = default;

bool Selectable::IsInteractable() const {
    // Both the control's own switch and the canvas groups around it must allow interaction.
    return interactable_ && CanvasGroup::GroupsAllowInteraction(transform());
}

void Selectable::set_targetGraphic(Graphic* g) {
    targetGraphic_ = Ref<Graphic>(g);
    if (g != nullptr) g->set_tintSource(this);
}

Image* Selectable::image() const {
    return dynamic_cast<Image*>(targetGraphic_.get());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a control that is selected, hovered and held down shows as
    // pressed, and a disabled one shows as disabled whatever its flags say.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    if (selected_) return SelectionState::Selected;
    if (pointerInside_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    Color c = colors_.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            c = colors_.highlightedColor;
            break;
        case SelectionState::Pressed:
            c = colors_.pressedColor;
            break;
        case SelectionState::Selected:
            c = colors_.selectedColor;
            break;
        case SelectionState::Disabled:
            c = colors_.disabledColor;
            break;
    }
    float m = colors_.colorMultiplier;
    // The multiplier scales alpha as well as the colour, and the result is not clamped here.
    return {c.r * m, c.g * m, c.b * m, c.a * m};
}

void Selectable::Select() {
    // Skipped while a selection change is already running, so a handler of that change cannot
    // start another inside it.
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
        es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when interaction is not allowed. The state still reads as disabled, but turns to
    // pressed if the control becomes interactable while held.
    pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
}

void Selectable::OnPointerExit(PointerEventData&) {
    // The pressed flag stays, so a control held while the pointer slides off keeps its pressed
    // look until release.
    pointerInside_ = false;
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
}

void Selectable::Awake() {
    if (!targetGraphic_) {
        // A given path is final: if it finds no graphic, the control's own graphic is not used in
        // its place.
        if (hasTargetPath_) {
            targetGraphic_ = Ref<Graphic>(FindRelativeComponent<Graphic>(gameObject(), targetGraphicPath_));
        } else {
            targetGraphic_ = Ref<Graphic>(GetComponent<Graphic>());
        }
    }
    // Also needed for a target that was already set, since a copied reference has not been
    // registered with this object.
    if (Graphic* g = targetGraphic_.get()) g->set_tintSource(this);
}

void Selectable::OnDisable() {
    // Clearing all three keeps the control from coming back hovered, pressed or selected when it
    // is enabled again.
    pointerInside_ = false;
    pointerDown_ = false;
    selected_ = false;
}

void Selectable::LoadFields(const nlohmann::json& f) {
    interactable_ = fields::Read<bool>(f, "interactable", interactable_);
    std::string t = fields::Read<std::string>(f, "transition", "");
    if (t == "None") transition_ = Transition::None;
    if (t == "ColorTint") transition_ = Transition::ColorTint;
    if (t == "SpriteSwap") transition_ = Transition::SpriteSwap;
    if (t == "Animation") transition_ = Transition::Animation;
    // Anything but a string leaves hasTargetPath_ unset, so Awake falls back to the graphic on the
    // same object.
    if (const nlohmann::json* g = fields::Get(f, "targetGraphic"); g && g->is_string()) {
        targetGraphicPath_ = g->get<std::string>();
        hasTargetPath_ = true;
    }
    if (const nlohmann::json* c = fields::Get(f, "colors"); c && c->is_object()) {
        // Each colour defaults to its present value, so content may override just some of them.
        colors_.normalColor = fields::ReadColor(*c, "normalColor", colors_.normalColor);
        colors_.highlightedColor = fields::ReadColor(*c, "highlightedColor", colors_.highlightedColor);
        colors_.pressedColor = fields::ReadColor(*c, "pressedColor", colors_.pressedColor);
        colors_.selectedColor = fields::ReadColor(*c, "selectedColor", colors_.selectedColor);
        colors_.disabledColor = fields::ReadColor(*c, "disabledColor", colors_.disabledColor);
        colors_.colorMultiplier = fields::Read<float>(*c, "colorMultiplier", colors_.colorMultiplier);
        colors_.fadeDuration = fields::Read<float>(*c, "fadeDuration", colors_.fadeDuration);
    }
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

void Selectable::RemapReferences(const CloneMap& map) {
    // A clone must tint its own graphic, not the source's.
    map.Remap(targetGraphic_);
}

}  // namespace engine
