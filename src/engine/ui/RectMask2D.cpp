/*
 * Tests pointer positions against the mask's own rectangle and loads its enabled flag.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/core/JsonFields.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const {
    auto* rect = dynamic_cast<const RectTransform*>(transform());
    // Without a `RectTransform` there is no rectangle to test, so every point passes.
    return rect == nullptr ||
           RectTransformUtility::RectangleContainsScreenPoint(rect, screenPoint, eventCamera);
}

void RectMask2D::LoadFields(const nlohmann::json& f) {
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
