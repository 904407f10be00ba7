#pragma once
#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A widget that raises `onClick` when the player clicks it (presses and lets go on it with the left
// button or a finger). A disabled button takes no clicks (they go on to its parents); one that is
// not interactable swallows them.
class Button : public Selectable, public IPointerClickHandler {
  public:
    class ButtonClickedEvent : public BoundEvent<> {};

    Button();
    Button(const Button& other);

    ButtonClickedEvent& onClick() { return onClick_; }
    const ButtonClickedEvent& onClick() const { return onClick_; }
    // Replaces the event (its layout-bound listeners included).
    void set_onClick(const ButtonClickedEvent& e) { onClick_ = e; }

    // Raises onClick when the button is active, enabled and interactable.
    void Press();
    void OnPointerClick(PointerEventData& eventData) override;

    // Fields from content: the Selectable's and onClick (layout-bound listeners).
    void LoadFields(const nlohmann::json& fields) override;

  private:
    ButtonClickedEvent onClick_;
};

}  // namespace engine
