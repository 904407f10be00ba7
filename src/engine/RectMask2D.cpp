/*
 * Limits raycasts to the mask's rectangle and loads its enabled flag.
 */
#include "engine/RectMask2D.h"

#include "engine/GameObject.h"
#include "engine/JsonFields.h"
#include "engine/RectTransform.h"
#include "engine/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    auto* rect = dynamic_cast<const RectTransform*>(transform());
    // Without a RectTransform there is no area to test, so every point passes.
    return rect == nullptr ||
           RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera);
}

void RectMask2D::LoadFields(const nlohmann::json& f) {
    // A missing field keeps the current state.
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
