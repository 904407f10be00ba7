/*
 * Gathers the particle systems of an object and its active branches into one flat list, then
 * applies each command or query to the list's entries. The list is a snapshot taken by Init: a
 * branch switched on later is not in it until the systems are forgotten and collected again.
 */
#include "framework/SimpleParticle.h"

#include "engine/scene/Transform.h"

void SimpleParticle::Init(engine::GameObject* owner) {
    if (particles.empty() && owner != nullptr) {
        for (engine::ParticleSystem* ps : owner->GetComponents<engine::ParticleSystem>())
            particles.emplace_back(ps);
        engine::Transform* t = owner->transform();
        for (int i = 0; i < t->childCount(); ++i)
            Collect(t->GetChild(i)->gameObject());
    }
    // Set even when the owner is null or has no systems; the list then stays empty and the next
    // Init tries again.
    isInit_ = true;
}

// Depth first, skipping switched-off branches; the owner itself may be parked inactive.
void SimpleParticle::Collect(engine::GameObject* go) {
    if (!go->activeSelf()) return;
    for (engine::ParticleSystem* ps : go->GetComponents<engine::ParticleSystem>())
        particles.emplace_back(ps);
    engine::Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject());
}

void SimpleParticle::Play() {
    // An emptied reference is passed over, so the remaining systems still play.
    for (auto& ps : particles)
        if (ps) ps->Play(false);
}

void SimpleParticle::Pause() {
    for (auto& ps : particles)
        if (ps) ps->Pause(false);
}

void SimpleParticle::Stop() {
    for (auto& ps : particles)
        if (ps) ps->Stop(false);
}

bool SimpleParticle::IsPlaying() const {
    for (auto& ps : particles)
        if (ps && ps->isPlaying()) return true;
    return false;
}

bool SimpleParticle::IsAlive() const {
    for (auto& ps : particles)
        if (ps && ps->IsAlive(false)) return true;
    return false;
}

void SimpleParticle::UnInit() {
    particles.clear();
    isInit_ = false;
}

void SimpleParticle::Release() {
    // Must come before the clear, because it walks the list.
    Stop();
    particles.clear();
}
