/*
 * Suspending on one of these waits only records, in the coroutine's own promise, the kind of wait
 * and the data it needs. Nothing is resumed here; that is left to the code that steps the routine.
 */
#include "engine/core/Routine.h"

#include "engine/core/AsyncOperation.h"
#include "engine/core/Time.h"

namespace engine {

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::NextFrame;
}

void EndOfFrame::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::EndOfFrame;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::Seconds;
    // The deadline is fixed now, as a double, so later changes of time scale alter only how fast
    // the clock reaches it.
    h.promise().resumeAt = Time::timeAsDouble() + static_cast<double>(seconds);
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const noexcept {
    h.promise().wait = Routine::WaitKind::SecondsRealtime;
    h.promise().resumeAt = Time::unscaledTimeAsDouble() + static_cast<double>(seconds);
}

void WaitUntil::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::WaitKind::Until;
    h.promise().until = std::move(condition);
}

void WaitWhile::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::WaitKind::Until;
    // Stored as an Until wait with the answer negated; the lambda takes ownership of the
    // condition.
    auto c = std::move(condition);
    h.promise().until = [c = std::move(c)] { return !c(); };
}

// A null or finished operation does not suspend, so the coroutine carries straight on.
bool WaitFor::await_ready() const noexcept {
    return !operation || operation->isDone();
}

void WaitFor::await_suspend(Routine::Handle h) noexcept {
    h.promise().wait = Routine::WaitKind::Operation;
    h.promise().operation = std::move(operation);
}

}  // namespace engine
