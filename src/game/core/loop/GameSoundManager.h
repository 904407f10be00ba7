#pragma once
#include <string>

#include "framework/SoundManager.h"

// The game's sound component: music and effects follow the music and sound switches of the saved
// record. Callers reach it as the SoundManager instance.
class GameSoundManager : public SoundManager {
  public:
    GameSoundManager() = default;
    GameSoundManager(const GameSoundManager& other) = default;

    // The base wake, then mutes the sources whose switch is off.
    void Awake() override;

    // Music (the base operations) plays regardless of its switch: while off it plays on the muted
    // source, so switching it on makes it heard at once.

    // Nothing is loaded or played while the sound switch is off.
    void PlaySound(const std::string& path) override;
    void PlaySoundAsync(const std::string& path) override;
    // Mute the source and store the switch (in memory; the next save writes it).
    void MuteMusic(bool isMuted) override;
    void MuteSound(bool mute) override;
    bool IsMusic() override;
    bool IsSound() override;
};
