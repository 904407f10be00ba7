#pragma once
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

// A camera's sums worked out once, so that projecting many points does not walk the camera's
// parents and work out its part of the screen for every point. The camera's own projections use it.
struct CameraProjection {
    Quaternion inverseRotation;
    Vector3 position;
    bool orthographic = true;
    float orthographicSize = 5.0f;
    float tanHalfFov = 0.0f;
    float aspect = 1.0f;
    float pixelWidth = 0.0f;
    float pixelHeight = 0.0f;
    float pixelX = 0.0f;  // where its part of the screen starts
    float pixelY = 0.0f;

    void From(const Camera& camera) {
        const Transform* t = camera.transform();
        inverseRotation = Quaternion::Inverse(t->rotation());
        position = t->position();
        orthographic = camera.orthographic();
        orthographicSize = camera.orthographicSize();
        tanHalfFov = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
        aspect = camera.aspect();
        pixelWidth = static_cast<float>(camera.pixelWidth());
        pixelHeight = static_cast<float>(camera.pixelHeight());
        const Rect r = camera.pixelRect();
        pixelX = r.x;
        pixelY = r.y;
    }
    // In the camera's viewport, 0 to 1 across (z: the distance in front of the camera).
    Vector3 ToViewport(Vector3 world) const {
        const Vector3 local = inverseRotation * (world - position);
        // Points on the camera plane have no projection; they land at infinity.
        const float halfH = orthographic ? orthographicSize : tanHalfFov * local.z;
        const float halfW = halfH * aspect;
        return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
    }
    // Within the camera's part of the screen.
    Vector3 ToScreen(Vector3 world) const {
        const Vector3 v = ToViewport(world);
        return {v.x * pixelWidth, v.y * pixelHeight, v.z};
    }
    // On the whole screen.
    Vector3 ToWholeScreen(Vector3 world) const {
        const Vector3 s = ToScreen(world);
        return {pixelX + s.x, pixelY + s.y, s.z};
    }
};

}  // namespace engine
