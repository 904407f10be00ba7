#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale relative to the parent; owns the child objects in sibling order.
class Transform : public Component {
  public:
    Transform() = default;
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void set_localPosition(Vector3 p) {
        if (!Same(p, localPosition_)) Moved();
        localPosition_ = p;
    }
    Quaternion localRotation() const { return localRotation_; }
    void set_localRotation(Quaternion q) {
        Moved();
        localRotation_ = q.normalized();
    }
    Vector3 localScale() const { return localScale_; }
    void set_localScale(Vector3 s) {
        if (!Same(s, localScale_)) Moved();
        localScale_ = s;
    }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void set_localEulerAngles(Vector3 e) {
        Moved();
        localRotation_ = Quaternion::Euler(e);
    }

    Vector3 position() const;
    void set_position(Vector3 p);
    Quaternion rotation() const;
    void set_rotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void set_eulerAngles(Vector3 e) { set_rotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void set_forward(Vector3 f) { set_rotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    // The same placement as TransformPoint, as one matrix: for placing many points at once.
    Matrix4x4 localToWorldMatrix() const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    // Turns the transform about the world axis through `point` by `angle` degrees: its position
    // moves on the circle around the axis and its rotation turns with it.
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) {
        LookAt(target->position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    void set_parent(Transform* p) { SetParent(p, true); }
    void SetParent(Transform* p, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    // Path of child names separated by "/", relative to this transform.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    void DetachChildren();

    // Whether this is the transform of a piece of interface (a rect transform).
    bool isInterface() const { return interface_; }

  protected:
    // Rect transforms say so when made: their changes can move what lies under the pointer.
    void MarkInterface() { interface_ = true; }
    // Called just before this transform leaves its parent and just after it gets one (also when it
    // is first placed under a parent), so kinds laid out from their parent's shape can follow.
    virtual void OnBeforeTransformParentChanged() {}
    virtual void OnTransformParentChanged() {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class Scene;
    friend struct GameObjectFactory;
    // Ownership moves between parents and scene roots.
    std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
    void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

    // A placement change of the interface, or of a plain transform right under it, is noted for
    // the event system; other objects move every frame and are not its concern.
    void Moved() const;
    static bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    bool interface_ = false;
    // Whether the parent is a piece of interface: kept, so a move need not look at the parent.
    bool parentInterface_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
};

}  // namespace engine

namespace engine {

// GameObject lookups that walk the hierarchy need the complete Transform.

template <class T>
void GameObject::Collect(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
    if (!includeInactive && !go->activeInHierarchy()) return;
    for (auto& c : go->components_) {
        if (auto* t = dynamic_cast<T*>(c.get()); t && !isDetached(c.get())) {
            out.push_back(t);
            if (firstOnly) return;
        }
    }
    Transform* tr = go->transform_;
    for (int i = 0; i < tr->childCount(); ++i) {
        Collect<T>(tr->GetChild(i)->gameObject(), includeInactive, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

// The first match in Collect's order, without a list.
template <class T>
T* GameObject::FindFirst(const GameObject* go, bool includeInactive) {
    if (!includeInactive && !go->activeInHierarchy()) return nullptr;
    for (auto& c : go->components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !isDetached(c.get())) return t;
    Transform* tr = go->transform_;
    for (int i = 0; i < tr->childCount(); ++i)
        if (T* found = FindFirst<T>(tr->GetChild(i)->gameObject(), includeInactive)) return found;
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // The object itself is searched even when inactive if asked to include inactive ones.
    return FindFirst<T>(this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    Collect<T>(this, includeInactive, out, false);
    return out;
}

template <class T>
void GameObject::GetComponentsInChildren(bool includeInactive, std::vector<T*>& results) const {
    results.clear();
    Collect<T>(this, includeInactive, results, false);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace engine
