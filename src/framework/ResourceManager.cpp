/*
 * Serves paths from two caches, one for templates and one for other assets, and goes to the
 * engine's resources when a path is new or its entry is stale. LoadSceneObject instantiates a copy
 * of the cached template, while LoadObject returns the shared asset itself. An async load runs as
 * a routine and enters the same asset cache through StoreAsyncResult once it resumes.
 */
#include "framework/ResourceManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Image.h"
#include "framework/RoutineRunner.h"

namespace {

std::runtime_error MissingResource(const std::string& path) {
    return std::runtime_error(fmt::format(fmt::runtime(ResourceManager::MissingResourceFormat), path));
}

}  // namespace

engine::GameObject* ResourceManager::LoadSceneObject(const std::string& path) {
    auto it = goCache.find(path);
    // A miss is stored as a null asset with found false, which does not count as stale. A second
    // call for a missing path therefore skips the loader and goes straight to the throw below.
    if (it == goCache.end() || it->second.Stale()) {
        engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
        it = goCache.insert_or_assign(path, Entry<engine::GameObject>{tmpl, tmpl != nullptr}).first;
    }
    engine::GameObject* tmpl = it->second.asset.get();
    if (tmpl == nullptr) throw MissingResource(path);
    return engine::Engine::Get().Instantiate(tmpl, nullptr, true);
}

engine::Object* ResourceManager::LoadObject(const std::string& path, std::type_index type) {
    auto it = objCache.find(path);
    if (it == objCache.end() || it->second.Stale()) {
        engine::Object* asset = engine::Resources::Load(path, type);
        it = objCache.insert_or_assign(path, Entry<engine::Object>{asset, asset != nullptr}).first;
    }
    return it->second.asset.get();
}

bool ResourceManager::IsCached(const std::string& path) const {
    auto it = objCache.find(path);
    // True also for a path known to have no asset, so an async request for it calls back at once
    // with null.
    return it != objCache.end() && !it->second.Stale();
}

void ResourceManager::LoadObjectAsync(const std::string& path, std::type_index type, AsyncCallback callback) {
    if (IsCached(path)) {
        if (callback) callback(objCache.at(path).asset.get());
        return;
    }
    RoutineRunner::Run(AsyncLoad(path, type, std::move(callback)));
}

// Path and callback are taken by value because the routine is suspended after the caller's
// arguments may be gone; its frame keeps its own copies.
engine::Routine ResourceManager::AsyncLoad(std::string path, std::type_index type, AsyncCallback callback) {
    std::shared_ptr<engine::ResourceRequest> request = engine::Resources::LoadAsync(path, type);
    co_await engine::WaitFor(request);
    // Looked up again here: the routine outlives the frame it was started in.
    engine::Object* asset = GetInstance()->StoreAsyncResult(path, request->asset());
    if (callback) callback(asset);
}

engine::Object* ResourceManager::StoreAsyncResult(const std::string& path, engine::Object* asset) {
    // An overlapping load of the same path (async or not) that finished first keeps its asset.
    if (IsCached(path)) return objCache.at(path).asset.get();
    // Reached for a new path or a stale entry, which is replaced. A null result is stored too, so
    // the path is not loaded again.
    objCache.insert_or_assign(path, Entry<engine::Object>{asset, asset != nullptr});
    return asset;
}

engine::Sprite* ResourceManager::LoadSpriteFromTemplate(const std::string& path) {
    engine::GameObject* tmpl = engine::Resources::LoadTemplate(path);
    if (tmpl == nullptr) throw MissingResource(path);
    auto* image = tmpl->GetComponentInChildren<engine::Image>(true);
    if (image == nullptr || image->sprite() == nullptr) throw MissingResource(path);
    return image->sprite();
}
