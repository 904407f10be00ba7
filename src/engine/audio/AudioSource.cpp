/*
 * Plays one main voice, restarted by Play, and any number of overlapping one-shot voices, all
 * through the current audio backend. Voice numbers mean something only to the backend that issued
 * them, so methods check VoicesCurrent before using them, and the play methods drop stale ones and
 * take the new generation.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/scene/Resources.h"

namespace engine {

// Copies the settings but no voices, so the copy starts silent and destroying it cannot stop the
// original's sound.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      loop_(other.loop_),
      mute_(other.mute_),
      volume_(other.volume_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::set_loop(bool on) {
    loop_ = on;
    // Affects the main voice only; one-shots are started without looping.
    if (voice_ && VoicesCurrent()) AudioBackend::Current().SetLoop(voice_, on);
}

void AudioSource::set_mute(bool on) {
    mute_ = on;
    ApplyVolume();
}

void AudioSource::set_volume(float v) {
    volume_ = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    ApplyVolume();
}

void AudioSource::ApplyVolume() {
    if (!VoicesCurrent()) return;
    AudioBackend& b = AudioBackend::Current();
    if (voice_) b.SetVolume(voice_, EffectiveVolume(1.0f));
    for (const OneShot& s : oneShots_)
        b.SetVolume(s.voice, EffectiveVolume(s.scale));
}

bool AudioSource::isPlaying() const {
    if (!VoicesCurrent()) return false;
    const AudioBackend& b = AudioBackend::Current();
    // Finished one-shots are dropped here, so what remains in the list is still sounding.
    std::erase_if(oneShots_, [&](const OneShot& s) { return !b.IsPlaying(s.voice); });
    return (voice_ && b.IsPlaying(voice_)) || !oneShots_.empty();
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    AudioClip* c = clip_.get();
    if (!c) return;
    if (!VoicesCurrent()) {
        voice_ = 0;
        oneShots_.clear();
        generation_ = AudioBackend::generation();
    }
    AudioBackend& b = AudioBackend::Current();
    // The old voice must be stopped before its number is overwritten, or nothing here could stop
    // it later.
    if (voice_) b.Stop(voice_);
    voice_ = b.Play(*c, EffectiveVolume(1.0f), loop_);
}

void AudioSource::Stop() {
    if (VoicesCurrent()) {
        AudioBackend& b = AudioBackend::Current();
        if (voice_) b.Stop(voice_);
        for (const OneShot& s : oneShots_)
            b.Stop(s.voice);
    }
    // Stale voices are just forgotten, as the new backend may have given the same numbers to
    // others.
    voice_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c) return;
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source");
        return;
    }
    if (!VoicesCurrent()) {
        voice_ = 0;
        oneShots_.clear();
        generation_ = AudioBackend::generation();
    }
    AudioBackend& b = AudioBackend::Current();
    std::erase_if(oneShots_, [&](const OneShot& s) { return !b.IsPlaying(s.voice); });
    // The scale is kept so ApplyVolume can recompute this voice's volume after a mute or volume
    // change.
    oneShots_.push_back({b.Play(*c, EffectiveVolume(volumeScale), false), volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LoadFields(const nlohmann::json& f) {
    if (const nlohmann::json* c = fields::Get(f, "clip"); c && c->is_string()) {
        AudioClip* clip = Resources::Load<AudioClip>(c->get<std::string>());
        if (!clip) Debug::LogWarning("AudioSource: no audio clip at '" + c->get<std::string>() + "'");
        // A path that fails to load clears the clip, while a missing field keeps it.
        clip_ = Ref<AudioClip>(clip);
    }
    loop_ = fields::Read<bool>(f, "loop", loop_);
    mute_ = fields::Read<bool>(f, "mute", mute_);
    // Goes through the setter so loaded values are clamped too: 1.7 becomes 1.
    set_volume(fields::Read<float>(f, "volume", volume_));
    playOnAwake_ = fields::Read<bool>(f, "playOnAwake", playOnAwake_);
    // Applied last, so whatever it sets off sees the loaded clip and settings.
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
