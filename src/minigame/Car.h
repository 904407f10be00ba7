#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/GameObject.h"

// Marks a car template of the mini-game; it has no behaviour of its own.
class Car : public engine::ScriptBehaviour {
  public:
    engine::Ref<engine::GameObject> carTemplate;
    unsigned framePasses() const override { return 0; }
};
