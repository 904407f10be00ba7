#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Gesture.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/IntCD.h"
#include "framework/SingletonComponent.h"
#include "game/camera/DragType.h"

// The map camera: a drag pans over the ground, a pinch (or the mouse wheel) zooms, and callers can
// bring a ground point to the centre or the upper centre of the screen. It moves its own object
// (the camera rig); the camera it looks through is on that object or one of its children.
class FingerCamera : public SingletonComponent<FingerCamera>,
                     public engine::IDragGestureHandler,
                     public engine::IPinchGestureHandler {
  public:
    DragType dragType = DragType::Normal;
    float dragSensitivity = 0.02f;  // world units per pixel of drag
    float dragSmoothSpeed = 1.0f;
    int dragSmoothDurationMS = 100;
    engine::Vector2 dragSmoothDir;  // the glide step, world x and z
    IntCD DragSmoothCD{100};
    float crossSensitivity = 5.0f;
    engine::Ref<engine::Transform> crossPoint;
    engine::Ref<engine::Transform> tryPoint;
    engine::Ref<engine::Transform> moveToPoint;
    engine::Vector3 editorInitPos{-4.63f, 0.0f, -8.44f};
    engine::Vector3 editorCamLeftUpPos;
    engine::Vector3 editorCamRightUpPos;
    engine::Vector3 editorCamLeftDownPos;
    engine::Vector3 editorCamRightDownPos;
    engine::DragGesture dragGesture;
    engine::Vector3 dragMoveTo;
    engine::Vector2 dragMoveTo2D;
    bool pinching = false;
    float pinchSensitivity = 0.6f;
    float maxOrthographicSize = 65.0f;
    float minOrthographicSize = 10.0f;
    engine::Ref<engine::Transform> cacheTrans;
    engine::Ref<engine::Camera> cacheCam;
    // The ground under the pointer moves with it, whatever the zoom and the camera's tilt, instead
    // of `dragSensitivity` world units per pixel.
    bool dragFollowsPointer = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void Init();
    void OnPinch(engine::PinchGesture& pinch) override;
    virtual void OnUpdate_NormalPlus();
    virtual bool CouldMoveTo(engine::Vector2 target);
    virtual void WhenCannotMoveTo(engine::Vector2 target);
    virtual bool CouldDrag();
    virtual void SetRange();
    virtual bool IsPointOnUI();

    // Called by the drag recogniser; ignored while the component is switched off.
    void OnDrag(engine::DragGesture& drag) override;
    void OnDrag_Normal(engine::DragGesture& drag);
    void OnDrag_NormalPlus(engine::DragGesture& drag);
    void PointAtScreenCenter(engine::Vector3 point);
    // At three quarters of the screen's height (globalConfig.BuildingViewRatioY).
    void PointAtScreenUpCenter(engine::Vector3 point);
    // Places the children "leftdown", "leftup", "rightup", "rightdown" of the scene object at
    // `rangePath` at those corners.
    static void SetRangPos(const std::string& rangePath, engine::Vector3 leftDown, engine::Vector3 leftUp,
                           engine::Vector3 rightUp, engine::Vector3 rightDown);

    // Moves `rig` so that the point appears at the screen point seen through `camera`; the rig keeps
    // its height. False when the camera looks parallel to the ground.
    static bool PlaceOnScreen(engine::Transform* rig, const engine::Camera* camera, engine::Vector2 screen,
                              engine::Vector3 point);
    static engine::Vector2 ScreenCenter();

    // Fields: dragType (0, 1 or "Normal", "NormalPlus"), dragSensitivity, dragSmoothSpeed,
    // dragSmoothDurationMS, crossSensitivity, editorInitPos, the four editor corners,
    // pinchSensitivity, maxOrthographicSize, minOrthographicSize, dragFollowsPointer.
    void LoadFields(const nlohmann::json& fields) override;

  protected:
    engine::Vector2 CameraXZ() const;
    // The size change of one pinch step (orthographic units; positive zooms out).
    float PinchSizeChange(const engine::PinchGesture& pinch) const;
    void MoveCamera(engine::Vector3 to);

  private:
    // The camera's movement for this drag step (removed from its position); false without one.
    bool DragStep(const engine::DragGesture& drag, engine::Vector3& m) const;
    // Aims the drag at the camera's position less m; true when the camera went there.
    bool DragTo(engine::Vector3 m);
};
