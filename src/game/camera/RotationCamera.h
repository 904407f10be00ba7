#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"

// The showcase's orbit camera: circles the newly opened enclosure (the saved record's
// BuildShowTransform) about its up axis, always looking at it.
class RotationCamera : public engine::ScriptBehaviour {
  public:
    RotationCamera() = default;
    RotationCamera(const RotationCamera& other) = default;

    engine::Ref<engine::Transform> selectCenter;
    // Where the camera starts, from the centre.
    engine::Vector3 skewingVector{50.0f, 35.0f, 0.0f};
    // Degrees per second.
    float RotationSpeed = 30.0f;
    engine::Ref<engine::Transform> cacheTrans;

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;

    // Fields from content: skewingVector, RotationSpeed.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    // Takes the enclosure to circle and moves the camera to its start; false without one.
    bool TakeCenter();
};
