#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but a voice sounds for its clip's length (forever when looping) on the engine's
// unscaled clock, so the game sees the same isPlaying as with real sound.
class NullAudioBackend : public AudioBackend {
  public:
    // `clock` gives seconds; by default the engine's unscaled time.
    explicit NullAudioBackend(std::function<double()> clock = {});

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override;

    // Voices that still sound, and the volume of one (0 when it does not sound).
    int playingCount() const;
    float volume(Voice voice) const;

  private:
    struct VoiceState {
        double start;
        double length;
        float volume;
        bool loop;
    };
    double Now() const;
    bool Sounds(const VoiceState& s) const;
    VoiceState* Find(Voice voice);
    const VoiceState* Find(Voice voice) const;

    std::function<double()> clock_;
    // A short flat list: finished voices go as new ones start, and sounds played all the time
    // reuse its storage.
    std::vector<std::pair<Voice, VoiceState>> voices_;
    Voice next_ = 1;
};

}  // namespace engine
