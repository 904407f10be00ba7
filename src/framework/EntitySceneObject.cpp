/*
 * Forwards an entity's transform operations to the transform of its scene object. They go through
 * Trans, which turns a missing transform into an exception, and GetTrans, which remembers what it
 * found. Code that replaces mainSceneObject has to call ClearCatchTrans, because a remembered
 * transform that is still alive is returned without looking at the object again.
 */
#include "framework/EntitySceneObject.h"

#include <stdexcept>

engine::Transform* EntitySceneObject::GetTrans() {
    if (!cacheTrans) {
        engine::GameObject* go = mainSceneObject.get();
        // A null result is not final: the next call looks at the scene object again.
        cacheTrans = go != nullptr ? go->transform() : nullptr;
    }
    return cacheTrans.get();
}

engine::Transform& EntitySceneObject::Trans() {
    engine::Transform* t = GetTrans();
    if (t == nullptr) throw std::logic_error("entity has no scene object");
    return *t;
}

void EntitySceneObject::Rotate(engine::Vector3 eulers, engine::Space relativeTo) {
    Trans().Rotate(eulers, relativeTo);
}

engine::Vector3 EntitySceneObject::position() {
    return Trans().position();
}

void EntitySceneObject::set_position(engine::Vector3 value) {
    Trans().set_position(value);
}

engine::Quaternion EntitySceneObject::rotation() {
    return Trans().rotation();
}

void EntitySceneObject::set_rotation(engine::Quaternion value) {
    Trans().set_rotation(value);
}

engine::Vector3 EntitySceneObject::forward() {
    return Trans().forward();
}

void EntitySceneObject::set_forward(engine::Vector3 value) {
    Trans().set_forward(value);
}

engine::Vector3 EntitySceneObject::InverseTransformPoint(engine::Vector3 point) {
    return Trans().InverseTransformPoint(point);
}

void EntitySceneObject::LookAt(engine::Vector3 worldPosition) {
    Trans().LookAt(worldPosition);
}
