/*
 * Keeps a process-wide table of callable operations, keyed by the pair of type name and method
 * name.
 */
#include "engine/ui/EventOperations.h"

#include <map>
#include <utility>

namespace engine {

namespace {
std::map<std::pair<std::string, std::string>, EventOperations::Operation>& Table() {
    // Built on first use, so registering during static initialisation works.
    static std::map<std::pair<std::string, std::string>, EventOperations::Operation> t;
    return t;
}
}  // namespace

void EventOperations::Register(const std::string& typeName, const std::string& method, Operation op) {
    // A second registration under the same names replaces the first.
    Table().insert_or_assign({typeName, method}, std::move(op));
}

void EventOperations::Unregister(const std::string& typeName, const std::string& method) {
    Table().erase({typeName, method});
}

const EventOperations::Operation* EventOperations::Find(const std::string& typeName,
                                                        const std::string& method) {
    // Map entries do not move, so the pointer holds until that entry is unregistered.
    auto it = Table().find({typeName, method});
    return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
