/*
 * Maps resource ids to scene-object pools and builds a pool when one is asked for and none is
 * usable. A request first drops a pool whose seed is gone, then returns the surviving one or reads
 * the resource row, whose load type picks the builder. Both builders get a seed from
 * ResourceManager and end in AddPool, which parks it and stores the pool. The map owns the pools,
 * so a returned pointer lasts until its pool is dropped, replaced or released.
 */
#include "framework/PoolManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/scene/Transform.h"
#include "framework/Const.h"
#include "framework/ResourceManager.h"

SceneObjectPool* PoolManager::GetSceneObjectPool(int resourceID) {
    if (SceneObjectPool* pool = IsBelongSceneObjectPool(resourceID)) return pool;
    const Config::resourceCell* row = FindRow(resourceID);
    if (row == nullptr) throw std::runtime_error(fmt::format(fmt::runtime(NoSuchResourceFormat), resourceID));
    switch (row->loadtype) {
        case LoadOnlyTemplate:
            return AddSceneObjectPool(row->templatepath, resourceID);
        case TemplateAndTexture:
            return AddSceneObjectAndTexturePool(*row, resourceID);
        default:
            throw std::runtime_error(fmt::format(fmt::runtime(NoSuchLoadTypeFormat), row->loadtype));
    }
}

SceneObjectPool* PoolManager::IsBelongSceneObjectPool(int resourceID) {
    DropIfSeedless(resourceID);
    auto it = sceneObjectPools.find(resourceID);
    return it == sceneObjectPools.end() ? nullptr : it->second.get();
}

int PoolManager::PooledCount() const {
    int count = 0;
    for (const auto& [id, pool] : sceneObjectPools)
        count += pool->GetCount();
    return count;
}

void PoolManager::Release() {
    for (auto& [id, pool] : sceneObjectPools)
        pool->RecoveryAll();
    // Pool pointers handed out earlier dangle from here on.
    sceneObjectPools.clear();
}

SceneObjectPool* PoolManager::AddSceneObjectPool(const std::string& path, int resourceID) {
    return AddPool(resourceID, ResourceManager::GetInstance()->LoadSceneObject(path));
}

SceneObjectPool* PoolManager::AddSceneObjectAndTexturePool(const Config::resourceCell& row, int resourceID) {
    engine::GameObject* seed = ResourceManager::GetInstance()->LoadSceneObject(row.templatepath);
    // The texture is loaded (and cached) with the pool. Our shapes have no texture slot yet, so
    // the copies show the template's own colours.
    ResourceManager::GetInstance()->LoadObject<engine::Sprite>(row.texturepath);
    return AddPool(resourceID, seed);
}

SceneObjectPool* PoolManager::AddPool(int resourceID, engine::GameObject* seed) {
    // Spawn places a copy where the seed is, so new copies also start out of sight until the
    // caller moves them.
    seed->transform()->set_position(Const::Invisible_Postion);
    auto pool = std::make_unique<SceneObjectPool>();
    pool->SetSeed(seed);
    SceneObjectPool* raw = pool.get();
    // A pool built again for the same id takes the old one's copies and seed with it.
    if (auto it = sceneObjectPools.find(resourceID); it != sceneObjectPools.end()) it->second->RecoveryAll();
    sceneObjectPools.insert_or_assign(resourceID, std::move(pool));
    return raw;
}

const Config::resourceCell* PoolManager::FindRow(int resourceID) const {
    // A lookup that is set has the last word: when it returns null, the resource table is not
    // tried.
    if (rowLookup) return rowLookup(resourceID);
    return Config::resourceConfig::getInstace().getCell(resourceID);
}

void PoolManager::DropIfSeedless(int resourceID) {
    auto it = sceneObjectPools.find(resourceID);
    if (it == sceneObjectPools.end() || it->second->HasSeed()) return;
    // A pool can lose its seed and still hold copies. Erasing it runs no OnRecovery, so they are
    // purged first.
    it->second->RecoveryAll();
    sceneObjectPools.erase(it);
}
