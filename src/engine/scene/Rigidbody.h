#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks an object as a moving body for the trigger system: a trigger pair is reported only when at
// least one side has a rigidbody (on its object or a parent). The zoo needs no dynamics, so a body
// is never moved by the engine; movers drive it through its transform.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;

    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool on) { isKinematic_ = on; }
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool on) { useGravity_ = on; }

    void LoadFields(const nlohmann::json& fields) override;

  private:
    bool isKinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace engine
