/*
 * Turns the touches of each frame into a drag through a small state machine driven by Update. Idle
 * waits for the right number of fingers, Pending measures them against their starting points, and
 * Active reports movement until the set of fingers changes. Refused sits out the rest of a touch
 * that CanBegin turned down. The phase is changed before handlers are called, because a handler
 * may disable the recogniser and so re-enter it through OnDisable.
 */
#include "engine/input/DragRecognizer.h"

#include <algorithm>

#include "engine/core/JsonFields.h"

namespace engine {

namespace {
constexpr float kSameWayMinDot = 0.7f;  // about 45 degrees apart at most
}

bool DragRecognizer::CanBegin(const DragGesture& gesture, const std::vector<Touch>& touches) {
    return BaseCanBegin(gesture, touches) && HasMovedEnough(gesture, touches);
}

bool DragRecognizer::BaseCanBegin(const DragGesture&, const std::vector<Touch>& touches) const {
    return isActiveAndEnabled() && DownCount(touches) == requiredFingerCount;
}

// A finger that is not tracked, or that rests during this frame, holds the drag back however far
// the others have moved.
bool DragRecognizer::HasMovedEnough(const DragGesture&, const std::vector<Touch>& touches) const {
    if (touches.empty()) return false;
    float distance = 0.0f;
    std::vector<Vector2> moves;
    for (const Touch& t : touches) {
        auto it = std::find(fingers_.begin(), fingers_.end(), t.fingerId);
        if (it == fingers_.end()) return false;
        if (t.phase != TouchPhase::Moved) return false;
        // starts_ is read with the finger's index in fingers_, so the two lists must be filled
        // together and in the same order.
        Vector2 move = t.position - starts_[static_cast<size_t>(it - fingers_.begin())];
        distance += move.magnitude();
        moves.push_back(move.normalized());
    }
    // Two fingers that moved 8 and 14 pixels average 11 and pass a tolerance of 10, though one
    // alone would not.
    if (distance / static_cast<float>(touches.size()) < moveTolerance) return false;
    // Each finger is compared with the first, not with every other one.
    if (applySameDirectionConstraint && moves.size() > 1)
        for (size_t i = 1; i < moves.size(); ++i)
            if (Vector2::Dot(moves[0], moves[i]) < kSameWayMinDot) return false;
    return true;
}

std::vector<Touch> DragRecognizer::Fingers(const std::vector<Touch>& touches) const {
    std::vector<Touch> out;
    for (const Touch& t : touches)
        if (std::find(fingers_.begin(), fingers_.end(), t.fingerId) != fingers_.end()) out.push_back(t);
    return out;
}

// Starts measuring afresh from where the fingers are now. With the wrong number of fingers it
// stays Idle, and Update tries again next frame.
void DragRecognizer::Pend(const std::vector<Touch>& touches, const std::vector<int>& ids) {
    phase_ = Phase::Idle;
    if (static_cast<int>(ids.size()) != requiredFingerCount) return;
    fingers_ = ids;
    starts_.clear();
    for (const Touch& t : Fingers(touches))
        starts_.push_back(t.position);
    gesture_ = {};
    gesture_.fingerCount = requiredFingerCount;
    Average(touches, fingers_, gesture_.startPosition);
    gesture_.position = gesture_.startPosition;
    phase_ = Phase::Pending;
}

void DragRecognizer::Report(GestureRecognitionState state, Vector2 delta) {
    gesture_.state = state;
    gesture_.deltaMove = delta;
    gesture_.totalMove = gesture_.position - gesture_.startPosition;
    // Handlers get a copy, so a nested Report, as when one of them disables the recogniser, does
    // not change the gesture being delivered.
    DragGesture g = gesture_;
    Deliver<IDragGestureHandler>("OnDrag", [&](IDragGestureHandler& h) { h.OnDrag(g); });
}

void DragRecognizer::End(const std::vector<Touch>& touches) {
    phase_ = Phase::Idle;
    Vector2 at = last_;
    Average(touches, fingers_, at);  // lifted fingers still report where they lifted
    gesture_.position = at;
    // Movement since the last report goes out first, so the deltas still add up to the total move;
    // Ended itself carries a zero delta.
    if (!(at == last_)) Report(GestureRecognitionState::InProgress, at - last_);
    last_ = at;
    Report(GestureRecognitionState::Ended, {});
}

void DragRecognizer::Update() {
    const std::vector<Touch> touches = AllTouches();
    const std::vector<int> ids = DownIds(touches);
    switch (phase_) {
        case Phase::Idle:
            Pend(touches, ids);
            return;
        case Phase::Pending: {
            // A finger added or lifted before the drag begins restarts the measuring with the new
            // set.
            if (ids != fingers_) {
                Pend(touches, ids);
                return;
            }
            Average(touches, fingers_, gesture_.position);
            gesture_.totalMove = gesture_.position - gesture_.startPosition;
            const std::vector<Touch> mine = Fingers(touches);
            // Tested before CanBegin, which tests it again, so that too little movement keeps
            // waiting and only a real refusal leads to Refused.
            if (!HasMovedEnough(gesture_, mine)) return;
            if (!CanBegin(gesture_, mine)) {
                phase_ = Phase::Refused;
                return;
            }
            phase_ = Phase::Active;
            Report(GestureRecognitionState::Started, {});
            last_ = gesture_.position;
            // A handler of Started may have disabled the recogniser, which has then already sent
            // Ended; no movement may follow that.
            if (phase_ == Phase::Active)
                Report(GestureRecognitionState::InProgress, gesture_.position - gesture_.startPosition);
            return;
        }
        case Phase::Active: {
            if (ids != fingers_) {
                End(touches);
                return;
            }
            Average(touches, fingers_, gesture_.position);
            const Vector2 delta = gesture_.position - last_;
            last_ = gesture_.position;
            Report(GestureRecognitionState::InProgress, delta);
            return;
        }
        case Phase::Refused:
            // Lifting only some of the fingers is not enough to try again.
            if (ids.empty()) phase_ = Phase::Idle;
            return;
    }
}

void DragRecognizer::OnDisable() {
    // Only an active drag has sent Started, so only that one owes its handlers an Ended.
    if (phase_ == Phase::Active) {
        phase_ = Phase::Idle;
        Report(GestureRecognitionState::Ended, {});
    }
    phase_ = Phase::Idle;
}

void DragRecognizer::LoadFields(const nlohmann::json& f) {
    GestureRecognizer::LoadFields(f);
    moveTolerance = fields::Read<float>(f, "moveTolerance", moveTolerance);
    applySameDirectionConstraint =
        fields::Read<bool>(f, "applySameDirectionConstraint", applySameDirectionConstraint);
}

}  // namespace engine
