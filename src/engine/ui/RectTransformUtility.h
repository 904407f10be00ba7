#pragma once
#include <optional>

#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

// Screen-space questions about rect transforms. `camera` is the camera the rectangle is seen
// through: null for screen overlay canvases, whose world space is screen pixels.
class RectTransformUtility {
  public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 worldPoint);
    // The ray through a screen point: from the camera, or straight into the screen without one.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screenPoint);
    // Where the ray through the screen point meets the rectangle's plane; false when it does not.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector3& worldPoint);
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   const Camera* camera, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                             const Camera* camera);

    // The screen area the rectangle covers (bounds of its corners), seen through the event camera
    // of its canvas; nullopt outside an active canvas.
    static std::optional<Rect> GetScreenRect(const RectTransform* rect);
};

}  // namespace engine
