/*
 * Loads layout-bound listeners from JSON and calls them by name. Loading checks only the shape of
 * an entry; paths, operations and components are looked up anew at each invocation, so a listener
 * may name an object that appears later. A listener that can't be resolved is logged and skipped,
 * and the rest still run.
 */
#include "engine/ui/BoundEvent.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventOperations.h"

namespace engine {

void BoundEventBase::set_owner(Component* owner) {
    owner_ = Ref<Component>(owner);
}

void BoundEventBase::LoadPersistentCalls(const nlohmann::json& calls, const std::string& where) {
    if (!calls.is_array()) {
        Debug::LogError(fmt::format("{}: event listeners must be a list", where));
        return;
    }
    // Entries are appended to those already held, so loading twice adds up.
    for (const auto& c : calls) {
        PersistentCall call;
        call.target = fields::Read<std::string>(c, "target", "");
        call.type = fields::Read<std::string>(c, "type", "");
        call.method = fields::Read<std::string>(c, "method", "");
        // An empty target is valid, as it means the owner's own object.
        if (call.type.empty() || call.method.empty()) {
            Debug::LogError(fmt::format("{}: an event listener needs a type and a method", where));
            continue;
        }
        // A missing or null argument leaves hasArgument false, so the listener receives the
        // event's own value.
        if (const nlohmann::json* a = fields::Get(c, "argument"); a && !a->is_null()) {
            call.hasArgument = true;
            if (a->is_boolean()) {
                call.argument = a->get<bool>();
            } else if (a->is_number_integer()) {
                // Must come before is_number, which is true for integers too: 3 is stored as int,
                // 3.0 as float.
                call.argument = a->get<int>();
            } else if (a->is_number()) {
                call.argument = a->get<float>();
            } else if (a->is_string()) {
                call.argument = a->get<std::string>();
            } else {
                // The listener is still kept, but gets the event's value instead.
                call.hasArgument = false;
                Debug::LogError(fmt::format("{}: argument of {}.{} must be a bool, number or text", where,
                                            call.type, call.method));
            }
        }
        persistent_.push_back(std::move(call));
    }
}

void BoundEventBase::InvokePersistent(const EventValue& value) const {
    if (persistent_.empty()) return;
    // An operation may change this event's listeners; looping over a copy keeps `call` valid
    // meanwhile.
    std::vector<PersistentCall> calls = persistent_;
    Component* owner = owner_.get();
    for (const PersistentCall& call : calls) {
        // Without an owner there is no object to start the path from, so each call ends in the
        // warning below.
        GameObject* target = owner ? FindRelative(owner->gameObject(), call.target) : nullptr;
        std::string ownerName = owner && owner->gameObject() ? owner->gameObject()->name() : "?";
        if (!target) {
            Debug::LogWarning(fmt::format("Event of '{}': target '{}' of {}.{} is missing", ownerName,
                                          call.target, call.type, call.method));
            continue;
        }
        const EventOperations::Operation* op = EventOperations::Find(call.type, call.method);
        if (!op) {
            Debug::LogError(fmt::format("Event of '{}': no operation {}.{} is registered", ownerName,
                                        call.type, call.method));
            continue;
        }
        Component* comp = nullptr;
        // Only the first live component whose registered name equals the type is called, even if
        // the object has several.
        for (const auto& c : target->components())
            if (!c->destroyRequested() && ComponentRegistry::TypeName(*c) == call.type) {
                comp = c.get();
                break;
            }
        if (!comp) {
            Debug::LogWarning(fmt::format("Event of '{}': '{}' has no {} for {}.{}", ownerName,
                                          target->name(), call.type, call.type, call.method));
            continue;
        }
        (*op)(*comp, call.hasArgument ? call.argument : value);
    }
}

}  // namespace engine
