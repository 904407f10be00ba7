#pragma once
#include "engine/core/Component.h"

namespace engine {

// A component that can be switched on and off; only enabled behaviours get Update and friends.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool isEnabledSelf() const override { return enabled_; }

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  private:
    bool enabled_ = true;
};

}  // namespace engine
