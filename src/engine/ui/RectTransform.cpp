/*
 * Keeps two descriptions of a rectangle's place in step: the anchored one and the local position
 * held by `Transform`. `Place` writes the local position from the anchors, and `Sync` reads it
 * back when something else has moved the object; `placed_` remembers the position at which both
 * last agreed. Shape changes go through `ChangeShape`, which syncs the subtree, applies the change
 * and places the subtree again.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

// The anchored position is read through its accessor, which first syncs `other`, so a direct move
// of the original is carried over and `placed_` matches it.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      anchorMin_(other.anchorMin_),
      anchorMax_(other.anchorMax_),
      pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_),
      anchoredPosition_(other.anchoredPosition()),
      placed_(other.localPosition()) {
    MarkInterface();
}

RectTransform::~RectTransform() = default;

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return {};
}

Rect RectTransform::rect() const {
    Rect pr = parentRect();
    // With a parent 200 wide, anchors 0 and 1 and a `sizeDelta` of -20, the width is 180; a pivot
    // of 0.5 then puts the left edge at -90.
    Vector2 size = Mul(pr.size(), anchorMax_ - anchorMin_) + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::Sync() const {
    Vector3 lp = localPosition();
    // Depth plays no part in the anchored position, so a change of z alone needs no work.
    if (lp.x == placed_.x && lp.y == placed_.y) return;
    Rect pr = parentRect();
    // With both anchors at 1 and a parent spanning -100 to 100, the reference is 100, so a local x
    // of 90 reads as -10.
    Vector2 ref = pr.min() + Mul(pr.size(), LerpV(anchorMin_, anchorMax_, pivot_));
    anchoredPosition_ = {lp.x - ref.x, lp.y - ref.y};
    placed_ = lp;
}

void RectTransform::Place() {
    Rect pr = parentRect();
    Vector2 ref = pr.min() + Mul(pr.size(), LerpV(anchorMin_, anchorMax_, pivot_));
    Vector3 lp = localPosition();
    lp.x = ref.x + anchoredPosition_.x;
    lp.y = ref.y + anchoredPosition_.y;
    set_localPosition(lp);
    placed_ = lp;
}

// The descent stops at a child that is not a `RectTransform`: `parentRect` looks only at the
// direct parent, so nothing below such a child depends on this shape.
void RectTransform::SyncChildren() const {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) {
            c->Sync();
            c->SyncChildren();
        }
    }
}

void RectTransform::PlaceChildren() {
    for (int i = 0; i < childCount(); ++i) {
        if (auto* c = dynamic_cast<RectTransform*>(GetChild(i))) {
            c->Place();
            c->PlaceChildren();
        }
    }
}

// The callback should edit fields only, as placing follows it. Without the first pass, `Place`
// would overwrite a child's direct move with its stale anchored position.
template <class F>
void RectTransform::ChangeShape(F&& change) {
    // Everything below is brought up to date under the old shape before it changes.
    Sync();
    SyncChildren();
    InterfaceChanges::Note();
    change();
    Place();
    PlaceChildren();
}

// Runs while the old parent still applies, so offsets are measured against it;
// `OnTransformParentChanged` then applies the same offsets to the new one.
void RectTransform::OnBeforeTransformParentChanged() {
    Sync();
    SyncChildren();
}

void RectTransform::OnTransformParentChanged() {
    Place();
    PlaceChildren();
}

void RectTransform::set_anchorMin(Vector2 v) {
    ChangeShape([&] { anchorMin_ = v; });
}

void RectTransform::set_anchorMax(Vector2 v) {
    ChangeShape([&] { anchorMax_ = v; });
}

void RectTransform::set_pivot(Vector2 v) {
    ChangeShape([&] { pivot_ = v; });
}

void RectTransform::set_sizeDelta(Vector2 v) {
    ChangeShape([&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::set_anchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    // The size stays the same, and children are positioned relative to this object, so they need
    // no placing.
    Place();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vector3 v) {
    Vector3 lp = localPosition();
    lp.z = v.z;
    // `Place` reads the local position again and replaces only x and y, so the z stored here
    // survives.
    set_localPosition(lp);
    placed_.z = v.z;
    set_anchoredPosition({v.x, v.y});
}

// An anchored x of 10, `sizeDelta` 100 and pivot 0.5 give -40 here and 60 for `offsetMax`.
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

void RectTransform::set_offsetMin(Vector2 v) {
    Vector2 offset = v - offsetMin();
    // Moves one corner and holds the other: going from -40 to -20 in that example cuts `sizeDelta`
    // to 80 and shifts the anchored x to 20, which leaves `offsetMax` at 60.
    ChangeShape([&] {
        sizeDelta_ -= offset;
        anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
    });
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

void RectTransform::set_offsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    ChangeShape([&] {
        sizeDelta_ += offset;
        anchoredPosition_ += Mul(offset, pivot_);
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    // Clockwise from the bottom left; `GetWorldCorners` keeps this order.
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> c = GetLocalCorners();
    for (Vector3& v : c)
        v = TransformPoint(v);
    return c;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    Rect pr = parentRect();
    float parentSize = i == 0 ? pr.width : pr.height;
    ChangeShape([&] {
        // Solves the formula in `rect` for `sizeDelta`: size 150 in a parent of 200 with an anchor
        // span of 0.5 needs 50.
        float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
        (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * span;
    });
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    ChangeShape([&] {
        float& amin = vertical ? anchorMin_.y : anchorMin_.x;
        float& amax = vertical ? anchorMax_.y : anchorMax_.x;
        float& sd = vertical ? sizeDelta_.y : sizeDelta_.x;
        float& ap = vertical ? anchoredPosition_.y : anchoredPosition_.x;
        float pv = vertical ? pivot_.y : pivot_.x;
        amin = anchor;
        amax = anchor;
        sd = size;
        // An inset of 10 from the right with size 100 and pivot 0.5 gives -60, so the right edge
        // lies 10 inside the parent's.
        ap = end ? -inset - size * (1.0f - pv) : inset + size * pv;
    });
}

void RectTransform::LoadFields(const nlohmann::json& f) {
    ChangeShape([&] {
        anchorMin_ = fields::ReadVector2(f, "anchorMin", anchorMin_);
        anchorMax_ = fields::ReadVector2(f, "anchorMax", anchorMax_);
        pivot_ = fields::ReadVector2(f, "pivot", pivot_);
        sizeDelta_ = fields::ReadVector2(f, "sizeDelta", sizeDelta_);
        anchoredPosition_ = fields::ReadVector2(f, "anchoredPosition", anchoredPosition_);
    });
    // Applied last, so offsets override the size and position read above; each setter holds the
    // opposite corner, so both can be given.
    if (fields::Get(f, "offsetMin")) set_offsetMin(fields::ReadVector2(f, "offsetMin", offsetMin()));
    if (fields::Get(f, "offsetMax")) set_offsetMax(fields::ReadVector2(f, "offsetMax", offsetMax()));
}

}  // namespace engine
