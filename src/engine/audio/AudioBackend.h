#pragma once
#include <memory>

namespace engine {

class AudioClip;

// Where sound goes. Sources ask the backend to start voices and whether they still sound. The
// null backend (the default) plays nothing but keeps the timing; the SDL backend mixes for real.
class AudioBackend {
  public:
    using Voice = int;  // 0: no voice
    virtual ~AudioBackend() = default;

    virtual Voice Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual void SetLoop(Voice voice, bool loop) = 0;
    virtual bool IsPlaying(Voice voice) const = 0;

    static AudioBackend& Current();
    // Installs a backend (null: the null backend). Voices of the previous backend are forgotten.
    static void Install(std::unique_ptr<AudioBackend> backend);
    // Changes with every Install, so a source can tell its voices belong to a backend gone.
    static int generation();
};

}  // namespace engine
