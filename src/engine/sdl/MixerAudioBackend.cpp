#include "engine/sdl/MixerAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {

namespace {
constexpr int kChannels = 24;
int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend());
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::Chunk(const std::string& file) {
    auto it = chunks_.find(file);
    if (it != chunks_.end()) return it->second.get();
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) Debug::LogWarning("audio: cannot decode " + file + ": " + Mix_GetError());
    // A file that fails stays cached as null, so it is not decoded again every time.
    chunks_[file].reset(c);
    return c;
}

AudioBackend::Voice MixerAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    Mix_Chunk* c = Chunk(clip.path());
    if (!c) return 0;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel, ToMixVolume(volume));
    channelChunk_[channel] = c;
    return channel + 1;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (voice > 0 && IsPlaying(voice)) Mix_HaltChannel(voice - 1);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (voice > 0 && IsPlaying(voice)) Mix_Volume(voice - 1, ToMixVolume(volume));
}

void MixerAudioBackend::SetLoop(Voice voice, bool loop) {
    // SDL_mixer cannot change looping of a playing channel; restart it from the beginning.
    if (voice <= 0 || !IsPlaying(voice)) return;
    int ch = voice - 1;
    Mix_Chunk* c = const_cast<Mix_Chunk*>(channelChunk_[ch]);
    int vol = Mix_Volume(ch, -1);
    Mix_HaltChannel(ch);
    Mix_PlayChannel(ch, c, loop ? -1 : 0);
    Mix_Volume(ch, vol);
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    if (voice <= 0) return false;
    int ch = voice - 1;
    auto it = channelChunk_.find(ch);
    // A channel reused by another sound no longer belongs to this voice.
    return it != channelChunk_.end() && Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
}

}  // namespace engine
