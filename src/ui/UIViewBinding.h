#pragma once
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/scene/GameObject.h"

// One child of a page's view that the page binds: its path under the view root ("" is the root
// itself) and the kind of component the page takes from it. A page lists its bindings in a static
// `ViewBindings()` so the layout test can check them against the page's template.
struct UIViewBinding {
    std::string path;
    // Readable name of the component type; empty when only the child itself is needed.
    std::string kind;
    // Whether a child carries the kind; null when only the child itself is needed.
    bool (*has)(const engine::GameObject& child) = nullptr;

    // The child at the path must carry a T.
    template <class T>
    static UIViewBinding Of(std::string path) {
        return {std::move(path), KindName(typeid(T)),
                [](const engine::GameObject& child) { return child.GetComponent<T>() != nullptr; }};
    }
    // The child at the path must exist (a component is added to it, or it is switched on and off).
    static UIViewBinding Child(std::string path) { return {std::move(path), "", nullptr}; }

    // "engine::Button" for the type of engine::Button.
    static std::string KindName(const std::type_info& type);
};
