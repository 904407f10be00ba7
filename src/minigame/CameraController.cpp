#include "minigame/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "minigame/LittleController.h"

void CameraController::Start() {
    const LittleController* controller = LittleController::Instance();
    limitDis = (controller != nullptr ? controller->gameStartPos.z : 0.0f) - transform()->position().z;
    cameraDefaultPos = transform()->position();
    started_ = true;
}

void CameraController::LateUpdate() {
    if (isCameraMoving) MoveCamera();
}

void CameraController::MoveCameraToTarget(engine::Vector3 target) {
    zPos = transform()->position().z;
    targetPos = target;
    isCameraMoving = true;
}

void CameraController::SetCameraToDefaultPos() {
    // Asked before the camera's first frame when a level is laid out at once.
    if (!started_) Start();
    transform()->set_position(cameraDefaultPos);
    isCameraMoving = false;
}

void CameraController::MoveCamera() {
    const float t = std::clamp(engine::Time::deltaTime() * cameraSpeed, 0.0f, 1.0f);
    // The camera keeps its distance behind the target; the glide ends within 0.1 of that place.
    const float goal = targetPos.z - limitDis;
    zPos = zPos + (goal - zPos) * t;
    engine::Vector3 p = transform()->position();
    p.z = zPos;
    transform()->set_position(p);
    if (std::fabs(p.z - goal) <= 0.1f) {
        p.z = goal;
        transform()->set_position(p);
        isCameraMoving = false;
        targetPos = {};
    }
}
