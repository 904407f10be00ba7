#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Real sound through SDL_mixer: each voice is a mixer channel; decoded chunks are cached by file.
class MixerAudioBackend : public AudioBackend {
  public:
    ~MixerAudioBackend() override;
    // Null (with `error`) when there is no audio device.
    static std::unique_ptr<MixerAudioBackend> Open(std::string& error);

    Voice Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(Voice voice) override;
    void SetVolume(Voice voice, float volume) override;
    void SetLoop(Voice voice, bool loop) override;
    bool IsPlaying(Voice voice) const override;

  private:
    MixerAudioBackend() = default;
    Mix_Chunk* Chunk(const std::string& file);

    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::unordered_map<int, const Mix_Chunk*> channelChunk_;  // what each channel was started with
};

}  // namespace engine
