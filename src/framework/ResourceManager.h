#pragma once
#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "framework/Singleton.h"

// Loads assets and templates by resource path, caches them by the path text for the whole run and
// hands out copies of templates.
class ResourceManager : public Singleton<ResourceManager> {
  public:
    static constexpr const char* MissingResourceFormat = "资源异常{0},请确认该资源是否存在?";
    using AsyncCallback = std::function<void(engine::Object*)>;

    void Init() override {}

    // A new copy of the template at `path` in the active scene. A missing template throws
    // std::runtime_error with the missing-resource text, on every call.
    engine::GameObject* LoadSceneObject(const std::string& path);

    // The asset of kind T at `path`, loaded once; null when there is none, or when the path was
    // cached with an asset of another kind.
    template <class T>
    T* LoadObject(const std::string& path) {
        return dynamic_cast<T*>(LoadObject(path, std::type_index(typeid(T))));
    }
    // What the cache holds for the path (loading it as `type` first when nothing is cached).
    engine::Object* LoadObject(const std::string& path, std::type_index type);

    // Calls back before returning when the path is cached, otherwise from a routine on the routine
    // host once the load has completed (a later frame). When the path got cached meanwhile, the
    // cache keeps that first asset and the callback gets it.
    void LoadObjectAsync(const std::string& path, std::type_index type, AsyncCallback callback);
    template <class T, class F>
    void LoadObjectAsync(const std::string& path, F&& callback) {
        LoadObjectAsync(
            path, std::type_index(typeid(T)),
            [cb = std::forward<F>(callback)](engine::Object* asset) { cb(dynamic_cast<T*>(asset)); });
    }

    // The sprite of the first image on the template at `path` (not cached here). A missing
    // template, or one that shows no sprite, throws the missing-resource text.
    static engine::Sprite* LoadSpriteFromTemplate(const std::string& path);

    bool IsCached(const std::string& path) const;

  private:
    // An entry for a path that was looked up: the asset, or nothing when the path had none.
    template <class T>
    struct Entry {
        engine::Ref<T> asset;
        bool found = false;
        // The engine dropped an asset it had (its resources were cleared): load it again.
        bool Stale() const { return found && !asset; }
    };

    static engine::Routine AsyncLoad(std::string path, std::type_index type, AsyncCallback callback);
    engine::Object* StoreAsyncResult(const std::string& path, engine::Object* asset);

    std::unordered_map<std::string, Entry<engine::GameObject>> goCache;
    std::unordered_map<std::string, Entry<engine::Object>> objCache;
};
