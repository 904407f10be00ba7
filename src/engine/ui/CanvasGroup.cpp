/*
 * Answers what the canvas groups above a graphic do to it, by climbing from its transform to the
 * root and asking the enabled groups on each object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts_;
}

// Both are asked for every graphic on every frame: the groups are visited in place, no list made.
float CanvasGroup::GetGroupAlpha(const Transform* t) {
    float a = 1.0f;
    for (; t; t = t->parent()) {
        bool stop = false;
        t->gameObject()->AnyComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return false;
            // Groups of 0.5 and 0.8 on one path give 0.4.
            a *= g->alpha_;
            if (g->ignoreParentGroups_) stop = true;
            return false;
        });
        // Tested only after the whole object is visited, so a second group beside the ignoring one
        // still counts.
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        bool stop = false;
        const bool refused = t->gameObject()->AnyComponent<CanvasGroup>([&](const CanvasGroup* g) {
            if (!g->enabled()) return false;
            // Checked before ignoreParentGroups_, so a group with both settings still refuses.
            if (!g->interactable_) return true;
            if (g->ignoreParentGroups_) stop = true;
            return false;
        });
        if (refused) return false;
        if (stop) break;
    }
    return true;
}

void CanvasGroup::LoadFields(const nlohmann::json& f) {
    // The setter clamps to 0..1; the current value is the fallback.
    set_alpha(fields::Read<float>(f, "alpha", alpha_));
    interactable_ = fields::Read<bool>(f, "interactable", interactable_);
    blocksRaycasts_ = fields::Read<bool>(f, "blocksRaycasts", blocksRaycasts_);
    ignoreParentGroups_ = fields::Read<bool>(f, "ignoreParentGroups", ignoreParentGroups_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
