/*
 * Supplies the SeedPool hooks for scene objects: an empty pool copies the seed, and a waiting copy
 * is switched off on return, on again at reuse and destroyed at a purge.
 */
#include "framework/SceneObjectPool.h"

#include <stdexcept>

#include "engine/core/Engine.h"

bool SceneObjectPool::HasSeed() const {
    return SeedPool::HasSeed() && seed.get() != nullptr;
}

engine::Ref<engine::GameObject> SceneObjectPool::Spawn() {
    if (!HasSeed()) throw std::logic_error("SceneObjectPool: no seed to copy, the pool was purged");
    return engine::Engine::Get().Instantiate(seed.get(), nullptr, true);
}

void SceneObjectPool::OnDeathToPool(engine::Ref<engine::GameObject> item) {
    if (engine::GameObject* go = item.get()) go->SetActive(false);
}

// For a copy destroyed while it waited there is nothing to activate, and New returns its empty
// reference.
void SceneObjectPool::OnReuse(engine::Ref<engine::GameObject> item) {
    if (engine::GameObject* go = item.get()) go->SetActive(true);
}

void SceneObjectPool::OnRecovery(engine::Ref<engine::GameObject> item) {
    engine::Object::Destroy(item.get());
}
