/*
 * Keeps two tables: registered name to type, and type to its name, factory and cloner. Create goes
 * through both, while Clone and TypeName start from the object's own type. Registering a name or a
 * type again replaces its entry.
 */
#include "engine/core/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

namespace engine {

namespace {
struct Entry {
    std::string name;
    ComponentRegistry::Factory make;
    ComponentRegistry::Cloner clone;
};
struct Tables {
    std::unordered_map<std::string, std::type_index> byName;
    std::unordered_map<std::type_index, Entry> byType;
};
Tables& T() {
    static Tables t;
    return t;
}
}  // namespace

void ComponentRegistry::Add(const std::string& typeName, std::type_index type, Factory make, Cloner clone) {
    T().byName.insert_or_assign(typeName, type);
    T().byType.insert_or_assign(type, Entry{typeName, std::move(make), std::move(clone)});
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = T().byName.find(typeName);
    if (it == T().byName.end()) return nullptr;
    // The lookup cannot fail here, since Add fills both tables and nothing removes entries.
    return T().byType.at(it->second).make();
}

std::unique_ptr<Component> ComponentRegistry::Clone(const Component& c) {
    // typeid of a polymorphic object gives its most derived type. An unregistered class derived
    // from a registered one is therefore not found, rather than copied as its base.
    auto it = T().byType.find(std::type_index(typeid(c)));
    if (it == T().byType.end() || !it->second.clone) return nullptr;
    return it->second.clone(c);
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
    return T().byName.count(typeName) != 0;
}

std::string ComponentRegistry::TypeName(const Component& c) {
    auto it = T().byType.find(std::type_index(typeid(c)));
    if (it != T().byType.end()) return it->second.name;
    int status = 0;
    char* out = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
    std::string s = status == 0 && out ? out : typeid(c).name();
    // The demangler allocates with malloc, and free accepts the null it returns on failure.
    std::free(out);
    return s;
}

}  // namespace engine
