#pragma once
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

// A cage holding an animal that joins the herd; no shipped level places one.
class Cage : public engine::MonoBehaviour {
  public:
    engine::Ref<engine::GameObject> currentFbs;

    engine::Vector3 cagePos() const { return pos; }
    void set_cagePos(engine::Vector3 p);
    unsigned framePasses() const override { return 0; }

  private:
    engine::Vector3 pos{};
};
