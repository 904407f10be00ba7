#pragma once
#include <any>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

// One registered handler of the mini-game's event bus: the operation, the object it is called on
// and how many arguments it takes. `operation` identifies the operation (its member pointer's
// bytes and type), so that a removal finds the entries it added.
struct Events {
    std::function<void(const std::vector<std::any>&)> info;
    const void* Target = nullptr;
    std::string operation;
    int ParamCount = 0;

    void Trigger(const std::vector<std::any>& args) const {
        if (info) info(args);
    }
};

// The mini-game's own event bus, keyed by event name. Raising a name calls, at once and in
// registration order, every handler registered under it with that many arguments.
class EventManager {
  public:
    template <class C>
    static void Add(const std::string& name, C* target, void (C::*op)()) {
        Add(name, target, OperationKey(op), 0,
            [target, op](const std::vector<std::any>&) { (target->*op)(); });
    }
    template <class C, class A>
    static void Add(const std::string& name, C* target, void (C::*op)(A)) {
        using Arg = std::decay_t<A>;
        Add(name, target, OperationKey(op), 1, [target, op](const std::vector<std::any>& args) {
            (target->*op)(std::any_cast<Arg>(args.at(0)));
        });
    }
    template <class C>
    static void Remove(const std::string& name, C* target, void (C::*op)()) {
        Remove(name, target, OperationKey(op), 0);
    }
    template <class C, class A>
    static void Remove(const std::string& name, C* target, void (C::*op)(A)) {
        Remove(name, target, OperationKey(op), 1);
    }

    static void Trigger(const std::string& name) { TriggerFinal(name, {}); }
    template <class T>
    static void Trigger(const std::string& name, T argument) {
        TriggerFinal(name, {std::any(std::move(argument))});
    }

    static void Add(const std::string& name, const void* target, const std::string& operation, int count,
                    std::function<void(const std::vector<std::any>&)> call);
    static void Remove(const std::string& name, const void* target, const std::string& operation, int count);
    static void TriggerFinal(const std::string& name, const std::vector<std::any>& arguments);

    // The handlers registered under the name; null when the name never had any.
    static const std::vector<Events>* Find(const std::string& name);

  private:
    template <class M>
    static std::string OperationKey(M op) {
        std::string key(typeid(M).name());
        char bytes[sizeof(M)];
        std::memcpy(bytes, &op, sizeof(M));
        key.append(bytes, sizeof(M));
        return key;
    }
    static std::map<std::string, std::vector<Events>>& FuncDict();
};
