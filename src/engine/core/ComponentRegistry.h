#pragma once
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

// Component types by name, so content can place them, and their copy operation for Instantiate.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Cloner = std::function<std::unique_ptr<Component>(const Component&)>;

    template <class T>
    static void Register(const std::string& typeName) {
        Cloner clone;
        if constexpr (std::is_copy_constructible_v<T>)
            clone = [](const Component& c) { return std::make_unique<T>(static_cast<const T&>(c)); };
        Add(
            typeName, std::type_index(typeid(T)), [] { return std::make_unique<T>(); }, std::move(clone));
    }
    static void Add(const std::string& typeName, std::type_index type, Factory make, Cloner clone);

    // Null when no type of that name is registered.
    static std::unique_ptr<Component> Create(const std::string& typeName);
    // Null when the component's type is unknown or not copyable.
    static std::unique_ptr<Component> Clone(const Component& c);
    static bool IsRegistered(const std::string& typeName);
    // Registered name of a component's type, or its compiler name.
    static std::string TypeName(const Component& c);
};

}  // namespace engine
