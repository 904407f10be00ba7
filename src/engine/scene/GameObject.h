#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class Transform;
class Scene;

// A node of the scene: a name, an active flag, a layer and tag, a Transform and components.
// Created through Create (owned by its scene or parent) or by Instantiate.
class GameObject final : public Object {
  public:
    ~GameObject() override;

    // A new active object at the root of the active scene (or under `parent`).
    static GameObject* Create(const std::string& name = "New Game Object", Transform* parent = nullptr);
    // The first active object with this name; "a/b/c" walks a path, a leading "/" starts at a root.
    static GameObject* Find(const std::string& nameOrPath);
    static GameObject* FindWithTag(const std::string& tag);

    Transform* transform() const { return transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return cachedActive_; }
    void SetActive(bool value);
    int layer() const { return layer_; }
    void set_layer(int l) { layer_ = l; }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }
    // The scene this object lives in; null for templates held by the resources.
    Scene* scene() const { return cachedScene_; }
    bool isLive() const { return scene() != nullptr; }
    // Active in the hierarchy of a scene: what a component needs to take part in the frame.
    bool isActiveAndLive() const { return cachedActive_ && cachedScene_ != nullptr; }

    // A transform kind (a rect transform) takes the place of the object's plain transform, keeping
    // its placement, parent and children; asking for the kind it already has gives that one.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>();
        T* raw = c.get();
        const detail::LiveKey alive = raw->liveKey();
        Component* placed = Attach(std::move(c));
        if constexpr (std::is_base_of_v<Transform, T>) {
            return static_cast<T*>(placed);
        } else {
            // Null for a component that destroyed itself while waking (outside a frame it is gone
            // by now); `placed` is not looked at then.
            (void)placed;
            return alive.alive() ? raw : nullptr;
        }
    }
    Component* AddComponent(std::unique_ptr<Component> c) { return Attach(std::move(c)); }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDetached(c.get())) return t;
        return nullptr;
    }
    // Calls `visit` with each component of kind T in turn until it returns true; whether one did.
    template <class T, class F>
    bool AnyComponent(F&& visit) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDetached(c.get()) && visit(t)) return true;
        return false;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !isDetached(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // The same into `results`, emptied first; its storage is reused.
    template <class T>
    void GetComponentsInChildren(bool includeInactive, std::vector<T*>& results) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Counters of changes anywhere to the hierarchy and to the components: an answer worked out
    // from them stays good while both hold.
    static uint64_t hierarchyEpoch() { return hierarchyEpoch_; }
    static uint64_t componentEpoch() { return componentEpoch_; }
    // How many of the hierarchy's changes were an active flag switched: an answer that reads the
    // flags itself stays good while the other changes (parents, scenes) hold.
    static uint64_t activeFlagEpoch() { return activeFlagEpoch_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    friend struct GameObjectFactory;
    explicit GameObject(std::string name);
    Component* Attach(std::unique_ptr<Component> c);
    Component* ReplaceTransform(std::unique_ptr<Transform> t, bool keepPlacement);
    std::unique_ptr<Component> Detach(Component* c);
    static bool isDetached(const Component* c);
    template <class T>
    static void Collect(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly);
    template <class T>
    static T* FindFirst(const GameObject* go, bool includeInactive);
    // Every change of an active flag, a parent or a root's scene calls this (after
    // UpdateHierarchyState) so answers kept elsewhere know to look again.
    static void HierarchyChanged() { ++hierarchyEpoch_; }
    static void ActiveFlagChanged() {
        ++activeFlagEpoch_;
        HierarchyChanged();
    }
    // Every component added, removed or on its way out calls this (with it, when there is one).
    static void ComponentsChanged(const Component* changed);
    // Works out activeInHierarchy and scene again from the parent (or, for a root, its own flag and
    // scene) and passes a change on down. Both are asked for every component on every frame, so they
    // are kept, and changes to the hierarchy, which are rare, pay for them.
    void UpdateHierarchyState();

    static inline uint64_t hierarchyEpoch_ = 1;
    static inline uint64_t componentEpoch_ = 1;
    static inline uint64_t activeFlagEpoch_ = 0;
    bool cachedActive_ = true;
    Scene* cachedScene_ = nullptr;

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    bool activeSelf_ = true;
    bool destroyRequested_ = false;
    int layer_ = 0;
    std::string tag_ = "Untagged";
};

}  // namespace engine

#include "engine/scene/Transform.h"
