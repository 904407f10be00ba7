/*
 * Builds a timeline by handing tweens and callbacks to the shared TweenCore, which keeps them as
 * timed entries. The builder calls go through CanChange, so an empty handle is ignored silently
 * while a locked or ended sequence logs a warning.
 */
#include "engine/tween/Sequence.h"

#include <string>

#include "engine/core/Debug.h"

namespace engine {

Sequence Sequence::Create() {
    return Sequence(Start(TweenCore::MakeSequence()));
}

bool Sequence::CanChange(const char* what) const {
    if (!core_) return false;
    if (core_->timingLocked() || !core_->active()) {
        Debug::LogWarning(std::string("Sequence.") + what +
                          " ignored: the sequence has already started, ended or is nested");
        return false;
    }
    return true;
}

void Sequence::Place(double at, const Tween& tween, const char* what) {
    if (!CanChange(what)) return;
    if (!core_->Insert(at, tween.core()))
        Debug::LogWarning(std::string("Sequence.") + what +
                          " ignored: the tween is empty, has started, ended or is already nested");
}

Sequence& Sequence::Append(const Tween& tween) {
    // Tested here because duration is read before Place can check the handle.
    if (core_) Place(core_->duration, tween, "Append");
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // AppendInterval leaves lastInsertAt alone, so a Join after a gap still lines up with the
    // element before the gap.
    if (core_) Place(core_->lastInsertAt, tween, "Join");
    return *this;
}

Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    Place(seconds > 0.0f ? seconds : 0.0, tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // A gap is no entry, just a later end for the next Append.
    if (CanChange("AppendInterval") && seconds > 0.0f) core_->duration += seconds;
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (CanChange("AppendCallback")) core_->InsertCallback(core_->duration, std::move(action));
    return *this;
}

float Sequence::duration() const {
    return core_ ? static_cast<float>(core_->duration) : 0.0f;
}

}  // namespace engine
