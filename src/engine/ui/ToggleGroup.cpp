/*
 * Keeps handles to the registered toggles and switches members off so that the group's rule holds.
 * The two turn-off methods go through Toggle::Set, while EnsureValidState, run from Start, repairs
 * the state through set_isOn. Null handles are skipped by the loops and pruned on registration,
 * removal and validation.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/JsonFields.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* t, bool notify) {
    // Loops over a copy, because Set may raise events whose handlers register or unregister
    // toggles, and that would invalidate iterators into toggles_.
    std::vector<Ref<Toggle>> list = toggles_;
    for (Ref<Toggle>& r : list) {
        if (!r || r.get() == t) continue;
        r->Set(false, notify);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff_;
    // Raised before the loop and put back after it, so code that asks allowSwitchOff() during the
    // Set calls sees true.
    allowSwitchOff_ = true;
    std::vector<Ref<Toggle>> list = toggles_;
    for (Ref<Toggle>& r : list)
        if (r) r->Set(false, notify);
    allowSwitchOff_ = old;
}

void ToggleGroup::EnsureValidState() {
    // Pruned first, because front() is dereferenced below without a null check.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
    if (!allowSwitchOff_ && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->set_isOn(true);
    // More than one on (set up that way): the first one found stays on.
    std::vector<Toggle*> on = ActiveToggles();
    // With A, B, C registered and B and C on, the list is {B, C} and only C is switched off.
    for (size_t i = 1; i < on.size(); ++i)
        on[i]->set_isOn(false);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::LoadFields(const nlohmann::json& f) {
    allowSwitchOff_ = fields::Read<bool>(f, "allowSwitchOff", allowSwitchOff_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
