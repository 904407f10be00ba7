/*
 * Follows a pair of fingers from touch-down through a waiting stage to an active pinch, and turns
 * wheel steps into a complete pinch of their own. Update compares the fingers now down with the
 * remembered `fingers_`; a difference ends the current stage and can start a new one in the same
 * frame. Gap measures the pair, and Report fills the shared `gesture_` and sends a copy to the
 * target. `phase_` is set before reports go out, because a handler may cause OnDisable to run in
 * the middle of one.
 */
#include "engine/input/PinchRecognizer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/input/Input.h"

namespace engine {

// Measures the first two fingers, even when more are required. Fingers lifted this frame are still
// found, which lets Update read where they ended. On false the outputs stay untouched.
bool PinchRecognizer::Gap(const std::vector<Touch>& touches, float& gap, Vector2& centre) const {
    if (fingers_.size() < 2) return false;
    Vector2 at[2];
    for (size_t i = 0; i < 2; ++i) {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == fingers_[i]; });
        if (it == touches.end()) return false;
        at[i] = it->position;
    }
    gap = Vector2::Distance(at[0], at[1]);
    centre = (at[0] + at[1]) * 0.5f;
    return true;
}

void PinchRecognizer::Report(ContinuousGesturePhase phase, float delta) {
    gesture_.phase = phase;
    gesture_.state = phase == ContinuousGesturePhase::Started ? GestureRecognitionState::Started
                     : phase == ContinuousGesturePhase::Ended ? GestureRecognitionState::Ended
                                                              : GestureRecognitionState::InProgress;
    gesture_.delta = delta;
    // Handlers get a reference to this copy: a change one makes is seen by the next handler but
    // does not leak into later reports.
    PinchGesture g = gesture_;
    Deliver<IPinchGestureHandler>("OnPinch", [&](IPinchGestureHandler& h) { h.OnPinch(g); });
}

// Sends all three phases at once and leaves `phase_` Idle. Two steps at the default 120 pixels
// give a single Updated with delta 240; the finger count of 0 tells it from a touch pinch.
void PinchRecognizer::Wheel(float steps) {
    Vector3 m = Input::mousePosition();
    gesture_ = {};
    gesture_.fingerCount = 0;
    gesture_.startPosition = gesture_.position = {m.x, m.y};
    Report(ContinuousGesturePhase::Started, 0.0f);
    Report(ContinuousGesturePhase::Updated, steps * wheelPixels);
    Report(ContinuousGesturePhase::Ended, 0.0f);
}

void PinchRecognizer::Update() {
    const std::vector<Touch> touches = AllTouches();
    const std::vector<int> ids = DownIds(touches);
    float gap = 0.0f;
    Vector2 centre;
    switch (phase_) {
        case Phase::Idle:
            break;
        case Phase::Pending:
            // The ids are in touch-down order, so the lists differ only when a finger has lifted
            // or joined.
            if (ids != fingers_) {
                phase_ = Phase::Idle;
                break;
            }
            Gap(touches, gap, centre);
            // Measured from the gap at touch-down, so a slow pinch adds up. From 100 pixels with a
            // minimum of 5, a gap of 103 waits, and 106 starts the pinch with a first delta of 6.
            if (std::fabs(gap - startGap_) < minDistance) return;
            phase_ = Phase::Active;
            gesture_.position = centre;
            gesture_.gap = gap;
            Report(ContinuousGesturePhase::Started, 0.0f);
            lastGap_ = gap;
            // If a handler of Started led to OnDisable, Ended has already gone out and no Updated
            // may follow it.
            if (phase_ == Phase::Active) Report(ContinuousGesturePhase::Updated, gap - startGap_);
            return;
        case Phase::Active:
            if (ids != fingers_) {
                // Idle first, so that an OnDisable during these reports does not send a second
                // Ended.
                phase_ = Phase::Idle;
                if (Gap(touches, gap, centre) && gap != lastGap_) {  // where the fingers lifted
                    gesture_.position = centre;
                    gesture_.gap = gap;
                    Report(ContinuousGesturePhase::Updated, gap - lastGap_);
                }
                Report(ContinuousGesturePhase::Ended, 0.0f);
                // Goes on to the idle check below, so a finger swapped for another within one
                // frame begins a new pair at once.
                break;
            }
            Gap(touches, gap, centre);
            gesture_.position = centre;
            gesture_.gap = gap;
            Report(ContinuousGesturePhase::Updated, gap - lastGap_);
            lastGap_ = gap;
            return;
    }
    // Idle: a new pair of fingers, or the wheel.
    if (static_cast<int>(ids.size()) == requiredFingerCount && requiredFingerCount >= 2) {
        fingers_ = ids;
        gesture_ = {};
        gesture_.fingerCount = requiredFingerCount;
        Gap(touches, startGap_, gesture_.startPosition);
        gesture_.position = gesture_.startPosition;
        gesture_.gap = startGap_;
        phase_ = Phase::Pending;
        return;
    }
    // The wheel is ignored while two or more fingers are down; a held left button is just one
    // finger and doesn't block it.
    if (float steps = Input::mouseScrollDelta().y; steps != 0.0f && ids.size() < 2) Wheel(steps);
}

void PinchRecognizer::OnDisable() {
    if (phase_ == Phase::Active) {
        phase_ = Phase::Idle;
        Report(ContinuousGesturePhase::Ended, 0.0f);
    }
    phase_ = Phase::Idle;
}

void PinchRecognizer::LoadFields(const nlohmann::json& f) {
    GestureRecognizer::LoadFields(f);
    minDistance = fields::Read<float>(f, "minDistance", minDistance);
    wheelPixels = fields::Read<float>(f, "wheelPixels", wheelPixels);
}

}  // namespace engine
