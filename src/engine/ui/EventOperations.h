#pragma once
#include <functional>
#include <string>

#include "engine/ui/BoundEvent.h"

namespace engine {

class Component;

// Operations that layouts can bind to widget events by name ("type" and "method" of a persistent
// call). Game code registers the operations of its component types; the event finds the component
// of that type on the target object and calls the operation with it.
class EventOperations {
  public:
    using Operation = std::function<void(Component& target, const EventValue& value)>;

    static void Register(const std::string& typeName, const std::string& method, Operation op);
    // For an operation that takes no value.
    template <class T>
    static void Register(const std::string& typeName, const std::string& method, void (T::*fn)()) {
        Register(typeName, method, [fn](Component& c, const EventValue&) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)();
        });
    }
    static void Unregister(const std::string& typeName, const std::string& method);
    // Null when nothing of that name is registered.
    static const Operation* Find(const std::string& typeName, const std::string& method);
};

}  // namespace engine
