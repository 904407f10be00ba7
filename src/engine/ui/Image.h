#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite (or a flat colour without one) drawn over the rect transform. A Filled image shows only
// `fillAmount` of itself, cut according to `fillMethod` and `fillOrigin`.
class Image : public Graphic {
  public:
    unsigned framePasses() const override { return 0; }
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 and Radial360
    // 0 bottom, 1 right, 2 top, 3 left; Radial180 0 bottom, 1 left, 2 top, 3 right.

    Image() = default;
    Image(const Image& other) = default;

    Sprite* sprite() const { return sprite_.get(); }
    void set_sprite(Sprite* s) { sprite_ = Ref<Sprite>(s); }
    // Shown in place of `sprite` while set.
    Sprite* overrideSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }
    void set_overrideSprite(Sprite* s) { overrideSprite_ = Ref<Sprite>(s); }
    Type type() const { return type_; }
    void set_type(Type t) { type_ = t; }
    float fillAmount() const { return fillAmount_; }
    void set_fillAmount(float f) { fillAmount_ = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f); }
    FillMethod fillMethod() const { return fillMethod_; }
    void set_fillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void set_fillOrigin(int o) { fillOrigin_ = o; }
    bool fillClockwise() const { return fillClockwise_; }
    void set_fillClockwise(bool on) { fillClockwise_ = on; }
    bool fillCenter() const { return fillCenter_; }
    void set_fillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void set_preserveAspect(bool on) { preserveAspect_ = on; }
    // Sprite pixels per canvas unit.
    float pixelsPerUnit() const;

    // Sizes the rect transform to the sprite's pixels (anchors drawn together at anchorMin). Nothing
    // happens for an image without a sprite or with a sprite of no size.
    void SetNativeSize() override;

    // Fields from content: the Graphic's, sprite (resource path), imageType, fillAmount, fillMethod,
    // fillOrigin, fillClockwise, fillCenter, preserveAspect.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    Ref<Sprite> sprite_;
    Ref<Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    float fillAmount_ = 1.0f;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
};

}  // namespace engine
