#pragma once
#include <cstdint>
#include <string>

#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"
#include "engine/Vector3.h"

// One animal of the herd.
class Animals : public engine::MonoBehaviour {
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
