#pragma once
#include "engine/core/Color.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;
class Selectable;

// Something drawn on a canvas: a coloured rectangle the size of its rect transform (images, texts).
// Graphics draw in hierarchy order within their canvas, later ones on top. A graphic with
// `raycastTarget` set takes pointer events (see GraphicRaycaster).
class Graphic : public ScriptBehaviour {
  public:
    ~Graphic() override;

    Color color() const { return color_; }
    virtual void set_color(Color c) { color_ = c; }
    bool raycastTarget() const { return raycastTarget_; }
    void set_raycastTarget(bool on) {
        if (on != raycastTarget_) InterfaceChanges::Note();
        raycastTarget_ = on;
    }
    // The alpha the canvas renderer applies on top of the colour (a toggle's check mark uses it).
    float canvasAlpha() const { return canvasAlpha_; }
    void set_canvasAlpha(float a) { canvasAlpha_ = a < 0.0f ? 0.0f : (a > 1.0f ? 1.0f : a); }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas at or above this object; null outside a canvas.
    Canvas* canvas() const;
    // Place in the draw order of its canvas (0 is drawn first); -1 when it is not drawn (inactive,
    // disabled or outside a canvas).
    int depth() const;
    // Whether a pointer at the screen point may hit this graphic: components implementing
    // ICanvasRaycastFilter on it and its parents (canvas groups) can refuse.
    virtual bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const;
    // The alpha it is drawn with: colour alpha × canvas alpha × the alphas of the canvas groups above.
    float drawAlpha() const;
    // The tint the colour transition of the selectable that targets this graphic puts on it (the
    // disabled grey, the pressed shade); white when no selectable tints it.
    Color tint() const;
    // Called by a selectable when it takes this graphic as its target.
    void set_tintSource(Selectable* s);
    // Makes the rect transform the natural size of the content (images); nothing for plain graphics.
    virtual void SetNativeSize() {}

    // Fields from content: color, raycastTarget, enabled.
    void LoadFields(const nlohmann::json& fields) override;

  protected:
    Graphic() = default;
    Graphic(const Graphic& other);
    explicit Graphic(Color initial) : color_(initial) {}

  private:
    Color color_ = Color::white();
    bool raycastTarget_ = true;
    float canvasAlpha_ = 1.0f;
    Ref<Selectable> tintSource_;
};

}  // namespace engine
