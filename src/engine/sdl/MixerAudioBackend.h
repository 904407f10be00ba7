#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Real sound through SDL_mixer: each voice plays on a mixer channel; decoded chunks are cached by file.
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
    // The playing channel of a voice, or -1 once its sound has ended or its channel was reused.
    int ChannelOf(Voice voice) const;
    std::unordered_map<int, Voice> channelVoice_;  // the voice each channel was last started for
    Voice nextVoice_ = 0;
};

}  // namespace engine
