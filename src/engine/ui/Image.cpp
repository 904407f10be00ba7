/*
 * Reads image settings from content and sizes the rectangle to its sprite. The size rests on
 * `pixelsPerUnit`, which weighs the sprite's pixel density against the canvas's. An override
 * sprite takes precedence in both calculations, while loading sets only the ordinary sprite.
 */
#include "engine/ui/Image.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// A sprite of 200 pixels per unit under a canvas reference of 100 gives 2, so `SetNativeSize`
// makes 64 pixels 32 units wide. A reference of zero or less yields 1 instead of dividing by it.
float Image::pixelsPerUnit() const {
    Sprite* s = overrideSprite();
    float spritePpu = s ? s->pixelsPerUnit() : 100.0f;
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    return reference > 0.0f ? spritePpu / reference : 1.0f;
}

void Image::SetNativeSize() {
    Sprite* s = overrideSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt || s->rect().width <= 0.0f || s->rect().height <= 0.0f) return;
    float ppu = pixelsPerUnit();
    // With the anchors together the parent adds nothing to the size, so `sizeDelta` becomes the
    // whole size.
    rt->set_anchorMax(rt->anchorMin());
    rt->set_sizeDelta({s->rect().width / ppu, s->rect().height / ppu});
}

void Image::LoadFields(const nlohmann::json& f) {
    Graphic::LoadFields(f);
    // A missing key keeps the current sprite; an explicit null clears it.
    if (const nlohmann::json* s = fields::Get(f, "sprite")) {
        if (s->is_string()) set_sprite(Sprite::Named(s->get<std::string>()));
        if (s->is_null()) set_sprite(nullptr);
    }
    // "type" names the component in a layout, so the image type has its own key.
    std::string type = fields::Read<std::string>(f, "imageType", "");
    // An absent or unknown name matches no line and leaves the type as it was.
    if (type == "Simple") type_ = Type::Simple;
    if (type == "Sliced") type_ = Type::Sliced;
    if (type == "Tiled") type_ = Type::Tiled;
    if (type == "Filled") type_ = Type::Filled;
    set_fillAmount(fields::Read<float>(f, "fillAmount", fillAmount_));
    std::string method = fields::Read<std::string>(f, "fillMethod", "");
    if (method == "Horizontal") fillMethod_ = FillMethod::Horizontal;
    if (method == "Vertical") fillMethod_ = FillMethod::Vertical;
    if (method == "Radial90") fillMethod_ = FillMethod::Radial90;
    if (method == "Radial180") fillMethod_ = FillMethod::Radial180;
    if (method == "Radial360") fillMethod_ = FillMethod::Radial360;
    fillOrigin_ = fields::Read<int>(f, "fillOrigin", fillOrigin_);
    fillClockwise_ = fields::Read<bool>(f, "fillClockwise", fillClockwise_);
    fillCenter_ = fields::Read<bool>(f, "fillCenter", fillCenter_);
    preserveAspect_ = fields::Read<bool>(f, "preserveAspect", preserveAspect_);
}

}  // namespace engine
