#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between `minValue` and `maxValue` shown as a fill and a handle, which the player can set
// by pressing or dragging along the slider. Setting the value clamps it (and rounds it with
// `wholeNumbers`); `onValueChanged` is raised only when it really changes.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
    class SliderEvent : public BoundEvent<float> {};

    Slider();
    Slider(const Slider& other);

    float minValue() const { return minValue_; }
    void set_minValue(float v);
    float maxValue() const { return maxValue_; }
    void set_maxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void set_wholeNumbers(bool on);
    float value() const { return value_; }
    void set_value(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction 0..1 of the range.
    float normalizedValue() const;
    void set_normalizedValue(float v);
    Direction direction() const { return direction_; }
    void set_direction(Direction d);
    SliderEvent& onValueChanged() { return onValueChanged_; }
    // The fill stretches from the start to the value; the handle sits at the value.
    RectTransform* fillRect() const { return fillRect_.get(); }
    void set_fillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void set_handleRect(RectTransform* r);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Awake() override;
    // Fields from content: the Selectable's, minValue, maxValue, wholeNumbers, value, direction,
    // fillRect and handleRect (object paths), onValueChanged.
    void LoadFields(const nlohmann::json& fields) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const;
    bool reversed() const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    Direction direction_ = Direction::LeftToRight;
    SliderEvent onValueChanged_;
    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    std::string fillPath_;
    std::string handlePath_;
};

}  // namespace engine
