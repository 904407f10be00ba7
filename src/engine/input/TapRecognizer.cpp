/*
 * Recognises a tap by following one set of fingers from the frame they go down to the frame they
 * lift. Update moves between Idle, Pressed and Failed; Failed waits until no finger is down, so
 * the rest of a spoilt press can't count as a new tap. The tap is sent only after the state is
 * back to Idle.
 */
#include "engine/input/TapRecognizer.h"

#include <algorithm>

#include "engine/core/JsonFields.h"

namespace engine {

void TapRecognizer::Reset() {
    phase_ = Phase::Idle;
    fingers_.clear();
}

void TapRecognizer::Update() {
    const std::vector<Touch> touches = AllTouches();
    const int down = DownCount(touches);
    switch (phase_) {
        case Phase::Idle: {
            // Only a press that begins now: fingers already down when another lifted are no tap.
            bool fresh = true;
            for (const Touch& t : touches)
                if (IsDown(t) && t.phase != TouchPhase::Began) fresh = false;
            if (down == 0 || !fresh) return;
            // The required fingers must all land in this frame; with two required, a first finger
            // that lands alone fails the press.
            if (down != requiredFingerCount) {
                phase_ = Phase::Failed;
                return;
            }
            fingers_ = DownIds(touches);
            gesture_ = {};
            gesture_.fingerCount = requiredFingerCount;
            Average(touches, fingers_, gesture_.startPosition);
            gesture_.position = gesture_.startPosition;
            phase_ = Phase::Pressed;
            return;
        }
        case Phase::Pressed: {
            Vector2 at;
            // Lifted fingers stay listed for one frame, so this still works as they lift. One that
            // lifted in an earlier frame is missing, so several fingers must lift together.
            bool same = Average(touches, fingers_, at);
            for (const Touch& t : touches)
                if (IsDown(t) && std::find(fingers_.begin(), fingers_.end(), t.fingerId) == fingers_.end())
                    same = false;  // another finger joined
            bool canceled = false;
            for (const Touch& t : touches)
                if (t.phase == TouchPhase::Canceled) canceled = true;
            // The distance is tested last because `at` holds a position only when Average
            // succeeded.
            if (!same || canceled || Vector2::Distance(at, gesture_.startPosition) > moveTolerance) {
                // With no finger left there is nothing to wait for, so the next press can count at
                // once.
                phase_ = down > 0 ? Phase::Failed : Phase::Idle;
                return;
            }
            if (down > 0) return;
            gesture_.position = at;
            gesture_.state = GestureRecognitionState::Ended;
            // Done before delivery, so a handler that disables this component or throws finds it
            // ready for the next press. Reset leaves `gesture_` alone, so the copy below is still
            // complete.
            Reset();
            TapGesture tap = gesture_;
            Deliver<ITapGestureHandler>("OnTap", [&](ITapGestureHandler& h) { h.OnTap(tap); });
            return;
        }
        case Phase::Failed:
            if (down == 0) Reset();
            return;
    }
}

void TapRecognizer::LoadFields(const nlohmann::json& f) {
    GestureRecognizer::LoadFields(f);
    moveTolerance = fields::Read<float>(f, "moveTolerance", moveTolerance);
}

}  // namespace engine
