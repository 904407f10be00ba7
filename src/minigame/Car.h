#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

// Marks a car template of the mini-game; it has no behaviour of its own.
class Car : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> carTemplate;
    unsigned framePasses() const override { return 0; }
};
