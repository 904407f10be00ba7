#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "config/resourceConfig.h"
#include "framework/SceneObjectPool.h"
#include "framework/Singleton.h"

// One pool of scene-object copies per resource id of the resource table, each seeded with a copy
// of the resource's template parked out of sight.
class PoolManager : public Singleton<PoolManager> {
  public:
    static constexpr int LoadOnlyTemplate = 1;
    static constexpr int TemplateAndTexture = 2;
    static constexpr const char* NoSuchResourceFormat = "资源表没有这个资源 {0}";
    static constexpr const char* NoSuchLoadTypeFormat = "没有这种加载类型{0}";

    // The row of a resource id, null when there is none. The resource table by default.
    using ResourceRowLookup = std::function<const Config::resourceCell*(int resourceID)>;

    void Init() override {}

    // The pool of the resource, built from the resource table on first use (and again when the
    // one built before lost its seed). Throws for an id without a row or an unknown load type.
    SceneObjectPool* GetSceneObjectPool(int resourceID);
    // The pool of the resource when one with a seed exists; never builds one.
    SceneObjectPool* IsBelongSceneObjectPool(int resourceID);
    // Purges every pool (copies and seeds are destroyed) and forgets them all, so later requests
    // build fresh pools.
    void Release();
    // Copies waiting in all pools, seeds not counted.
    int PooledCount() const;

    SceneObjectPool* AddSceneObjectPool(const std::string& path, int resourceID);
    SceneObjectPool* AddSceneObjectAndTexturePool(const Config::resourceCell& row, int resourceID);

    // Where rows come from; an empty lookup goes back to the resource table.
    void SetResourceRowLookup(ResourceRowLookup lookup) { rowLookup = std::move(lookup); }

  private:
    const Config::resourceCell* FindRow(int resourceID) const;
    // Drops a pool whose seed is gone (destroyed with its scene), destroying its pooled copies.
    void DropIfSeedless(int resourceID);
    SceneObjectPool* AddPool(int resourceID, engine::GameObject* seed);

    std::map<int, std::unique_ptr<SceneObjectPool>> sceneObjectPools;
    ResourceRowLookup rowLookup;
};
