/*
 * Plays a single property or a timeline of nested tweens from a position in seconds. Step adds the
 * frame's time and takes off the delay; Advance checks that the tween and its target are still
 * alive, then moves the property or the sequence, which passes local positions on to its entries.
 * User callbacks may kill the tween, so its state is tested again after they run.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Beyond any finite end, and still infinite after an entry's start is subtracted, so nested tweens
// are driven to their ends as well.
constexpr double kToEnd = std::numeric_limits<double>::infinity();
}

std::shared_ptr<TweenCore> TweenCore::MakeProperty(Property property, float duration) {
    auto core = std::make_shared<TweenCore>();
    core->property_ = std::move(property);
    core->duration = duration > 0.0f ? duration : 0.0;
    return core;
}

std::shared_ptr<TweenCore> TweenCore::MakeSequence() {
    auto core = std::make_shared<TweenCore>();
    core->sequence_ = true;
    core->ease = Ease::Linear;  // a sequence's timeline runs straight unless asked otherwise
    return core;
}

double TweenCore::fullDuration() const {
    if (loops < 0) return kToEnd;
    // The delay is not included: 0.5 s with 3 loops gives 1.5.
    return duration * loops;
}

void TweenCore::SetTarget(const Object* target) {
    target_ = target;
    // The key answers whether the object still lives without touching the pointer, which may
    // dangle by then.
    targetKey_ = target ? target->liveKey() : detail::LiveKey{};
}

const Object* TweenCore::target() const {
    return targetGone() ? nullptr : target_;
}

bool TweenCore::targetGone() const {
    return target_ != nullptr && !targetKey_.alive();
}

void TweenCore::Step(double dt) {
    elapsed += dt;
    if (elapsed < delay) return;
    // Time past the delay is kept: with a delay of 0.5 and 0.52 elapsed, play begins at 0.02.
    Advance(elapsed - delay);
}

void TweenCore::Advance(double pos) {
    if (!active()) return;
    if (targetGone()) {
        killed = true;  // its object went away: it just stops
        return;
    }
    if (sequence_) {
        AdvanceSequence(pos);
    } else {
        AdvanceProperty(pos);
    }
}

bool TweenCore::Apply(float linear) {
    float eased = EvaluateEase(ease, linear);
    bool alive = true;
    Engine::Guard("tween value", [&] { alive = property_.apply(eased); });
    if (!alive) killed = true;
    return alive;
}

void TweenCore::FireUpdate() {
    if (!onUpdate || !active()) return;
    auto action = onUpdate;  // the callback may replace itself
    Engine::Guard("Tween.OnUpdate", action);
}

void TweenCore::FireComplete() {
    if (!onComplete || killed) return;
    auto action = onComplete;
    Engine::Guard("Tween.OnComplete", action);
}

void TweenCore::AdvanceProperty(double pos) {
    if (!started) {
        started = true;
        bool alive = true;
        Engine::Guard("tween start value", [&] { alive = property_.capture(relative); });
        if (!alive) {
            killed = true;
            return;
        }
    }
    if (duration <= 0.0 || pos >= fullDuration()) {
        // The last pass ends at the end, or back at the start for an even yoyo.
        int last = loops > 0 ? loops - 1 : 0;
        // Two yoyo passes give last = 1 and end at 0; three give last = 2 and end at 1.
        float t = loopType == LoopType::Yoyo && last % 2 == 1 ? 0.0f : 1.0f;
        if (!Apply(t)) return;
        FireUpdate();
        if (killed) return;
        // Set before the callback so that OnComplete already sees the tween as complete.
        complete = true;
        FireComplete();
        return;
    }
    // With duration 0.5, pos 0.7 is pass 1 at t = 0.4, which a yoyo turns into 0.6.
    double pass = std::floor(pos / duration);
    float t = static_cast<float>((pos - pass * duration) / duration);
    if (loopType == LoopType::Yoyo && std::fmod(pass, 2.0) == 1.0) t = 1.0f - t;
    if (!Apply(t)) return;
    FireUpdate();
}

void TweenCore::AdvanceSequence(double pos) {
    started = true;
    bool finishing = pos >= fullDuration();
    // A timeline without length plays its entries once, whatever its loop count; dividing by
    // duration below would fail.
    if (duration <= 0.0) {
        StepEntries(kToEnd);
        if (!active()) return;
        FireUpdate();
        if (!active()) return;
        complete = true;
        FireComplete();
        return;
    }
    long long pass;
    if (finishing) {
        // An endless sequence has no last pass, so completing it finishes the one under way.
        pass = loops < 0 ? loopIndex_ : loops - 1;
    } else {
        pass = static_cast<long long>(std::floor(pos / duration));
    }
    // A long frame skips nothing: with duration 1, loopIndex_ 0 and pos 2.3, passes 0 and 1 are
    // played out and rewound, then pass 2 goes to 0.3.
    while (loopIndex_ < pass) {
        StepEntries(kToEnd);  // finish the pass being played, callbacks included
        if (!active()) return;
        Rewind();
        ++loopIndex_;
    }
    if (finishing) {
        StepEntries(kToEnd);
        if (!active()) return;
        FireUpdate();
        if (!active()) return;
        complete = true;
        FireComplete();
        return;
    }
    double within = (pos - static_cast<double>(loopIndex_) * duration) / duration;
    if (ease != Ease::Linear) within = EvaluateEase(ease, static_cast<float>(within));
    StepEntries(within * duration);
    if (!active()) return;
    FireUpdate();
}

void TweenCore::StepEntries(double pos) {
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (!active()) return;
        Entry& e = entries_[i];
        // Entries are sorted by start time, so none after this one is due either.
        if (pos < e.at) break;
        if (e.tween) {
            e.tween->Advance(pos - e.at);
        } else if (!e.fired) {
            e.fired = true;
            Engine::Guard("Sequence callback", e.callback);
        }
    }
}

void TweenCore::Rewind() {
    // Back to the start of the timeline, later elements first so the earliest start values win.
    for (size_t i = entries_.size(); i-- > 0;) {
        Entry& e = entries_[i];
        e.fired = false;
        TweenCore* t = e.tween.get();
        // A tween that never started has no captured start value to restore, and a killed one
        // stays out of later passes.
        if (!t || t->killed || !t->started) continue;
        // Lets Advance play it again; started stays set, so the first pass's start value is
        // reused.
        t->complete = false;
        if (t->sequence_) {
            t->Rewind();
            t->loopIndex_ = 0;
        } else {
            t->Apply(0.0f);
        }
    }
}

void TweenCore::Kill(bool completeFirst) {
    if (!active()) return;
    // Skips any remaining delay, and captures the start value first if the tween never played.
    if (completeFirst) Advance(kToEnd);
    killed = true;
}

int TweenCore::KillNested(const Object* target, bool completeFirst) {
    int n = 0;
    for (Entry& e : entries_) {
        if (!e.tween || !e.tween->active()) continue;
        // A matching sequence is killed whole; only other sequences are searched inside.
        if (e.tween->target() == target) {
            e.tween->Kill(completeFirst);
            ++n;
        } else if (e.tween->sequence_) {
            n += e.tween->KillNested(target, completeFirst);
        }
    }
    return n;
}

void TweenCore::AddEntry(Entry entry) {
    // upper_bound puts an entry behind those with the same time, so they play in the order added.
    auto it = std::upper_bound(entries_.begin(), entries_.end(), entry.at,
                               [](double at, const Entry& e) { return at < e.at; });
    entries_.insert(it, std::move(entry));
}

bool TweenCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this || !tween->active() || tween->timingLocked()) return false;
    if (tween->loops < 0) tween->loops = 1;  // an endless tween would never let the sequence end
    tween->parent = this;
    Entry e;
    // The delay becomes part of the place, as entries are driven by Advance, not Step: at 1 with
    // delay 0.5 and duration 2 starts at 1.5 and ends at 3.5.
    e.at = at + tween->delay;
    e.tween = tween;
    double end = e.at + tween->fullDuration();
    AddEntry(std::move(e));
    // Stored without the delay, so a Join shares the slot, not the delayed start.
    lastInsertAt = at;
    if (end > duration) duration = end;
    return true;
}

void TweenCore::InsertCallback(double at, std::function<void()> callback) {
    Entry e;
    e.at = at;
    e.callback = std::move(callback);
    AddEntry(std::move(e));
    lastInsertAt = at;
    if (at > duration) duration = at;
}

}  // namespace engine
