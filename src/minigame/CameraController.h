#pragma once
#include "engine/core/Vector3.h"
#include "framework/SingletonComponent.h"

// The play camera: glides along z to keep the herd's current start in view.
class CameraController : public SingletonComponent<CameraController> {
  public:
    float cameraSpeed = 3.0f;
    engine::Vector3 targetPos{};
    bool isCameraMoving = false;
    float limitDis = 0.0f;
    float zPos = 0.0f;
    engine::Vector3 cameraDefaultPos{};

    void Start() override;
    void LateUpdate() override;
    unsigned framePasses() const override { return kLateUpdatePass; }

    void MoveCameraToTarget(engine::Vector3 target);
    void SetCameraToDefaultPos();
    void MoveCamera();

  private:
    bool started_ = false;
};
