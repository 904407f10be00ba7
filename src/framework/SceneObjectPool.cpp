#include "framework/SceneObjectPool.h"

#include <stdexcept>

#include "engine/core/Engine.h"

bool SceneObjectPool::HasSeed() const {
    return SeedPool::HasSeed() && seed.get() != nullptr;
}

void SceneObjectPool::ParkSeed() {
    engine::GameObject* go = seed.get();
    if (go == nullptr || parked_) return;
    parkedActive_ = go->activeSelf();
    parked_ = true;
    go->SetActive(false);
}

bool SceneObjectPool::CopiesActive() const {
    if (parked_) return parkedActive_;
    engine::GameObject* go = seed.get();
    return go == nullptr || go->activeSelf();
}

engine::Ref<engine::GameObject> SceneObjectPool::Spawn() {
    if (!HasSeed()) throw std::logic_error("SceneObjectPool: no seed to copy, the pool was purged");
    engine::GameObject* copy = engine::Engine::Get().Instantiate(seed.get(), nullptr, true);
    if (parked_ && copy != nullptr) copy->SetActive(parkedActive_);
    return copy;
}

void SceneObjectPool::OnDeathToPool(engine::Ref<engine::GameObject> item) {
    if (engine::GameObject* go = item.get()) go->SetActive(false);
}

void SceneObjectPool::OnReuse(engine::Ref<engine::GameObject> item) {
    if (engine::GameObject* go = item.get()) go->SetActive(CopiesActive());
}

void SceneObjectPool::OnRecovery(engine::Ref<engine::GameObject> item) {
    engine::Object::Destroy(item.get());
}
