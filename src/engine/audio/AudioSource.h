#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays its clip (optionally looping) and any number of overlapping one-shots through the current
// AudioBackend. isPlaying is true while the clip or a one-shot still sounds: for the clip's length,
// or until stopped when looping. Disabling the source, or its object, silences it. Content:
//   {"type": "AudioSource", "clip": "Sound/bgm", "loop": true, "mute": false, "volume": 0.8,
//    "playOnAwake": true}
// where "clip" is a resource path.
class AudioSource : public Behaviour {
  public:
    AudioSource() = default;
    // A copy has the same settings and is silent until played.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* clip() const { return clip_.get(); }
    void set_clip(AudioClip* c) { clip_ = Ref<AudioClip>(c); }
    bool loop() const { return loop_; }
    void set_loop(bool on);
    bool mute() const { return mute_; }
    void set_mute(bool on);
    // 0..1.
    float volume() const { return volume_; }
    void set_volume(float v);
    bool playOnAwake() const { return playOnAwake_; }
    void set_playOnAwake(bool on) { playOnAwake_ = on; }

    bool isPlaying() const;
    // Starts the clip from its beginning (stopping it first if it plays); nothing without a clip.
    void Play();
    // Stops the clip and the one-shots.
    void Stop();
    // Plays `clip` once over whatever else plays, at volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

  private:
    struct OneShot {
        AudioBackend::Voice voice;
        float scale;
    };
    bool VoicesCurrent() const { return generation_ == AudioBackend::generation(); }
    float EffectiveVolume(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();

    Ref<AudioClip> clip_;
    bool loop_ = false;
    bool mute_ = false;
    float volume_ = 1.0f;
    bool playOnAwake_ = true;
    AudioBackend::Voice voice_ = 0;
    mutable std::vector<OneShot> oneShots_;
    int generation_ = 0;
};

}  // namespace engine
