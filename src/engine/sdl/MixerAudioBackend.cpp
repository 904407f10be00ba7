#include "engine/sdl/MixerAudioBackend.h"

#include <cmath>
#include <limits>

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
    // Channels are reused as sounds end: each sound gets a voice of its own, so a voice kept from
    // an ended sound never reaches the sound now playing on its channel.
    if (nextVoice_ == std::numeric_limits<Voice>::max()) nextVoice_ = 0;
    const Voice voice = ++nextVoice_;
    channelVoice_[channel] = voice;
    return voice;
}

int MixerAudioBackend::ChannelOf(Voice voice) const {
    if (voice <= 0) return -1;
    for (const auto& [channel, owner] : channelVoice_)
        if (owner == voice) return Mix_Playing(channel) ? channel : -1;
    return -1;
}

void MixerAudioBackend::Stop(Voice voice) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_HaltChannel(ch);
}

void MixerAudioBackend::SetVolume(Voice voice, float volume) {
    if (int ch = ChannelOf(voice); ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void MixerAudioBackend::SetLoop(Voice voice, bool loop) {
    // SDL_mixer cannot change looping of a playing channel; restart it from the beginning.
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_Chunk* c = Mix_GetChunk(ch);
    int vol = Mix_Volume(ch, -1);
    Mix_HaltChannel(ch);
    Mix_PlayChannel(ch, c, loop ? -1 : 0);
    Mix_Volume(ch, vol);
}

bool MixerAudioBackend::IsPlaying(Voice voice) const {
    return ChannelOf(voice) >= 0;
}

}  // namespace engine
