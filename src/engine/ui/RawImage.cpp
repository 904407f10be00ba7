/*
 * Loads a texture and its visible part from content, and sizes the rectangle to that part.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/JsonFields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace engine {

void RawImage::SetNativeSize() {
    auto* s = dynamic_cast<Sprite*>(texture());
    RectTransform* rt = rectTransform();
    if (!s || !rt || s->rect().width <= 0.0f || s->rect().height <= 0.0f) return;
    rt->set_anchorMax(rt->anchorMin());
    // Showing half the width of a 200 pixel sprite gives 100 units; unlike `Image`, no pixel
    // density is applied.
    rt->set_sizeDelta({s->rect().width * uvRect_.width, s->rect().height * uvRect_.height});
}

void RawImage::LoadFields(const nlohmann::json& f) {
    Graphic::LoadFields(f);
    if (const nlohmann::json* t = fields::Get(f, "texture"); t && t->is_string())
        set_texture(Sprite::Named(t->get<std::string>()));
    if (const nlohmann::json* uv = fields::Get(f, "uvRect"); uv && uv->is_array() && uv->size() == 4) {
        // One entry that is not a number rejects the whole array, so `uvRect_` is never half
        // updated.
        bool numbers = true;
        for (auto& e : *uv)
            numbers = numbers && e.is_number();
        if (numbers)
            uvRect_ = {(*uv)[0].get<float>(), (*uv)[1].get<float>(), (*uv)[2].get<float>(),
                       (*uv)[3].get<float>()};
    }
}

}  // namespace engine
