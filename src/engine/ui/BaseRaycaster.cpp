/*
 * Keeps one process-wide list of raw caster pointers in enabling order, which all() filters for
 * active ones at each call. Casters enter in OnEnable and leave in OnDisable or, at the latest, in
 * their destructor, so the list keeps no pointer to a destroyed caster.
 */
#include "engine/ui/BaseRaycaster.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Never freed: casters of the last world may still unregister while the process exits.
std::vector<BaseRaycaster*>& Registry() {
    static auto* all = new std::vector<BaseRaycaster*>();
    return *all;
}
void Unregister(BaseRaycaster* r) {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), r), v.end());
}
}  // namespace

BaseRaycaster::~BaseRaycaster() {
    Unregister(this);
}

void BaseRaycaster::OnEnable() {
    // Removing first prevents a duplicate entry, which would make the caster answer twice.
    Unregister(this);
    Registry().push_back(this);
}

void BaseRaycaster::OnDisable() {
    Unregister(this);
}

std::vector<BaseRaycaster*> BaseRaycaster::all() {
    std::vector<BaseRaycaster*> out;
    all(out);
    return out;
}

void BaseRaycaster::all(std::vector<BaseRaycaster*>& out) {
    out.clear();
    for (BaseRaycaster* r : Registry())
        if (r->isActiveAndEnabled()) out.push_back(r);
}

BaseRaycaster* BaseRaycaster::rootRaycaster() const {
    const BaseRaycaster* top = this;
    if (GameObject* go = gameObject()) {
        // Each hit overwrites `top`, so the highest parent wins, not the nearest.
        for (Transform* t = go->transform()->parent(); t; t = t->parent())
            if (auto* r = t->gameObject()->GetComponent<BaseRaycaster>()) top = r;
    }
    return const_cast<BaseRaycaster*>(top);
}

}  // namespace engine
