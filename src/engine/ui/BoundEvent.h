#pragma once
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

// The value a layout-bound listener is called with.
using EventValue = std::variant<std::monostate, bool, int, float, std::string>;

// A listener bound in a layout rather than added in code: an operation (registered by name with
// EventOperations) of a component type, on an object of the same layout.
struct PersistentCall {
    std::string target;  // object path relative to the object holding the event ("" is that object)
    std::string type;    // registered component type name
    std::string method;  // operation name
    bool hasArgument = false;
    EventValue argument;  // passed instead of the event's own value when set
};

// What every event shares: the layout-bound listeners and the object their paths start from.
class BoundEventBase {
  public:
    int GetPersistentEventCount() const { return static_cast<int>(persistent_.size()); }
    const PersistentCall& GetPersistentCall(int index) const {
        return persistent_.at(static_cast<size_t>(index));
    }
    void AddPersistentCall(PersistentCall call) { persistent_.push_back(std::move(call)); }
    // Reads layout-bound listeners: an array of {"target", "type", "method", "argument"}; `where`
    // names the owner in the errors about malformed entries.
    void LoadPersistentCalls(const nlohmann::json& calls, const std::string& where);
    // The component whose object the targets' paths start from (the widget that has the event).
    void set_owner(Component* owner);

  protected:
    BoundEventBase() = default;
    BoundEventBase(const BoundEventBase& other) : persistent_(other.persistent_) {}
    BoundEventBase& operator=(const BoundEventBase& other) {
        persistent_ = other.persistent_;
        return *this;
    }
    ~BoundEventBase() = default;
    void InvokePersistent(const EventValue& value) const;

  private:
    std::vector<PersistentCall> persistent_;
    Ref<Component> owner_;
};

// An event with listeners, invoked with Args. Layout-bound listeners run first, then the listeners
// added in code in the order they were added. Listeners added or removed while the event runs
// count from the next Invoke. An exception from a listener leaves the remaining ones uncalled and
// goes to whoever invoked the event (the event system reports it and carries on).
template <class... Args>
class BoundEvent : public BoundEventBase {
  public:
    using Listener = std::function<void(Args...)>;

    BoundEvent() = default;
    // A copy has the layout-bound listeners only: listeners added in code stay with the original,
    // and the copy keeps its own owner.
    BoundEvent(const BoundEvent& other) : BoundEventBase(other) {}
    BoundEvent& operator=(const BoundEvent& other) {
        if (this != &other) {
            BoundEventBase::operator=(other);
            runtime_.clear();
        }
        return *this;
    }

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        int id = nextId_++;
        runtime_.push_back({id, std::move(listener)});
        return id;
    }
    bool RemoveListener(int id) {
        return std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    // Removes the listeners added in code; those bound in the layout stay.
    void RemoveAllListeners() { runtime_.clear(); }
    // Listeners added in code.
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    void Invoke(Args... args) {
        InvokePersistent(ToValue(args...));
        std::vector<Entry> snapshot = runtime_;
        for (Entry& e : snapshot)
            e.fn(args...);
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };

    static EventValue ToValue() { return {}; }
    template <class First, class... Rest>
    static EventValue ToValue(const First& v, const Rest&...) {
        using T = std::decay_t<First>;
        if constexpr (std::is_same_v<T, bool>) {
            return v;
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<int>(v);
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<float>(v);
        } else if constexpr (std::is_convertible_v<const T&, std::string>) {
            return std::string(v);
        } else {
            return {};
        }
    }

    std::vector<Entry> runtime_;
    int nextId_ = 1;
};

}  // namespace engine
