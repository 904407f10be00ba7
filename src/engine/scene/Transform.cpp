/*
 * Converts between local and world space by walking up the parent chain, and moves objects between
 * parents and scene roots. Only local values are stored, so world values are worked out on each
 * call and follow a parent's changes at once. World setters turn their value into the parent's
 * space and report interface changes through Moved. SetParent passes the owning pointer from a
 * release method to an adopt method, then restores the world placement if asked and activates or
 * deactivates the subtree to suit its new place.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

namespace {
Vector3 Div(Vector3 a, Vector3 b) {
    // A zero divisor gives zero for that axis, so a flattened object yields no infinities.
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

// Copies the placement only: the copy starts with no parent and no children, and its interface
// flags are at their defaults.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() = default;

// Climbs to the nearest object with a canvas, whose render mode alone decides. With no canvas on
// the way up the change is still noted.
void Transform::Moved() const {
    if (!interface_ && !parentInterface_) return;
    // A world canvas (a seat's countdown) moves with the world: the event system casts through a
    // camera at it every frame anyway, and nothing lays it out from the screen.
    for (const Transform* t = this; t; t = t->parent_) {
        const GameObject* go = t->gameObject();
        const Canvas* canvas = go ? go->GetComponent<Canvas>() : nullptr;
        if (!canvas) continue;
        if (canvas->renderMode() == RenderMode::WorldSpace) return;
        break;
    }
    InterfaceChanges::Note();
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale first, then rotation, then position. Unrotated at (1, 0, 0) with scale 2, the point
    // (3, 0, 0) becomes (7, 0, 0).
    Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

// Undoes TransformPoint from the outermost parent inwards, reversing the steps: (7, 0, 0) in the
// example there goes back to (7 - 1) / 2 = 3 on x.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vector3 local = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    // Dividing by a scale of one changes nothing: most objects are not scaled.
    return Same(localScale_, Vector3::one()) ? local : Div(local, localScale_);
}

Vector3 Transform::position() const {
    // The local position is already in the parent's space, so the walk starts at the parent and
    // this object's own scale plays no part.
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::set_position(Vector3 p) {
    Moved();
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Quaternion Transform::rotation() const {
    // Normalizing at each level stops rounding errors from building up along deep chains.
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::set_rotation(Quaternion q) {
    Moved();
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * q).normalized() : q.normalized();
}

// Multiplies axis by axis and ignores rotation, so under a rotated parent with uneven scale the
// result is only an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, Space space) {
    // Only the rotation is applied to the delta, so a Self move keeps its length in world units
    // whatever the scale.
    if (space == Space::Self) delta = TransformDirection(delta);
    set_position(position() + delta);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        Moved();
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left of the world rotation.
        localRotation_ = (localRotation_ * q).normalized();
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    if (space == Space::Self) {
        Moved();
        localRotation_ = (localRotation_ * q).normalized();
    } else {
        set_rotation(q * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    // A near-zero axis has no direction to normalize, so the transform is left alone.
    if (axis.sqrMagnitude() < 1e-12f) return;
    Quaternion q = Quaternion::AngleAxis(angle, axis.normalized());
    set_position(point + q * (position() - point));
    set_rotation((q * rotation()).normalized());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    if (dir.sqrMagnitude() < 1e-12f) return;
    set_rotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t start = 0;
    // The comparison includes equality because a trailing slash leaves `start` at the end of the
    // path, giving one last empty part.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        const Transform* next = nullptr;
        if (part.empty()) {
            // An empty part stays on the current transform, so "a//b" finds the same as "a/b" and
            // an empty path gives this transform itself.
            next = cur;
        } else {
            for (auto& c : cur->children_) {
                if (c->name() == part && !c->destroyRequested_) {
                    next = c->transform();
                    break;
                }
            }
        }
        cur = next;
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    const std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->scene_) {
        list = &s->roots_;
    }
    // An object with neither parent nor scene has no siblings to be ordered among.
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_) {
        list = &parent_->children_;
    } else if (Scene* s = gameObject()->scene_) {
        list = &s->roots_;
    }
    if (!list) return;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (cur == index) return;
    Moved();  // the draw order of the interface follows the sibling order
    std::unique_ptr<GameObject> me = std::move((*list)[static_cast<size_t>(cur)]);
    // The index is the final position, counted after removal: moving A to 2 in [A, B, C] leaves
    // [B, C], then gives [B, C, A].
    list->erase(list->begin() + cur);
    list->insert(list->begin() + index, std::move(me));
}

void Transform::SetAsLastSibling() {
    // Any index past the end works, as SetSiblingIndex clamps it to the last place.
    SetSiblingIndex(1 << 30);
}

// A transform counts as a child of itself, which lets SetParent refuse both itself and its
// descendants with one test.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Null when `child` is not a direct child. Otherwise the caller holds the only owner and must
// place it somewhere to keep it alive.
std::unique_ptr<GameObject> Transform::ReleaseChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [child](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> out = std::move(*it);
    children_.erase(it);
    out->transform_->parent_ = nullptr;
    out->transform_->parentInterface_ = false;
    out->UpdateHierarchyState();
    if (out->transform_->interface_) InterfaceChanges::Note();
    GameObject::HierarchyChanged();
    return out;
}

void Transform::AdoptChild(std::unique_ptr<GameObject> child, int index) {
    child->transform_->OnBeforeTransformParentChanged();
    child->transform_->parent_ = this;
    child->transform_->parentInterface_ = interface_;
    // Drops the scene pointer a former root may carry, since a child is owned by its parent and
    // not by a scene.
    child->scene_ = nullptr;
    if (child->transform_->interface_) InterfaceChanges::Note();
    // Raw pointers are taken now because `child` is empty once it has been moved into the list.
    Transform* t = child->transform_;
    GameObject* adopted = child.get();
    if (index < 0 || index > childCount()) {
        children_.push_back(std::move(child));
    } else {
        children_.insert(children_.begin() + index, std::move(child));
    }
    adopted->UpdateHierarchyState();
    GameObject::HierarchyChanged();
    t->OnTransformParentChanged();
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    if (p == parent_) return;
    if (p && p->IsChildOf(this)) return;  // would make a cycle
    GameObject* go = gameObject();
    // World placement, activity and scene must be read before the release, which cuts the links
    // they are derived from.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = go->activeInHierarchy() && go->isLive();
    Scene* oldScene = go->scene();

    OnBeforeTransformParentChanged();
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        owned = parent_->ReleaseChild(go);
    } else if (go->scene_) {
        owned = go->scene_->ReleaseRoot(go);
    }
    if (!owned) return;  // a template's root cannot be re-parented

    if (p) {
        p->AdoptChild(std::move(owned));
    } else {
        Scene* target = oldScene ? oldScene : Engine::Get().activeScene();
        target->AdoptRoot(std::move(owned));
        // AdoptChild makes this call itself, but AdoptRoot does not.
        OnTransformParentChanged();
    }
    if (worldPositionStays) {
        set_position(wp);
        set_rotation(wr);
        Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
        Moved();
        // A world scale of 2 under a parent scaled by 4 needs a local scale of 0.5.
        localScale_ = Div(ws, parentScale);
    }
    // Compared with the state before the move, so the engine is called only when activity really
    // changed.
    bool isActive = go->activeInHierarchy() && go->isLive();
    if (wasActive && !isActive) {
        // Moved under an inactive parent: the subtree goes quiet.
        Engine::Get().DeactivateTree(go);
    } else if (!wasActive && isActive) {
        Engine::Get().ActivateTree(go);
    }
}

void Transform::DetachChildren() {
    // SetParent takes the child out of the list, which is what ends the loop. Iterating over the
    // list instead would break as it shrinks.
    while (!children_.empty())
        children_.back()->transform()->SetParent(nullptr, true);
}

}  // namespace engine
