#include "engine/ui/CanvasGroup.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

bool CanvasGroup::IsRaycastLocationValid(Vector2, const Camera*) const {
    return blocksRaycasts_;
}

float CanvasGroup::GetGroupAlpha(const Transform* t) {
    float a = 1.0f;
    for (; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            a *= g->alpha_;
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return true;
}

void CanvasGroup::LoadFields(const nlohmann::json& f) {
    set_alpha(fields::Read<float>(f, "alpha", alpha_));
    interactable_ = fields::Read<bool>(f, "interactable", interactable_);
    blocksRaycasts_ = fields::Read<bool>(f, "blocksRaycasts", blocksRaycasts_);
    ignoreParentGroups_ = fields::Read<bool>(f, "ignoreParentGroups", ignoreParentGroups_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
