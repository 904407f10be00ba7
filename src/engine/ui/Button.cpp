/*
 * Routes left clicks and direct calls alike through Press, whose state check guards onClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

Button::Button() {
    onClick_.set_owner(this);
}

Button::Button(const Button& other) : Selectable(other), onClick_(other.onClick_) {
    // Copying the event brings its listeners but not its owner, so target paths would have no
    // starting object without this.
    onClick_.set_owner(this);
}

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

void Button::LoadFields(const nlohmann::json& f) {
    Selectable::LoadFields(f);
    if (const nlohmann::json* calls = fields::Get(f, "onClick"))
        onClick_.LoadPersistentCalls(*calls, "Button");
}

}  // namespace engine
