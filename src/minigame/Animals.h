#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

// One animal of the herd.
class Animals : public engine::ScriptBehaviour {
  public:
    engine::Ref<engine::GameObject> animalsTemplate;
    // Unique in the run; also the object's name.
    std::string animalsName;
    // Place in the column, 0 at the front; -1 once it is dead.
    int32_t id = 0;
    engine::Vector3 pos{};
    // Walking to the target.
    bool isBusy = false;
    float dirEuler = 0.0f;

    void Start() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }
    void CheckSelfPos() {}

  private:
    bool registered_ = false;
};
