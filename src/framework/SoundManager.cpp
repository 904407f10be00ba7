/*
 * Plays audio through two sources on the manager's own object, a looping one for background music
 * and one for effects. Awake creates whichever source is missing; the play calls then get a clip
 * from ResourceManager by path, either at once or in a callback, and hand it to the matching
 * source.
 */
#include "framework/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/scene/GameObject.h"
#include "framework/ResourceManager.h"

namespace {

engine::AudioSource* AddSource(engine::GameObject* host, bool loop) {
    auto* source = host->AddComponent<engine::AudioSource>();
    // Keeps a new source silent until a play call starts it.
    source->set_playOnAwake(false);
    source->set_loop(loop);
    return source;
}

}  // namespace

// The copied references still name the other manager's sources until RemapReferences runs.
SoundManager::SoundManager(const SoundManager& other)
    : SingletonComponent(other), BGMusicSource(other.BGMusicSource), normalSource(other.normalSource) {}

void SoundManager::Awake() {
    // The last manager to wake becomes the instance, replacing an earlier one.
    RegisterInstance();
    // A copy of a live manager already has its sources (remapped to the copy's own).
    if (!BGMusicSource) BGMusicSource = AddSource(gameObject(), true);
    if (!normalSource) normalSource = AddSource(gameObject(), false);
}

void SoundManager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(BGMusicSource);
    map.Remap(normalSource);
}

void SoundManager::PlayBGMusic(const std::string& path) {
    if (!BGMusicSource) return;
    BGMusicSource->set_clip(ResourceManager::GetInstance()->LoadObject<engine::AudioClip>(path));
    BGMusicSource->Play();
}

void SoundManager::PlayBGMusicAsync(const std::string& path) {
    // The callback can run after this manager is destroyed, so it captures a Ref it can test
    // instead of a raw this.
    engine::Ref<SoundManager> self(this);
    ResourceManager::GetInstance()->LoadObjectAsync<engine::AudioClip>(path, [self](engine::AudioClip* clip) {
        if (!self || !self->BGMusicSource) return;  // the manager went away meanwhile
        self->BGMusicSource->set_clip(clip);
        self->BGMusicSource->Play();
    });
}

void SoundManager::PlaySound(const std::string& path) {
    if (!normalSource) return;
    // A null clip is skipped here, while PlayBGMusic passes it on and so takes the previous track
    // off its source.
    if (auto* clip = ResourceManager::GetInstance()->LoadObject<engine::AudioClip>(path))
        normalSource->PlayOneShot(clip);
}

void SoundManager::PlaySoundAsync(const std::string& path) {
    engine::Ref<SoundManager> self(this);
    ResourceManager::GetInstance()->LoadObjectAsync<engine::AudioClip>(path, [self](engine::AudioClip* clip) {
        if (clip && self && self->normalSource) self->normalSource->PlayOneShot(clip);
    });
}

void SoundManager::MuteMusic(bool isMuted) {
    if (BGMusicSource) BGMusicSource->set_mute(isMuted);
}

void SoundManager::MuteSound(bool mute) {
    if (normalSource) normalSource->set_mute(mute);
}

bool SoundManager::IsMusic() {
    return true;
}

bool SoundManager::IsSound() {
    return true;
}
