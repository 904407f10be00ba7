#pragma once
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "framework/SingletonComponent.h"

// One looping background track and one-shot sound effects, by resource path.
class SoundManager : public SingletonComponent<SoundManager> {
  public:
    SoundManager() = default;
    SoundManager(const SoundManager& other);

    engine::Ref<engine::AudioSource> BGMusicSource;
    engine::Ref<engine::AudioSource> normalSource;

    // Registers as the instance and adds the two sources to its object (the music one looping).
    void Awake() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // A missing clip plays nothing.
    virtual void PlayBGMusic(const std::string& path);
    virtual void PlayBGMusicAsync(const std::string& path);
    // Overlapping effects mix.
    virtual void PlaySound(const std::string& path);
    virtual void PlaySoundAsync(const std::string& path);
    // True mutes.
    virtual void MuteMusic(bool isMuted);
    virtual void MuteSound(bool mute);
    virtual bool IsMusic();
    virtual bool IsSound();
};
