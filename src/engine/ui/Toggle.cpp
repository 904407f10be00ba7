/*
 * Switches a flag on and off, shows it through a graphic's alpha and keeps a toggle group
 * informed. A click goes through set_isOn to Set, where the group may overrule the change before
 * the event is raised. LoadFields stores the flag and the paths without notifying; Awake resolves
 * the paths and shows the graphic, and OnEnable registers with the group.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

Toggle::Toggle() {
    onValueChanged_.set_owner(this);
}

Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      isOn_(other.isOn_),
      onValueChanged_(other.onValueChanged_),
      graphic_(other.graphic_),
      group_(other.group_),
      graphicPath_(other.graphicPath_),
      groupPath_(other.groupPath_) {
    onValueChanged_.set_owner(this);
}

Toggle::~Toggle() {
    // The group must not keep a pointer to a toggle that is gone.
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::set_graphic(Graphic* g) {
    graphic_ = Ref<Graphic>(g);
    ShowGraphic();
}

void Toggle::set_group(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = Ref<ToggleGroup>(g);
    // An inactive toggle is left unregistered here; OnEnable registers it later.
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    ToggleGroup* g = group_.get();
    if (g && g->isActiveAndEnabled() && isActiveAndEnabled()) {
        // The last one on in a group that must keep one stays on.
        if (isOn_ || (!g->AnyTogglesOn() && !g->allowSwitchOff())) {
            // Overrules a switch-off that would leave the group with none on. Clicking its single
            // lit toggle sets isOn_ to false above and back to true here.
            isOn_ = true;
            g->NotifyToggleOn(this, notify);
        }
    }
    ShowGraphic();
    // After such a refusal isOn_ differs from on, so no event is raised for a change that did not
    // last.
    if (notify && isOn_ == on) onValueChanged_.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    // Hides by alpha alone, so the graphic's object is not deactivated.
    if (Graphic* g = graphic_.get()) g->set_canvasAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    set_isOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    if (!graphic_ && !graphicPath_.empty())
        graphic_ = Ref<Graphic>(FindRelativeComponent<Graphic>(gameObject(), graphicPath_));
    if (!group_ && !groupPath_.empty())
        group_ = Ref<ToggleGroup>(FindRelativeComponent<ToggleGroup>(gameObject(), groupPath_));
    ShowGraphic();
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group_.get()) {
        g->RegisterToggle(this);
        if (isOn_) g->NotifyToggleOn(this);
    }
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}

void Toggle::LoadFields(const nlohmann::json& f) {
    Selectable::LoadFields(f);
    // Written directly, so loading neither raises the event nor tells the group; OnEnable reports
    // a toggle that starts on.
    isOn_ = fields::Read<bool>(f, "isOn", isOn_);
    graphicPath_ = fields::Read<std::string>(f, "graphic", graphicPath_);
    groupPath_ = fields::Read<std::string>(f, "group", groupPath_);
    if (const nlohmann::json* calls = fields::Get(f, "onValueChanged"))
        onValueChanged_.LoadPersistentCalls(*calls, "Toggle");
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(graphic_);
    map.Remap(group_);
}

}  // namespace engine
