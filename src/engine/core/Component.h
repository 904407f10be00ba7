#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

// Maps originals to their copies during Instantiate, so references inside the copied tree can be
// pointed at the copy, as a template's internal references are.
class CloneMap {
  public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void Remap(Ref<T>& ref) const {
        if (Object* o = Find(ref.get())) ref = Ref<T>(dynamic_cast<T*>(o));
    }
    template <class T>
    void Remap(T*& ptr) const {
        if (Object* o = Find(ptr)) ptr = dynamic_cast<T*>(o);
    }

  private:
    std::unordered_map<const Object*, Object*> map_;
};

// Base of everything attached to a GameObject. Lifecycle calls come from the engine; the ones a
// component does not override do nothing.
class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}

    // Field values placed by content (templates and scenes).
    virtual void LoadFields(const nlohmann::json& /*fields*/) {}
    // After Instantiate: point references into the original tree at the copy.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    // The frame passes a kind takes part in; the others skip it (a scene holds thousands of
    // shapes). A kind that overrides Update, LateUpdate or FixedUpdate must name that pass.
    enum FramePass : unsigned { kUpdatePass = 1, kLateUpdatePass = 2, kFixedUpdatePass = 4, kAllPasses = 7 };
    virtual unsigned framePasses() const { return kAllPasses; }

    // Behaviours can be switched off; other components are always on.
    bool isEnabledSelf() const { return enabledSelf_; }
    // Asked for every component on every frame: answered from flags kept up to date.
    bool isActiveAndEnabled() const;
    bool awakeCalled() const { return awakeCalled_; }
    bool startCalled() const { return startCalled_; }
    bool destroyRequested() const { return destroyRequested_; }

  protected:
    // A component with nothing to do in its frame passes until something it owns changes (a
    // stopped animation, a spent emitter) says so, and leaves the passes until it says otherwise.
    // Its lifecycle calls go on as before.
    void SetFrameIdle(bool idle);
    bool frameIdle() const { return frameIdle_; }
    // While idle: the component stopped being one that would run in its passes (switched off,
    // its object deactivated, destroyed).
    virtual void OnFramesLeft() {}

    Component() = default;
    // Copies are detached: the engine attaches them and runs their lifecycle afresh.
    Component(const Component& other) : Object(other) {}

  private:
    // Whether the engine keeps this component in one of its frame passes.
    bool inFramePasses() const { return passSlots_[0] >= 0 || passSlots_[1] >= 0 || passSlots_[2] >= 0; }

    friend class GameObject;
    friend class Engine;
    friend class Behaviour;
    GameObject* gameObject_ = nullptr;
    bool awakeCalled_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool startCalled_ = false;
    bool startQueued_ = false;
    bool destroyRequested_ = false;
    bool enabledSelf_ = true;  // a behaviour's own switch
    bool frameIdle_ = false;
    int updateSlot_ = -1;
    int passSlots_[3] = {-1, -1, -1};  // Update, LateUpdate, FixedUpdate
};

}  // namespace engine

#include "engine/scene/GameObject.h"

namespace engine {

inline bool Component::isActiveAndEnabled() const {
    return gameObject_ && !destroyRequested_ && enabledSelf_ && gameObject_->isActiveAndLive();
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
