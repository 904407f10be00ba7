#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

// A cage holding an animal that joins the herd; no shipped level places one.
class Cage : public engine::ScriptBehaviour {
  public:
    engine::Ref<engine::GameObject> currentFbs;

    engine::Vector3 cagePos() const { return pos; }
    void set_cagePos(engine::Vector3 p);
    unsigned framePasses() const override { return 0; }

  private:
    engine::Vector3 pos{};
};
