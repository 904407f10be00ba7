/*
 * Converts between screen points and rectangles, in both directions. The three hit tests build on
 * each other: a screen point becomes a ray, the ray meets the rectangle's plane, the hit is taken
 * into local space, and that local point is tested against the rectangle. A miss at one step is
 * passed up as false, with the caller's output left as it was. GetScreenRect goes the other way,
 * from world corners to screen bounds. Without a camera, world x and y are taken directly as
 * screen pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 worldPoint) {
    if (!camera) return {worldPoint.x, worldPoint.y};
    Vector3 s = camera->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screenPoint) {
    if (camera) return camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f});
    // Starts 100 units in front of z = 0, so an unrotated rectangle at z = 0 is met at t = 100. A
    // rectangle more than 100 units nearer lies behind the origin and is missed.
    return Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
    if (!rect) return false;
    Ray ray = ScreenPointToRay(camera, screenPoint);
    Vector3 normal = rect->rotation() * Vector3::back();
    float denom = Vector3::Dot(normal, ray.direction);
    if (std::fabs(denom) < 1e-8f) return false;  // the ray runs along the plane
    float t = Vector3::Dot(normal, rect->position() - ray.origin) / denom;
    // A negative t puts the plane behind the ray's start; the finite check keeps overflow or NaN
    // out of worldPoint.
    if (!std::isfinite(t) || t < 0.0f) return false;
    worldPoint = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
    Vector3 local = rect->InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint,
                                                        const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local)) return false;
    return rect->rect().Contains(local);
}

std::optional<Rect> RectTransformUtility::GetScreenRect(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return std::nullopt;
    const Canvas* canvas = nullptr;
    for (const Transform* t = rect; t && !canvas; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) {
                canvas = c;
                break;
            }
    if (!canvas) return std::nullopt;
    // Must run before GetWorldCorners below, so that the corners are read under an up-to-date
    // canvas rectangle.
    canvas->rootCanvas()->UpdateCanvasRect();
    const Camera* cam = canvas->eventCamera();
    // Inverted infinities let the first corner set all four bounds. A rotated rectangle yields its
    // upright bounding box.
    float xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    for (Vector3 corner : rect->GetWorldCorners()) {
        Vector2 s = WorldToScreenPoint(cam, corner);
        xmin = std::min(xmin, s.x);
        ymin = std::min(ymin, s.y);
        xmax = std::max(xmax, s.x);
        ymax = std::max(ymax, s.y);
    }
    return Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

}  // namespace engine
