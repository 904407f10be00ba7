#pragma once
#include <string>

#include "engine/scene/GameObject.h"

namespace engine {

// Content refers to other objects of the same layout by paths relative to the object holding the
// reference: "" is that object, "a/b" is below it, and each leading "../" goes up one parent.
// Null when nothing is at the path.
GameObject* FindRelative(const GameObject* from, const std::string& path);

template <class T>
T* FindRelativeComponent(const GameObject* from, const std::string& path) {
    GameObject* g = FindRelative(from, path);
    return g ? g->GetComponent<T>() : nullptr;
}

}  // namespace engine
