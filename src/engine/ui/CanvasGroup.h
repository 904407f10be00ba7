#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

class Transform;

// Fades, blocks or disables a whole part of the UI at once. Its settings combine with those of the
// groups above it unless it ignores its parent groups. A disabled group has no effect.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
  public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }
    bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void set_blocksRaycasts(bool on) {
        if (on != blocksRaycasts_) InterfaceChanges::Note();
        blocksRaycasts_ = on;
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void set_ignoreParentGroups(bool on) {
        if (on != ignoreParentGroups_) InterfaceChanges::Note();
        ignoreParentGroups_ = on;
    }

    // A group that does not block ray casts lets the pointer through everything below it.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;

    // The product of the alphas of the enabled groups from `t` upwards.
    static float GetGroupAlpha(const Transform* t);
    // False when an enabled group from `t` upwards is not interactable.
    static bool GroupsAllowInteraction(const Transform* t);

    // Fields from content: alpha, interactable, blocksRaycasts, ignoreParentGroups, enabled.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
