/*
 * Ties the base sound manager to the music and sound switches of the saved record. The record is
 * looked up again on each call, so a changed switch counts from the next effect on.
 */
#include "game/core/loop/GameSoundManager.h"

#include "game/core/save/PlayerData.h"
#include "game/core/save/PlayerZoo.h"

namespace {

PlayerZoo& SavedZoo() {
    return PlayerData::Load()->playerZoo;
}

}  // namespace

void GameSoundManager::Awake() {
    SoundManager::Awake();
    const PlayerZoo& zoo = SavedZoo();
    if (!zoo.isMusic) BGMusicSource->set_mute(true);
    if (!zoo.isSound) normalSource->set_mute(true);
}

void GameSoundManager::PlaySound(const std::string& path) {
    if (SavedZoo().isSound) SoundManager::PlaySound(path);
}

void GameSoundManager::PlaySoundAsync(const std::string& path) {
    if (SavedZoo().isSound) SoundManager::PlaySoundAsync(path);
}

void GameSoundManager::MuteMusic(bool isMuted) {
    SoundManager::MuteMusic(isMuted);
    // The record keeps the opposite sense: muting with true stores isMusic as false.
    SavedZoo().isMusic = !isMuted;
}

void GameSoundManager::MuteSound(bool mute) {
    SoundManager::MuteSound(mute);
    SavedZoo().isSound = !mute;
}

bool GameSoundManager::IsMusic() {
    return SavedZoo().isMusic;
}

bool GameSoundManager::IsSound() {
    return SavedZoo().isSound;
}
