#include "game/camera/ShowAnimelCamera.h"

#include "config/globalConfig.h"
#include "engine/scene/Transform.h"

void ShowAnimelCamera::Start() {
    if (engine::Transform* plane = transform()->Find("Plane")) transform()->LookAt(plane->position());
    animationName = "idle";
    // The camera first wakes when the new-animal page switches it on, after the page has handed
    // it the model: that first show goes on.
    if (!animation) ShowBool = false;
    speed = Config::globalConfig::getInstace().AnimalShowRotateSpeed;
}

void ShowAnimelCamera::Update() {
    if (!ShowBool) return;
    engine::Animation* shown = animation.get();
    if (shown == nullptr) return;
    shown->Play(animationName);
    shown->transform()->Rotate(engine::Vector3{0.0f, 1.0f, 0.0f}, speed);
}
