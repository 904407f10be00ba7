#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

// How a looping tween starts its next pass: from the start again, or back the way it came.
enum class LoopType { Restart, Yoyo };

// The running state of one tween or sequence, shared by its handles and the tween manager.
// Its values are a function of its position in its own timeline, so a sequence can place it
// anywhere; start values are read when it first plays (after its delay), not when it is made.
class TweenCore {
  public:
    // What a property tween animates. `capture` reads the start values (and turns a relative end
    // into an absolute one); `apply` writes the eased progress, 0 at the start and 1 at the end.
    // Both return false once the animated object is gone.
    struct Property {
        std::function<bool(bool relative)> capture;
        std::function<bool(float eased)> apply;
    };
    // One element of a sequence: a nested tween or a callback at a point of its timeline.
    struct Entry {
        double at = 0.0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        bool fired = false;
    };

    static std::shared_ptr<TweenCore> MakeProperty(Property property, float duration);
    static std::shared_ptr<TweenCore> MakeSequence();

    // Settings.
    double duration = 0.0;  // one pass; for a sequence, the length of its timeline
    float delay = 0.0f;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // State.
    bool started = false;  // start values read
    bool complete = false;
    bool killed = false;
    TweenCore* parent = nullptr;  // the sequence it is nested in
    double elapsed = 0.0;         // top level: seconds counted so far, delay included
    int bornFrame = -1;           // frame it was made in (-1 outside a frame): it does not advance then

    bool isSequence() const { return sequence_; }
    bool active() const { return !killed && !complete; }
    // Once it plays or sits in a sequence its timing is fixed.
    bool timingLocked() const { return started || parent != nullptr; }
    double fullDuration() const;

    void SetTarget(const Object* target);
    // The target when it is still alive, else null.
    const Object* target() const;
    bool targetGone() const;

    // One frame at top level: counts `dt` and plays the position reached.
    void Step(double dt);
    // Plays position `pos` seconds after the delay: values, per-step callback, completion.
    void Advance(double pos);
    // Stops it; with `complete` it first jumps to its end and completes.
    void Kill(bool complete);
    // Kills the tweens on `target` nested in this sequence (at any depth); returns how many.
    int KillNested(const Object* target, bool complete);

    // Sequence building; false when `tween` cannot be nested.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
    void InsertCallback(double at, std::function<void()> callback);
    double lastInsertAt = 0.0;

  private:
    void AdvanceProperty(double pos);
    void AdvanceSequence(double pos);
    bool Apply(float linear);
    void StepEntries(double pos);
    void Rewind();
    void FireUpdate();
    void FireComplete();
    void AddEntry(Entry entry);

    bool sequence_ = false;
    Property property_;
    const Object* target_ = nullptr;
    detail::LiveKey targetKey_;
    std::vector<Entry> entries_;  // by start time, then in the order added
    long long loopIndex_ = 0;     // sequences: the pass being played
};

}  // namespace engine
