/*
 * Times a held press against game time: the pointer handlers set and clear the hold, and Update
 * fires the press event from it.
 */
#include "ui/RepeatButton.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"

// The hold state is left out, so a copy made during a press starts unpressed.
RepeatButton::RepeatButton(const RepeatButton& other)
    : engine::ScriptBehaviour(other),
      invokeOnce(other.invokeOnce),
      interval(other.interval),
      onPress(other.onPress),
      onRelease(other.onRelease) {}

void RepeatButton::Update() {
    if (!isPointerDown) return;
    if (invokeOnce && hadInvoke) return;
    // recordTime stays at the moment of the press, so the test keeps passing: pressed at 10.0 with
    // an interval of 0.5, it holds in each frame after 10.5.
    if (engine::Time::time() - recordTime > interval) {
        onPress.Invoke();
        hadInvoke = true;
    }
}

void RepeatButton::OnPointerDown(engine::PointerEventData&) {
    isPointerDown = true;
    recordTime = engine::Time::time();
}

void RepeatButton::OnPointerUp(engine::PointerEventData&) {
    Let();
}

void RepeatButton::OnPointerExit(engine::PointerEventData&) {
    Let();
}

void RepeatButton::Let() {
    isPointerDown = false;
    // Rearms `invokeOnce` for the next hold.
    hadInvoke = false;
    onRelease.Invoke();
}

void RepeatButton::LoadFields(const nlohmann::json& fields) {
    invokeOnce = engine::fields::Read<bool>(fields, "invokeOnce", invokeOnce);
    interval = engine::fields::Read<float>(fields, "interval", interval);
}
