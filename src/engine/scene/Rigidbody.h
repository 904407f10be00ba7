#pragma once
#include "engine/core/Component.h"

namespace engine {

// Marks an object as a moving body for the trigger system: a trigger pair is reported only when at
// least one side has a rigidbody (on its object or a parent). The zoo needs no dynamics, so a body
// is never moved by the engine; movers drive it through its transform.
class Rigidbody : public Component {
  public:
    Rigidbody() = default;
    // A copy is counted once it wakes, like any body.
    Rigidbody(const Rigidbody& other)
        : Component(other), isKinematic_(other.isKinematic_), useGravity_(other.useGravity_) {}
    ~Rigidbody() override;

    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool on) { isKinematic_ = on; }
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool on) { useGravity_ = on; }

    unsigned framePasses() const override { return 0; }
    void LoadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // Bodies woken and not yet destroyed. Only these can be above a collider that takes part in
    // the trigger step (its objects are active and live, so a body on them has woken); with none
    // there is no pair to look at.
    static int wokenCount() { return woken_; }

  private:
    void Forget();
    static inline int woken_ = 0;
    bool counted_ = false;
    bool isKinematic_ = false;
    bool useGravity_ = true;
};

}  // namespace engine
