#include "minigame/EventManager.h"

#include <algorithm>
#include <utility>

std::map<std::string, std::vector<Events>>& EventManager::FuncDict() {
    // Lives for the run; a name's list, once made, is never dropped.
    static std::map<std::string, std::vector<Events>> dict;
    return dict;
}

void EventManager::Add(const std::string& name, const void* target, const std::string& operation, int count,
                       std::function<void(const std::vector<std::any>&)> call) {
    FuncDict()[name].push_back(Events{std::move(call), target, operation, count});
}

void EventManager::Remove(const std::string& name, const void* target, const std::string& operation,
                          int count) {
    auto it = FuncDict().find(name);
    if (it == FuncDict().end()) return;
    std::erase_if(it->second, [&](const Events& e) {
        return e.Target == target && e.operation == operation && e.ParamCount == count;
    });
}

void EventManager::TriggerFinal(const std::string& name, const std::vector<std::any>& arguments) {
    auto it = FuncDict().find(name);
    if (it == FuncDict().end()) return;
    std::vector<Events>& list = it->second;
    const int count = static_cast<int>(arguments.size());
    // By index, reading the length each step: a handler may add to this list while it runs. The
    // entry is copied so that a handler removing entries cannot pull it from under the call.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].ParamCount != count) continue;
        Events entry = list[i];
        entry.Trigger(arguments);
    }
}

const std::vector<Events>* EventManager::Find(const std::string& name) {
    auto it = FuncDict().find(name);
    return it == FuncDict().end() ? nullptr : &it->second;
}
