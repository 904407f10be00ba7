#pragma once
#include <array>

#include "engine/core/Rect.h"
#include "engine/core/Vector2.h"
#include "engine/scene/Transform.h"

namespace engine {

// A transform laid out as a rectangle inside its parent's rectangle (the UI's transform).
//
// The anchors are fractions of the parent's rectangle; `sizeDelta` is how much larger than the
// span between the anchors this rectangle is, and `anchoredPosition` places the pivot relative to
// the point between the anchors that the pivot picks. The local position's x and y follow from these
// and the parent's rectangle: when the parent's rectangle changes, the anchored position is kept and
// the object moves with its anchors. Moving the object through its local or world position changes
// the anchored position instead. A parent that is not a rect transform counts as an empty rectangle
// at its origin.
class RectTransform : public Transform {
  public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal, Vertical };

    RectTransform() { MarkInterface(); }
    RectTransform(const RectTransform& other);
    ~RectTransform() override;

    Vector2 anchorMin() const { return anchorMin_; }
    void set_anchorMin(Vector2 v);
    Vector2 anchorMax() const { return anchorMax_; }
    void set_anchorMax(Vector2 v);
    Vector2 pivot() const { return pivot_; }
    void set_pivot(Vector2 v);
    Vector2 anchoredPosition() const;
    void set_anchoredPosition(Vector2 v);
    Vector3 anchoredPosition3D() const;
    void set_anchoredPosition3D(Vector3 v);
    Vector2 sizeDelta() const { return sizeDelta_; }
    void set_sizeDelta(Vector2 v);
    // Lower-left and upper-right corners relative to the anchors.
    Vector2 offsetMin() const;
    void set_offsetMin(Vector2 v);
    Vector2 offsetMax() const;
    void set_offsetMax(Vector2 v);

    // The rectangle in local space: its origin is the pivot.
    Rect rect() const;
    // Corners in local and world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors this rectangle to one edge of the parent, `inset` away from it and `size` long.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Fields from content: anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax.
    void LoadFields(const nlohmann::json& fields) override;

  protected:
    void OnBeforeTransformParentChanged() override;
    void OnTransformParentChanged() override;

  private:
    Rect parentRect() const;
    // Takes a move of the local position made from outside into the anchored position.
    void Sync() const;
    void SyncChildren() const;
    // Writes the local position from the anchored position under the current parent.
    void Place();
    void PlaceChildren();
    template <class F>
    void ChangeShape(F&& change);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_{};
    mutable Vector3 placed_{};  // the local position as last written or read here
};

}  // namespace engine
