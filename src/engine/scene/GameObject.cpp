/*
 * Builds, activates, restructures and searches the tree of game objects. An object owns its
 * components, its transform owns the child objects, and a scene owns the roots. Active state and
 * scene are cached per object and pushed down from parent to child whenever they change. Component
 * changes advance a shared counter that caches elsewhere compare against, and changes that concern
 * the interface are noted for the event system.
 */
#include "engine/scene/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

// The transform takes slot 0 of the component list, which the destructor relies on.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then own components (the transform last, as it owns the children).
    transform_->children_.clear();
    // Removing from the back destroys components in the reverse of their order in the list and
    // leaves the transform in slot 0 for last.
    while (components_.size() > 1)
        components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
    auto go = std::unique_ptr<GameObject>(new GameObject(name));
    GameObject* raw = go.get();
    if (parent) {
        parent->AdoptChild(std::move(go));
    } else {
        // Without a parent there must be an active scene to own the new root.
        Engine::Get().activeScene()->AdoptRoot(std::move(go));
    }
    // Activation waits until the object has its place, since its active state and scene depend on
    // the parent.
    Engine::Get().ActivateTree(raw);
    return raw;
}

// Reads the parent's cached values, so the parent must be up to date first. A child whose own flag
// is on still ends up inactive under an inactive parent.
void GameObject::UpdateHierarchyState() {
    bool active = activeSelf_;
    Scene* scene = scene_;
    if (const Transform* parent = transform_->parent_) {
        active = active && parent->gameObject_->cachedActive_;
        scene = parent->gameObject_->cachedScene_;
    }
    // Descendants derive their state from these two values, so when neither changes the whole
    // subtree can be skipped.
    if (active == cachedActive_ && scene == cachedScene_) return;
    // Moving between two scenes is not noted here; entering or leaving the scenes altogether is.
    if ((active != cachedActive_ || (scene == nullptr) != (cachedScene_ == nullptr)) &&
        transform_->isInterface())
        InterfaceChanges::Note();
    // Stored before the recursion, because the children read these caches.
    cachedActive_ = active;
    cachedScene_ = scene;
    for (auto& c : components_)
        if (c->inFramePasses()) Engine::Get().RefreshPasses(c.get());
    for (auto& child : transform_->children_)
        child->UpdateHierarchyState();
}

void GameObject::ComponentsChanged(const Component* changed) {
    // Collider::attachedRigidbody compares this counter to know when its remembered body is out of
    // date.
    ++componentEpoch_;
    // A part of the interface, or a raycaster or ray filter anywhere, came or went; the components
    // of the world's objects (pooled copies made every few seconds) are none of the event system's.
    if (!changed) return;
    const GameObject* owner = changed->gameObject();
    if ((owner && owner->transform_ && owner->transform_->isInterface()) ||
        dynamic_cast<const ICanvasRaycastFilter*>(changed) || dynamic_cast<const BaseRaycaster*>(changed))
        InterfaceChanges::Note();
}

// Order matters: deactivation runs while the tree still counts as active, and activation runs
// after the caches are refreshed. Switching on a child of an inactive parent changes its flag but
// activates nothing.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    bool wasActive = activeInHierarchy();
    if (!value && wasActive && isLive()) Engine::Get().DeactivateTree(this);
    activeSelf_ = value;
    UpdateHierarchyState();
    ActiveFlagChanged();
    if (value && activeInHierarchy() && isLive()) Engine::Get().ActivateTree(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
    // An object has one transform, so a new one replaces the old instead of being appended. The
    // result may then be the existing transform, or null if the swap is refused.
    if (dynamic_cast<Transform*>(c.get()))
        return ReplaceTransform(std::unique_ptr<Transform>(static_cast<Transform*>(c.release())), true);
    Component* raw = c.get();
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    ComponentsChanged(raw);
    Engine::Get().OnAttached(raw);
    return raw;
}

