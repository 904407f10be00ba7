/*
 * Wraps one animation component found by Init and remembers the name of the clip last started.
 * Play and SetAutoPlay record that name, and Stop uses it to choose the clip to rewind.
 */
#include "framework/SimpleAnimation.h"

#include "engine/scene/AnimationClip.h"

void SimpleAnimation::Init(engine::GameObject* sceneObject) {
    animation = sceneObject != nullptr ? sceneObject->GetComponentInChildren<engine::Animation>() : nullptr;
}

void SimpleAnimation::Play(const std::string& animName) {
    // Recorded even when there is no component to play on.
    lastAnimName = animName;
    if (engine::Animation* a = animation.get()) a->Play(animName);
}

void SimpleAnimation::Stop() {
    engine::Animation* a = animation.get();
    if (a == nullptr) return;
    a->Stop();
    if (!lastAnimName.empty()) a->Rewind(lastAnimName);
}

bool SimpleAnimation::IsRunning() const {
    engine::Animation* a = animation.get();
    return a != nullptr && a->isPlaying();
}

float SimpleAnimation::GetClipLength(const std::string& animName) const {
    if (animName.empty()) return 0.0f;
    engine::Animation* a = animation.get();
    if (a == nullptr) return 0.0f;
    engine::AnimationClip* clip = a->GetClip(animName);
    return clip != nullptr ? clip->length() : 0.0f;
}

bool SimpleAnimation::GetAutoPlay() const {
    engine::Animation* a = animation.get();
    return a != nullptr && a->playAutomatically();
}

void SimpleAnimation::SetAutoPlay(bool on) {
    engine::Animation* a = animation.get();
    if (a == nullptr) return;
    a->set_playAutomatically(on);
    if (on) {
        engine::AnimationClip* clip = a->clip();
        // Without a default clip the name becomes empty, so a later Stop skips the rewind.
        lastAnimName = clip != nullptr ? clip->name() : std::string();
        a->Play();
    } else {
        a->Stop();
    }
}

void SimpleAnimation::Release() {
    // Goes first, since it needs both the component and the clip name that are cleared next.
    Stop();
    animation.reset();
    lastAnimName.clear();
}
