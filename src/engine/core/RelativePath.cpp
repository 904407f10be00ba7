/*
 * Climbs one parent for each leading "../", then lets Transform::Find resolve the rest; climbing
 * above the root gives null.
 */
#include "engine/core/RelativePath.h"

#include "engine/scene/Transform.h"

namespace engine {

GameObject* FindRelative(const GameObject* from, const std::string& path) {
    if (!from) return nullptr;
    const Transform* t = from->transform();
    std::string rest = path;
    while (rest.rfind("../", 0) == 0 || rest == "..") {
        t = t->parent();
        if (!t) return nullptr;
        // A bare ".." leaves nothing, while "../a" leaves "a".
        rest = rest.size() > 2 ? rest.substr(3) : std::string();
    }
    if (rest.empty()) return t->gameObject();
    Transform* hit = t->Find(rest);
    return hit ? hit->gameObject() : nullptr;
}

}  // namespace engine
