#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/BoundEvent.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A view onto a larger `content` that the player drags (or scrolls with the wheel) inside
// `viewport` (the scroll rect's own rectangle when none is set). Clamped keeps the content covering
// the view; Elastic lets it be pulled past the edges and springs it back; Unrestricted does
// neither. With inertia the content glides on after a drag. `onValueChanged` reports the
// normalised position (0 at the left/bottom end, 1 at the right/top) whenever the content moves.
class ScrollRect : public ScriptBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };
    class ScrollRectEvent : public BoundEvent<Vector2> {};

    ScrollRect();
    ScrollRect(const ScrollRect& other);

    RectTransform* content() const { return content_.get(); }
    void set_content(RectTransform* c);
    RectTransform* viewport() const { return viewport_.get(); }
    void set_viewport(RectTransform* v) { viewport_ = Ref<RectTransform>(v); }
    bool horizontal() const { return horizontal_; }
    void set_horizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void set_vertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void set_movementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void set_elasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void set_inertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void set_decelerationRate(float r) { decelerationRate_ = r; }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void set_scrollSensitivity(float s) { scrollSensitivity_ = s; }
    Vector2 velocity() const { return velocity_; }
    void set_velocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = Vector2::zero(); }
    bool isDragging() const { return dragging_; }
    ScrollRectEvent& onValueChanged() { return onValueChanged_; }

    Vector2 normalizedPosition() const {
        return {horizontalNormalizedPosition(), verticalNormalizedPosition()};
    }
    void set_normalizedPosition(Vector2 v);
    float horizontalNormalizedPosition() const;
    void set_horizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    float verticalNormalizedPosition() const;
    void set_verticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void Awake() override;
    void OnDisable() override;
    // Springs back, glides and reports moves once per frame.
    void LateUpdate() override;
    // Fields from content: content and viewport (object paths), horizontal, vertical, movementType,
    // elasticity, inertia, decelerationRate, scrollSensitivity, onValueChanged.
    void LoadFields(const nlohmann::json& fields) override;
    void RemapReferences(const CloneMap& map) override;

  private:
    RectTransform* viewRect() const;
    // The content's and the view's rectangles in the view's space.
    void Bounds(Rect& view, Rect& content) const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 p);
    void SetNormalizedPosition(float value, int axis);
    void RememberState();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    std::string contentPath_;
    std::string viewportPath_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    ScrollRectEvent onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocal_;
    Vector2 contentStartPosition_;
    Vector2 prevPosition_;
    Rect prevView_;
    Rect prevContent_;
};

}  // namespace engine
