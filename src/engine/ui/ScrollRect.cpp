/*
 * Moves a content rectangle inside a view from drags, wheel steps and code, and lets it glide or
 * spring back. Bounds measures both rectangles in the view's space, and CalculateOffset turns them
 * into the correction that closes a gap at an edge; the drag, wheel and per-frame code share these
 * two. Dragging sets the position from where the drag began, while LateUpdate measures the
 * velocity that carries the content on after release. LateUpdate also compares the result with the
 * remembered state and raises the change event, so several moves within one frame give one report.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/core/RelativePath.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {
float Axis(const Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}
float& Axis(Vector2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// How far content pulled `over` past the edge of a view of `viewSize` actually moves.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Moves less the further it is pulled, and never reaches viewSize. With over = 100 and
    // viewSize = 200, the quotient is 0.275, so the result is (1 - 1 / 1.275) * 200, about 43.
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps omega finite when the elasticity is set to zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}
}  // namespace

ScrollRect::ScrollRect() {
    onValueChanged_.set_owner(this);
}

// Copies settings and references but not the velocity, drag or remembered state, so a copy starts
// at rest. The references still name the source's objects until RemapReferences runs.
ScrollRect::ScrollRect(const ScrollRect& other)
    : ScriptBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      contentPath_(other.contentPath_),
      viewportPath_(other.viewportPath_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_),
      onValueChanged_(other.onValueChanged_) {
    // The copied event has to belong to this object, not to the one it was copied from.
    onValueChanged_.set_owner(this);
}

void ScrollRect::set_content(RectTransform* c) {
    content_ = Ref<RectTransform>(c);
    // Takes the new content's place as the baseline, so the swap itself is not reported as a move
    // by LateUpdate.
    RememberState();
}

RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    // Null when there is no game object or its transform is not a rect transform; callers must
    // allow for that.
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void ScrollRect::Bounds(Rect& view, Rect& contentBounds) const {
    RectTransform* v = viewRect();
    RectTransform* c = content_.get();
    view = v ? v->rect() : Rect{};
    if (!v || !c) {
        contentBounds = {};
        return;
    }
    float xmin = INFINITY, ymin = INFINITY, xmax = -INFINITY, ymax = -INFINITY;
    // Going through world space takes in the content's own scale and rotation; the result is the
    // upright box around its corners.
    for (Vector3 w : c->GetWorldCorners()) {
        Vector3 l = v->InverseTransformPoint(w);
        xmin = std::min(xmin, l.x);
        ymin = std::min(ymin, l.y);
        xmax = std::max(xmax, l.x);
        ymax = std::max(ymax, l.y);
    }
    // Content smaller than the view counts as the view's size, grown around the content's pivot.
    Vector2 pivot = c->pivot();
    float w = xmax - xmin, h = ymax - ymin;
    if (w < view.width) {
        // Content 60 wide in a view 100 wide grows by 40: with pivot x = 0 all of it goes to the
        // right, with 0.5 it is 20 on each side. Small content therefore rests with its pivot side
        // against the view.
        float grow = view.width - w;
        xmin -= grow * pivot.x;
        xmax += grow * (1.0f - pivot.x);
    }
    if (h < view.height) {
        float grow = view.height - h;
        ymin -= grow * pivot.y;
        ymax += grow * (1.0f - pivot.y);
    }
    contentBounds = Rect::MinMaxRect(xmin, ymin, xmax, ymax);
}

// Returns what must be added to a move by `delta` so that the content covers the view again; zero
// on locked axes and when unrestricted.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Rect view, c;
    Bounds(view, c);
    Vector2 min = c.min() + delta, max = c.max() + delta;
    if (horizontal_) {
        // A negative minOffset is a gap on the left, a positive maxOffset one on the right. With
        // the view at 0..100 and content at 20..320, minOffset is -20 and the content must go back
        // by 20. Bounds never gives content smaller than the view, so both gaps cannot be open at
        // once. The 0.001 tolerance keeps rounding errors from waking the spring.
        float minOffset = view.xMin() - min.x, maxOffset = view.xMax() - max.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical_) {
        float minOffset = view.yMin() - min.y, maxOffset = view.yMax() - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!horizontal_) p.x = now.x;
    if (!vertical_) p.y = now.y;
    if (p.x != now.x || p.y != now.y) c->set_anchoredPosition(p);
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view, c;
    Bounds(view, c);
    // Nothing is hidden here, so the division below would be by zero; the answer is just one end
    // or the other.
    if (c.width <= view.width) return view.xMin() > c.xMin() ? 1.0f : 0.0f;
    // With the view at 0..100 and content at -50..250, 50 of the 200 hidden units lie to the left,
    // giving 0.25.
    return (view.xMin() - c.xMin()) / (c.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view, c;
    Bounds(view, c);
    if (c.height <= view.height) return view.yMin() > c.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - c.yMin()) / (c.height - view.height);
}

void ScrollRect::set_normalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect view, bounds;
    Bounds(view, bounds);
    float hidden = Axis(bounds.size(), axis) - Axis(view.size(), axis);
    // The inverse of the getters: for value 0.25, 200 hidden and a view starting at 0, the content
    // must start at -50. The value is not clamped, so one outside 0..1 places the content past an
    // edge.
    float wantedMin = Axis(view.min(), axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float next = Axis(p, axis) + wantedMin - Axis(bounds.min(), axis);
    if (std::fabs(Axis(p, axis) - next) > 0.01f) {
        Axis(p, axis) = next;
        // Written directly rather than through SetContentAnchoredPosition, so code can move an
        // axis that is locked for the player.
        c->set_anchoredPosition(p);
        // Otherwise a glide still under way would carry the content off the position just set.
        Axis(velocity_, axis) = 0.0f;
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing catches gliding content at once, before the pointer has moved far enough to be a
    // drag.
    velocity_ = Vector2::zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_) return;
    pointerStartLocal_ = Vector2::zero();
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.pressEventCamera(),
                                                             pointerStartLocal_);
    // Both starting points stay fixed for the whole drag. OnDrag works from them each time, so
    // rounding and edge corrections do not add up.
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content_)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This puts the content exactly at the edge; elastic movement then gives part of the pull
    // back. Pulled 100 past the left edge of a view 200 wide, offset.x is -100 and RubberDelta
    // about -43, so the content ends about 43 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        Rect view, bounds;
        Bounds(view, bounds);
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // The velocity is kept, as LateUpdate glides on from it.
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content_) return;
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.0f;  // the wheel away from the user brings the top of the content into view
    if (vertical_ && !horizontal_) {
        // With one free axis, the stronger wheel direction drives it, so a sideways wheel also
        // scrolls a vertical list.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may be pushed past the edge by the wheel; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped)
        position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while the game's time scale is zero.
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::zero());
    // During a drag the pointer alone decides the position, so the spring and glide wait for
    // release.
    if (!dragging_ && dt > 0.0f && (offset.sqrMagnitude() > 0.0f || velocity_.sqrMagnitude() > 0.0f)) {
        Vector2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType_ == MovementType::Elastic && Axis(offset, a) != 0.0f) {
                float speed = Axis(velocity_, a);
                // The target is the present position plus the correction, which is the point where
                // the content meets the edge.
                Axis(position, a) = SmoothDamp(Axis(position, a), Axis(position, a) + Axis(offset, a), speed,
                                               elasticity_, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Axis(velocity_, a) = speed;
            } else if (inertia_) {
                float& v = Axis(velocity_, a);
                // The rate is the share of speed left after one second: at 0.135, a speed of 200
                // falls to 27. Raising it to dt makes the slowdown independent of frame rate.
                v *= std::pow(decelerationRate_, dt);
                // The decay alone would never reach zero, so speeds below one unit per second are
                // cut off.
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Axis(position, a) += v * dt;
            } else {
                Axis(velocity_, a) = 0.0f;
            }
        }
        if (movementType_ == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia_ && dt > 0.0f) {
        // Needs prevPosition_ from the last frame, so it must come before RememberState below.
        Vector2 moved = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends towards the measured speed to smooth out jitter: a 0.02 s frame takes in 20% of
        // it, one of 0.1 s or longer all of it.
        float t = std::min(1.0f, dt * 10.0f);
        velocity_ = velocity_ + (moved - velocity_) * t;
    }
    Rect view, bounds;
    Bounds(view, bounds);
    if (!(view == prevView_) || !(bounds == prevContent_) || !(c->anchoredPosition() == prevPosition_)) {
        // Done before the event, so that a listener that moves the content causes a fresh report
        // next frame instead of having its move swallowed.
        RememberState();
        onValueChanged_.Invoke(normalizedPosition());
    }
}

void ScrollRect::RememberState() {
    if (RectTransform* c = content_.get()) prevPosition_ = c->anchoredPosition();
    Bounds(prevView_, prevContent_);
}

void ScrollRect::Awake() {
    // A reference that is already set wins over the loaded path.
    if (!content_ && !contentPath_.empty())
        content_ = Ref<RectTransform>(FindRelativeComponent<RectTransform>(gameObject(), contentPath_));
    if (!viewport_ && !viewportPath_.empty())
        viewport_ = Ref<RectTransform>(FindRelativeComponent<RectTransform>(gameObject(), viewportPath_));
    // The layout found at the start is the baseline, not a change to report.
    RememberState();
}

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume on enabling; OnDrag ignores the pointer until a new
    // OnBeginDrag.
    dragging_ = false;
    velocity_ = Vector2::zero();
}

void ScrollRect::LoadFields(const nlohmann::json& f) {
    contentPath_ = fields::Read<std::string>(f, "content", contentPath_);
    viewportPath_ = fields::Read<std::string>(f, "viewport", viewportPath_);
    horizontal_ = fields::Read<bool>(f, "horizontal", horizontal_);
    vertical_ = fields::Read<bool>(f, "vertical", vertical_);
    // A missing or unknown name matches none of the cases and leaves the movement type as it was.
    std::string m = fields::Read<std::string>(f, "movementType", "");
    if (m == "Unrestricted") movementType_ = MovementType::Unrestricted;
    if (m == "Elastic") movementType_ = MovementType::Elastic;
    if (m == "Clamped") movementType_ = MovementType::Clamped;
    elasticity_ = fields::Read<float>(f, "elasticity", elasticity_);
    inertia_ = fields::Read<bool>(f, "inertia", inertia_);
    decelerationRate_ = fields::Read<float>(f, "decelerationRate", decelerationRate_);
    scrollSensitivity_ = fields::Read<float>(f, "scrollSensitivity", scrollSensitivity_);
    if (const nlohmann::json* calls = fields::Get(f, "onValueChanged"))
        onValueChanged_.LoadPersistentCalls(*calls, "ScrollRect");
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

// Points a clone at its own content and viewport where these were cloned along with it.
void ScrollRect::RemapReferences(const CloneMap& map) {
    map.Remap(content_);
    map.Remap(viewport_);
}

}  // namespace engine
