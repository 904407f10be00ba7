#pragma once
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/EventHandlers.h"

// Turns a held press into press events: once the button has been held for more than `interval`
// seconds of game time, `onPress` fires in every frame until it is let go (only once per hold with
// `invokeOnce`). Letting go and leaving the button each fire `onRelease`.
class RepeatButton : public engine::ScriptBehaviour,
                     public engine::IPointerDownHandler,
                     public engine::IPointerUpHandler,
                     public engine::IPointerExitHandler {
  public:
    RepeatButton() = default;
    RepeatButton(const RepeatButton& other);

    bool invokeOnce = false;
    bool hadInvoke = false;
    float interval = 0.5f;
    bool isPointerDown = false;
    float recordTime = 0.0f;
    engine::BoundEvent<> onPress;
    engine::BoundEvent<> onRelease;

    void Update() override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;

    // Fields from content: invokeOnce, interval.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    void Let();
};