Component* GameObject::ReplaceTransform(std::unique_ptr<Transform> t, bool keepPlacement) {
    Transform* old = transform_;
    // The same exact type means nothing to do; `t` is destroyed on return. Past this point only a
    // plain Transform may be replaced.
    if (typeid(*old) == typeid(*t)) return old;
    if (typeid(*old) != typeid(Transform)) {
        Debug::LogError(fmt::format("'{}' already has a transform of another kind", name()));
        return nullptr;
    }
    Transform* raw = t.get();
    raw->gameObject_ = this;
    if (keepPlacement) {
        raw->localPosition_ = old->localPosition_;
        raw->localRotation_ = old->localRotation_;
        raw->localScale_ = old->localScale_;
    }
    raw->parent_ = old->parent_;
    raw->parentInterface_ = old->parentInterface_;
    raw->children_ = std::move(old->children_);
    for (auto& child : raw->children_) {
        // Children point back at their parent's transform, and the old one is about to be
        // destroyed.
        child->transform_->parent_ = raw;
        child->transform_->parentInterface_ = raw->interface_;
    }
    HierarchyChanged();
    // The lifecycle flags carry over, so the replacement stands where the old transform stood.
    raw->awakeCalled_ = old->awakeCalled_;
    InterfaceChanges::Note();
    raw->enableCalled_ = old->enableCalled_;
    raw->startCalled_ = old->startCalled_;
    auto slot =
        std::find_if(components_.begin(), components_.end(), [old](auto& p) { return p.get() == old; });
    // Holds the old transform until `transform_` points at the new one; assigning straight into
    // the slot would destroy it while still in use. Its children have already been moved out.
    // Reusing the slot keeps the transform first.
    std::unique_ptr<Component> gone = std::move(*slot);
    *slot = std::move(t);
    transform_ = raw;
    ComponentsChanged(raw);
    gone.reset();
    // Lays the new kind out where the object is now.
    raw->OnBeforeTransformParentChanged();
    raw->OnTransformParentChanged();
    return raw;
}

// Ownership passes to the caller; a component that is not in this object's list gives null.
std::unique_ptr<Component> GameObject::Detach(Component* c) {
    auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
    if (it == components_.end()) return nullptr;
    std::unique_ptr<Component> out = std::move(*it);
    components_.erase(it);
    ComponentsChanged(out.get());
    return out;
}

// Answers from the destroy request, not from whether Detach has run.
bool GameObject::isDetached(const Component* c) {
    return c->destroyRequested_;
}

namespace {
GameObject* FindInTree(Transform* t, const std::string& name) {
    GameObject* g = t->gameObject();
    // An inactive object hides its whole subtree, so checking each object's own flag is enough
    // when the search starts at a root.
    if (!g->activeSelf()) return nullptr;
    if (g->name() == name) return g;
    for (int i = 0; i < t->childCount(); ++i)
        if (GameObject* hit = FindInTree(t->GetChild(i), name)) return hit;
    return nullptr;
}
}  // namespace

// A plain name is searched depth first through each root. For "A/B/C" an object named A is found
// first, then "B/C" is looked up below it; a leading slash limits A to the roots.
GameObject* GameObject::Find(const std::string& nameOrPath) {
    Engine& e = Engine::Get();
    bool isPath = nameOrPath.find('/') != std::string::npos;
    bool fromRoot = !nameOrPath.empty() && nameOrPath.front() == '/';
    std::string path = fromRoot ? nameOrPath.substr(1) : nameOrPath;
    for (Scene* s : e.loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            if (!isPath) {
                if (GameObject* hit = FindInTree(root->transform(), path)) return hit;
                continue;
            }
            // A path: first segment names a root (or any object when not anchored at a root).
            std::string first = path.substr(0, path.find('/'));
            std::string rest = path.substr(first.size() + 1);
            // Both the starting object and the one found must be active in the hierarchy.
            auto tryFrom = [&](GameObject* start) -> GameObject* {
                if (start->name() != first || !start->activeInHierarchy()) return nullptr;
                Transform* t = start->transform()->Find(rest);
                return t && t->gameObject()->activeInHierarchy() ? t->gameObject() : nullptr;
            };
            if (fromRoot) {
                if (GameObject* hit = tryFrom(root)) return hit;
            } else {
                std::vector<Transform*> stack{root->transform()};
                while (!stack.empty()) {
                    Transform* t = stack.back();
                    stack.pop_back();
                    if (GameObject* hit = tryFrom(t->gameObject())) return hit;
                    // Pushed last to first, so the stack hands children back in sibling order.
                    for (int i = t->childCount() - 1; i >= 0; --i)
                        stack.push_back(t->GetChild(i));
                }
            }
        }
    }
    return nullptr;
}

// Returns the first match in scene, root and then depth-first order. Inactive branches are walked
// but cannot match.
GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Scene* s : Engine::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            std::vector<Transform*> stack{root->transform()};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                GameObject* g = t->gameObject();
                if (g->activeInHierarchy() && g->tag() == tag) return g;
                for (int i = t->childCount() - 1; i >= 0; --i)
                    stack.push_back(t->GetChild(i));
            }
        }
    }
    return nullptr;
}

}  // namespace engine
