#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless switching all off is allowed).
class ToggleGroup : public ScriptBehaviour {
  public:
    ToggleGroup() = default;
    ToggleGroup(const ToggleGroup& other) : ScriptBehaviour(other), allowSwitchOff_(other.allowSwitchOff_) {}

    bool allowSwitchOff() const { return allowSwitchOff_; }
    void set_allowSwitchOff(bool on) { allowSwitchOff_ = on; }

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off (raising their events when `notify`).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    // Without switch-off, the first toggle is turned on when none is.
    void EnsureValidState();

    void Start() override;
    void LoadFields(const nlohmann::json& fields) override;

  private:
    std::vector<Ref<Toggle>> toggles_;
    bool allowSwitchOff_ = false;
};

}  // namespace engine
