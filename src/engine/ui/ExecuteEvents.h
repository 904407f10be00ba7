#pragma once
#include <fmt/format.h>

#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// Delivery of UI events to the components that handle them (H is one of the handler interfaces of
// EventHandlers.h). A component takes an event when it implements H and, being a behaviour, is
// active and enabled. Every handler call is guarded: an exception is reported and delivery goes on.
class ExecuteEvents {
  public:
    template <class H>
    static bool CanHandle(const GameObject* go) {
        if (!go) return false;
        for (const auto& c : go->components())
            if (Takes<H>(c.get())) return true;
        return false;
    }

    // The nearest object from `root` up through its parents that handles H; null when none does.
    template <class H>
    static GameObject* GetEventHandler(GameObject* root) {
        for (Transform* t = root ? root->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Calls `call(handler)` on every component of `target` that takes H. True when one did.
    template <class H, class F>
    static bool Execute(GameObject* target, const char* eventName, F&& call) {
        if (!target) return false;
        std::vector<Ref<Component>> takers;
        for (const auto& c : target->components())
            if (Takes<H>(c.get())) takers.emplace_back(c.get());
        for (Ref<Component>& r : takers) {
            Component* c = r.get();
            if (!c || !Takes<H>(c)) continue;  // gone or switched off by an earlier handler
            Engine::Guard(fmt::format("{}.{} (object '{}')", ComponentRegistry::TypeName(*c), eventName,
                                      target->name()),
                          [&] { call(*dynamic_cast<H*>(c)); });
        }
        return !takers.empty();
    }

    // Execute on the nearest handler from `root` up; returns that object (null when none handles H).
    template <class H, class F>
    static GameObject* ExecuteHierarchy(GameObject* root, const char* eventName, F&& call) {
        GameObject* handler = GetEventHandler<H>(root);
        if (handler) Execute<H>(handler, eventName, std::forward<F>(call));
        return handler;
    }

  private:
    template <class H>
    static bool Takes(const Component* c) {
        if (c->destroyRequested() || !dynamic_cast<const H*>(c)) return false;
        if (auto* b = dynamic_cast<const Behaviour*>(c)) return b->isActiveAndEnabled();
        return true;
    }
};

}  // namespace engine
