#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/scene/AnimationClip.h"
#include "engine/scene/AnimationState.h"

namespace engine {

class Engine;

// Named clips played one at a time, advanced with game time while the component is enabled on an
// active object. Content declares the clips:
//   {"type": "Animation", "clips": [{"name": "run", "length": 1.0, "wrap": "Loop"}],
//    "clip": "run", "playAutomatically": true, "wrapMode": "Once"}
// "clip" names the default clip; with playAutomatically it starts whenever the component is enabled.
class Animation : public Behaviour {
  public:
    Animation() = default;
    // A copy shares the clips and starts with every state stopped at its beginning.
    Animation(const Animation& other);
    ~Animation() override;

    AnimationClip* clip() const { return defaultClip_.get(); }
    // The default clip, by name among this component's clips; an unknown name clears it.
    void set_clip(const std::string& name);
    bool playAutomatically() const { return playAutomatically_; }
    void set_playAutomatically(bool on) { playAutomatically_ = on; }
    // Used by clips whose own wrap mode is Default.
    WrapMode wrapMode() const { return wrapMode_; }
    void set_wrapMode(WrapMode w);

    // Whether any clip is playing.
    bool isPlaying() const;
    bool IsPlaying(const std::string& name) const;

    // Plays the default clip; false when there is none.
    bool Play();
    // Plays the named clip and stops the others. A clip that is already playing goes on from where
    // it is. False (with a warning) when there is no such clip.
    bool Play(const std::string& name);
    // Stops every clip (or the named one) and rewinds it.
    void Stop();
    void Stop(const std::string& name);
    // Sets every clip (or the named one) back to its start without stopping it.
    void Rewind();
    void Rewind(const std::string& name);

    AnimationClip* GetClip(const std::string& name) const;
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    // Adds (or replaces) the clip under `name`.
    void AddClip(std::shared_ptr<AnimationClip> clip, const std::string& name);
    void RemoveClip(const std::string& name);
    // The state of the named clip; null when there is none.
    AnimationState* GetState(const std::string& name);
    const AnimationState* GetState(const std::string& name) const;
    AnimationState* operator[](const std::string& name) { return GetState(name); }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    unsigned framePasses() const override { return kUpdatePass; }
    void LoadFields(const nlohmann::json& fields) override;

    // Hooks the clock of endless states into the frame, right after the Update pass.
    static void InstallClock(Engine& engine);

  private:
    friend class AnimationState;
    void OnFramesLeft() override { LeaveClock(); }
    // A component whose playing states all play on without end hands them to one clock for all
    // components and leaves the frames: the clock adds the frame's time to each, as Update would.
    // Anything that looks at or changes one of its states brings them all back first.
    void EnterClock();
    void LeaveClock();
    void DropClockEntries(bool settle);
    static void AdvanceClock();
    WrapMode EffectiveWrap(const AnimationClip& clip) const;
    AnimationState* Adopt(std::unique_ptr<AnimationState> state);
    // A state started or stopped playing; a start brings the component back into the frames.
    void StateSwitched(AnimationState* state, bool playing);
    void Forget(AnimationState* state);

    std::vector<std::unique_ptr<AnimationState>> states_;
    // The states that play, in the order they started, linked through the states (no list of
    // its own to fetch): a frame advances these and nothing else.
    AnimationState* firstPlaying_ = nullptr;
    std::shared_ptr<AnimationClip> defaultClip_;
    bool playAutomatically_ = true;
    WrapMode wrapMode_ = WrapMode::Default;
    bool clocked_ = false;
};

}  // namespace engine
