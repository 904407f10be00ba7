#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ray.h"
#include "engine/core/Rect.h"
#include "engine/core/Vector3.h"
#include "engine/scene/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the world. The camera looks along its transform's forward (+Z) with +Y up; screen
// coordinates are pixels with the origin at the bottom-left, viewport coordinates run 0..1 over the
// camera's part of the screen (its `rect`) or over its target texture, and the z of a screen or
// viewport point is the distance in front of the camera in world units. The transform's scale is not
// applied to the view.
class Camera : public Behaviour {
  public:
    Camera();
    Camera(const Camera& other);
    ~Camera() override;

    // The first enabled camera on an active object tagged "MainCamera"; null when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in creation order.
    static std::vector<Camera*> allCameras();
    // The same cameras into `out` (cleared first), so a caller drawing every frame keeps its storage.
    static void GetAllCameras(std::vector<Camera*>& out);

    bool orthographic() const { return orthographic_; }
    void set_orthographic(bool on) { orthographic_ = on; }
    // Half the view's height in world units (orthographic).
    float orthographicSize() const { return orthographicSize_; }
    void set_orthographicSize(float s) { orthographicSize_ = s; }
    // Vertical field of view in degrees (perspective).
    float fieldOfView() const { return fieldOfView_; }
    void set_fieldOfView(float f) { fieldOfView_ = f; }
    float nearClipPlane() const { return near_; }
    void set_nearClipPlane(float n) { near_ = n; }
    float farClipPlane() const { return far_; }
    void set_farClipPlane(float f) { far_ = f; }
    float depth() const { return depth_; }
    void set_depth(float d) { depth_ = d; }
    int cullingMask() const { return cullingMask_; }
    void set_cullingMask(int m) { cullingMask_ = m; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void set_clearFlags(CameraClearFlags f) { clearFlags_ = f; }
    Color backgroundColor() const { return backgroundColor_; }
    void set_backgroundColor(Color c) { backgroundColor_ = c; }

    // The part of the screen the camera draws into, in 0..1 of the screen's width and height.
    Rect rect() const { return rect_; }
    void set_rect(Rect r) { rect_ = r; }
    // The same in pixels: `rect` of the screen (Screen, which the backend sets), or the whole
    // target texture when there is one.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Where the camera draws instead of the screen; null for the screen.
    RenderTexture* targetTexture() const { return target_.get(); }
    void set_targetTexture(RenderTexture* t) { target_ = Ref<RenderTexture>(t); }

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    // From the near plane through the point: along forward when orthographic, away from the
    // camera's position when perspective.
    Ray ViewportPointToRay(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector3 screen) const;

    // Fields from content: the projection, clip planes, depth, culling mask, clear flags, background
    // colour, rect [x, y, w, h], and targetTexture {"width", "height"} (a texture the camera owns).
    void LoadFields(const nlohmann::json& fields) override;

  private:
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.30f, 0.47f, 0.0f};
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    Ref<RenderTexture> target_;
    // The texture made from content, kept as long as the camera.
    std::unique_ptr<RenderTexture> ownTarget_;
};

}  // namespace engine
