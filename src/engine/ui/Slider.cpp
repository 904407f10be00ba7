/*
 * Keeps a number within a range, shows it through the anchors of a fill and a handle, and turns
 * pointer positions back into that number. A press or drag runs from UpdateDrag through
 * set_normalizedValue to Set, which clamps, stores, redraws and then raises the event. LoadFields
 * writes the fields directly and keeps only the paths of the two rects; Awake turns those paths
 * into references and draws the loaded state.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

Slider::Slider() {
    onValueChanged_.set_owner(this);
}

Slider::Slider(const Slider& other)
    : Selectable(other),
      minValue_(other.minValue_),
      maxValue_(other.maxValue_),
      wholeNumbers_(other.wholeNumbers_),
      value_(other.value_),
      direction_(other.direction_),
      onValueChanged_(other.onValueChanged_),
      fillRect_(other.fillRect_),
      handleRect_(other.handleRect_),
      fillPath_(other.fillPath_),
      handlePath_(other.handlePath_) {
    onValueChanged_.set_owner(this);
}

float Slider::ClampValue(float v) const {
    // Ordering the limits first lets a reversed range work: minValue 10 and maxValue 0 clamp to
    // 0..10.
    float lo = std::fmin(minValue_, maxValue_);
    float hi = std::fmax(minValue_, maxValue_);
    // Comparisons with NaN are false, so it would slip through the clamp below and never equal the
    // stored value in Set.
    if (std::isnan(v)) v = lo;
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // The comparison uses the clamped value, so asking for 15 while already at a maximum of 10
    // neither redraws nor notifies.
    if (value_ == nv) return;
    value_ = nv;
    UpdateVisuals();
    if (notify) onValueChanged_.Invoke(value_);
}

void Slider::set_minValue(float v) {
    if (minValue_ == v) return;
    minValue_ = v;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::set_maxValue(float v) {
    if (maxValue_ == v) return;
    maxValue_ = v;
    Set(value_, true);
    // Set returns early when the value still fits, yet the fraction has moved: value 5 goes from
    // 0.5 to 0.25 when the maximum rises from 10 to 20.
    UpdateVisuals();
}

void Slider::set_wholeNumbers(bool on) {
    if (wholeNumbers_ == on) return;
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (minValue_ == maxValue_) return 0.0f;
    // A reversed range works too: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25.
    float n = (value_ - minValue_) / (maxValue_ - minValue_);
    return n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
}

void Slider::set_normalizedValue(float v) {
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    // In a range of 10 to 20, 0.25 gives 12.5, which wholeNumbers then rounds to 13.
    set_value(minValue_ + (maxValue_ - minValue_) * v);
}

void Slider::set_direction(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::set_fillRect(RectTransform* r) {
    fillRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

void Slider::set_handleRect(RectTransform* r) {
    handleRect_ = Ref<RectTransform>(r);
    UpdateVisuals();
}

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    auto setAxis = [this](Vector2 v, float x) {
        (axis() == 0 ? v.x : v.y) = x;
        return v;
    };
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 amin = Vector2::zero();
        Vector2 amax = Vector2::one();
        // At a fraction of 0.25, LeftToRight fills 0 to 0.25 and RightToLeft fills 0.75 to 1; the
        // other axis keeps its full 0 to 1.
        if (reversed()) {
            amin = setAxis(amin, 1.0f - n);
        } else {
            amax = setAxis(amax, n);
        }
        fill->set_anchorMin(amin);
        fill->set_anchorMax(amax);
    }
    if (RectTransform* handle = handleRect_.get()) {
        float at = reversed() ? 1.0f - n : n;
        // Both anchors get the same coordinate along the slider, so the handle marks a point there
        // while spanning the track crosswise.
        Vector2 amin = setAxis(Vector2::zero(), at);
        Vector2 amax = setAxis(Vector2::one(), at);
        handle->set_anchorMin(amin);
        handle->set_anchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The handle moves inside its parent; without a handle the fill's parent is the track.
    RectTransform* track = nullptr;
    if (RectTransform* h = handleRect_.get()) track = dynamic_cast<RectTransform*>(h->parent());
    if (!track)
        if (RectTransform* f = fillRect_.get()) track = dynamic_cast<RectTransform*>(f->parent());
    if (!track) return;
    Rect r = track->rect();
    float extent = axis() == 0 ? r.width : r.height;
    // Guards the division below; the value stays as it was.
    if (extent <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    // The local point is not measured from the track's edge, so the rect's start is taken off:
    // with r.x -100 and width 200, local.x -50 gives 50 / 200 = 0.25.
    float along = axis() == 0 ? local.x - r.x : local.y - r.y;
    float n = along / extent;
    n = n < 0.0f ? 0.0f : (n > 1.0f ? 1.0f : n);
    set_normalizedValue(reversed() ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

void Slider::Awake() {
    Selectable::Awake();
    // A reference that is already set wins over the path from content.
    if (!fillRect_ && !fillPath_.empty())
        fillRect_ = Ref<RectTransform>(FindRelativeComponent<RectTransform>(gameObject(), fillPath_));
    if (!handleRect_ && !handlePath_.empty())
        handleRect_ = Ref<RectTransform>(FindRelativeComponent<RectTransform>(gameObject(), handlePath_));
    UpdateVisuals();
}

void Slider::LoadFields(const nlohmann::json& f) {
    Selectable::LoadFields(f);
    minValue_ = fields::Read<float>(f, "minValue", minValue_);
    maxValue_ = fields::Read<float>(f, "maxValue", maxValue_);
    wholeNumbers_ = fields::Read<bool>(f, "wholeNumbers", wholeNumbers_);
    // The limits and wholeNumbers must be read before this, because the clamp uses them. Assigning
    // directly means loading raises no event.
    value_ = ClampValue(fields::Read<float>(f, "value", value_));
    std::string d = fields::Read<std::string>(f, "direction", "");
    if (d == "LeftToRight") direction_ = Direction::LeftToRight;
    if (d == "RightToLeft") direction_ = Direction::RightToLeft;
    if (d == "BottomToTop") direction_ = Direction::BottomToTop;
    if (d == "TopToBottom") direction_ = Direction::TopToBottom;
    fillPath_ = fields::Read<std::string>(f, "fillRect", fillPath_);
    handlePath_ = fields::Read<std::string>(f, "handleRect", handlePath_);
    if (const nlohmann::json* calls = fields::Get(f, "onValueChanged"))
        onValueChanged_.LoadPersistentCalls(*calls, "Slider");
}

void Slider::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    map.Remap(fillRect_);
    map.Remap(handleRect_);
}

}  // namespace engine
