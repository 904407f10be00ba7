#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

// A road of a level: its lane count and where it lies.
class Road : public engine::ScriptBehaviour {
  public:
    int32_t dir = 0;
    float minInterval = 0.0f;
    float maxInterval = 0.0f;
    int32_t needCarNum = 0;
    float speed = 0.0f;
    engine::Ref<engine::GameObject> roodTemplate;

    engine::Vector3 RoadPos() const { return roodPos; }
    // Moves the road object there too.
    void SetRoadPos(engine::Vector3 pos);
    unsigned framePasses() const override { return 0; }

  private:
    engine::Vector3 roodPos{};
};
