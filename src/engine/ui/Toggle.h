#pragma once
#include <string>

#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch: a click flips `isOn` and raises `onValueChanged` with the new value. Its
// `graphic` (the check mark) is shown only while it is on. In a group, at most one toggle is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    class ToggleEvent : public BoundEvent<bool> {};

    Toggle();
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the value changes.
    void set_isOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleEvent& onValueChanged() { return onValueChanged_; }
    Graphic* graphic() const { return graphic_.get(); }
    void set_graphic(Graphic* g);
    ToggleGroup* group() const { return group_.get(); }
    void set_group(ToggleGroup* g);

    void OnPointerClick(PointerEventData& eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Fields from content: the Selectable's, isOn, graphic and group (object paths), onValueChanged.
    void LoadFields(const nlohmann::json& fields) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleEvent onValueChanged_;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
    std::string graphicPath_;
    std::string groupPath_;
};

}  // namespace engine
