/*
 * Keeps a process-wide list of cameras and converts points between world, viewport and screen
 * space. Constructors add to the list and the destructor removes, so the lookups just filter it by
 * active state. Viewport space is the middle step of the conversions: the screen side uses
 * pixelRect(), the world side the transform and lens settings. Loading can also give the camera a
 * target texture that it owns.
 */
#include "engine/scene/Camera.h"
#include "engine/scene/CameraProjection.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/JsonFields.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {
// Never freed: cameras of the last world may still unregister while the process exits.
std::vector<Camera*>& Registry() {
    static auto* all = new std::vector<Camera*>();
    return *all;
}

// Accepts the enum's number or its name; a missing key, another type or an unknown value, such as
// 5, yields `def`.
CameraClearFlags ParseClearFlags(const nlohmann::json& f, CameraClearFlags def) {
    const nlohmann::json* v = fields::Get(f, "clearFlags");
    if (!v) return def;
    if (v->is_number_integer()) {
        int n = v->get<int>();
        return n >= 1 && n <= 4 ? static_cast<CameraClearFlags>(n) : def;
    }
    if (!v->is_string()) return def;
    std::string s = v->get<std::string>();
    if (s == "Skybox") return CameraClearFlags::Skybox;
    if (s == "SolidColor" || s == "Color") return CameraClearFlags::SolidColor;
    if (s == "Depth") return CameraClearFlags::Depth;
    if (s == "Nothing") return CameraClearFlags::Nothing;
    return def;
}
}  // namespace

Camera::Camera() {
    Registry().push_back(this);
}

Camera::Camera(const Camera& other)
    : Behaviour(other),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      fieldOfView_(other.fieldOfView_),
      near_(other.near_),
      far_(other.far_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_),
      rect_(other.rect_),
      target_(other.target_) {
    // A copy draws into a texture of its own, like the original made from content.
    if (other.ownTarget_) {
        // The new texture matches the original's size; its contents are not copied.
        ownTarget_ = std::make_unique<RenderTexture>(other.ownTarget_->width(), other.ownTarget_->height());
        // The initializer list copied the original's target, so without this the copy would draw
        // into the original's own texture. A target set from elsewhere stays shared.
        if (other.target_.get() == other.ownTarget_.get()) target_ = Ref<RenderTexture>(ownTarget_.get());
    }
    Registry().push_back(this);
}

Camera::~Camera() {
    auto& r = Registry();
    // The list holds raw pointers, so a destroyed camera left in it would be dereferenced by the
    // next lookup.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

Camera* Camera::main() {
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    GetAllCameras(out);
    return out;
}

void Camera::GetAllCameras(std::vector<Camera*>& out) {
    out.clear();
    for (Camera* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
}

// With a target texture `rect_` is ignored and the whole texture counts.
Rect Camera::pixelRect() const {
    if (const RenderTexture* t = target_.get())
        return {0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height())};
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    // The part that lies on the screen.
    const float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    // Clamping the far edge rather than the width cuts off what hangs over: x 0.5 with width 0.75
    // ends at 1, not 1.25.
    const float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f);
    const float y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    // Rounding edges instead of sizes lets neighbouring cameras meet without a gap: halves of an
    // 801 pixel screen both use 401 as their shared edge.
    return Rect::MinMaxRect(std::round(x0 * w), std::round(y0 * h), std::round(x1 * w), std::round(y1 * h));
}

int Camera::pixelWidth() const {
    // A rect wholly off the screen has width 0; the minimum of 1 keeps aspect() and
    // ScreenToViewportPoint from dividing by zero.
    return std::max(1, static_cast<int>(pixelRect().width));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(pixelRect().height));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

// A point behind a perspective camera comes back with negative z and with x and y mirrored about
// the centre, so check z before using them.
Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    CameraProjection projection;
    projection.From(*this);
    return projection.ToViewport(world);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Transform* t = transform();
    // The perspective view grows with distance: at 60 degrees and z = 10 the half height is about
    // 5.77. At z = 0 it is 0, so every x and y gives the camera's position.
    float halfH = orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * v.z;
    float halfW = halfH * aspect();
    Vector3 local{(v.x * 2.0f - 1.0f) * halfW, (v.y * 2.0f - 1.0f) * halfH, v.z};
    return t->position() + t->rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {(s.x - r.x) / static_cast<float>(pixelWidth()), (s.y - r.y) / static_cast<float>(pixelHeight()),
            s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * static_cast<float>(pixelWidth()), r.y + v.y * static_cast<float>(pixelHeight()), v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 onNear = ViewportToWorldPoint({v.x, v.y, near_});
    if (orthographic_) return Ray(onNear, transform()->forward());
    // Both points lie on one line through the camera, so their difference is the ray's direction;
    // the step of 1 beyond the near plane just has to be non-zero.
    Vector3 far = ViewportToWorldPoint({v.x, v.y, near_ + 1.0f});
    return Ray(onNear, far - onNear);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

// Current values are passed as the defaults, so content needs to list just what differs.
void Camera::LoadFields(const nlohmann::json& f) {
    orthographic_ = fields::Read<bool>(f, "orthographic", orthographic_);
    orthographicSize_ = fields::Read<float>(f, "orthographicSize", orthographicSize_);
    fieldOfView_ = fields::Read<float>(f, "fieldOfView", fieldOfView_);
    near_ = fields::Read<float>(f, "nearClipPlane", near_);
    far_ = fields::Read<float>(f, "farClipPlane", far_);
    depth_ = fields::Read<float>(f, "depth", depth_);
    cullingMask_ = fields::Read<int>(f, "cullingMask", cullingMask_);
    clearFlags_ = ParseClearFlags(f, clearFlags_);
    backgroundColor_ = fields::ReadColor(f, "backgroundColor", backgroundColor_);
    if (const nlohmann::json* r = fields::Get(f, "rect"); r && r->is_array() && r->size() == 4)
        rect_ = {(*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>(), (*r)[3].get<float>()};
    // This replaces a texture loaded earlier, and `target_` must be pointed at the new one.
    if (const nlohmann::json* t = fields::Get(f, "targetTexture"); t && t->is_object()) {
        ownTarget_ = std::make_unique<RenderTexture>(fields::Read<int>(*t, "width", 256),
                                                     fields::Read<int>(*t, "height", 256));
        target_ = Ref<RenderTexture>(ownTarget_.get());
    }
    // Done last, so whatever reacts to the change finds the other fields loaded.
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
