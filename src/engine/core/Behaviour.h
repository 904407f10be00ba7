#pragma once
#include "engine/core/Component.h"

namespace engine {

// A component that can be switched on and off; only enabled behaviours get Update and friends.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabledSelf_; }
    void set_enabled(bool on);

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) { enabledSelf_ = other.enabledSelf_; }
};

}  // namespace engine
