/*
 * Holds a scene's root objects and passes their ownership in and out, refreshing an object's
 * hierarchy state each time it enters or leaves.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/GameObject.h"

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_)
        out.push_back(r.get());
    return out;
}

void Scene::GetRootGameObjects(std::vector<GameObject*>& out) const {
    out.clear();
    for (auto& r : roots_)
        out.push_back(r.get());
}

void Scene::AdoptRoot(std::unique_ptr<GameObject> go) {
    go->scene_ = this;
    go->UpdateHierarchyState();
    GameObject::HierarchyChanged();
    roots_.push_back(std::move(go));
}

// Gives null and changes nothing when `go` is not a root here. Otherwise the caller becomes the
// owner, and dropping the result destroys the object.
std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* go) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [go](auto& p) { return p.get() == go; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    roots_.erase(it);
    out->scene_ = nullptr;
    out->UpdateHierarchyState();
    GameObject::HierarchyChanged();
    return out;
}

}  // namespace engine
