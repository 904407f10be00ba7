#pragma once
#include <string>

#include "engine/core/ScriptBehaviour.h"

// On the car templates: an object with the checked tag that enters the car's trigger is hit.
class CollideUtility : public engine::ScriptBehaviour {
  public:
    std::string checkTagName;

    void OnTriggerEnter(engine::Collider* other) override;
    void LoadFields(const nlohmann::json& fields) override;
    unsigned framePasses() const override { return 0; }
};
