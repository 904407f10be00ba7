#pragma once
#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A texture drawn over the rect transform as it is (a camera's picture, a loaded picture).
class RawImage : public Graphic {
  public:
    RawImage() = default;
    RawImage(const RawImage& other) = default;

    // Any picture-like asset: a Sprite loaded by path, or what the renderer draws into.
    Object* texture() const { return texture_.get(); }
    void set_texture(Object* t) { texture_ = Ref<Object>(t); }
    // The part of the texture shown, in 0..1 texture coordinates.
    Rect uvRect() const { return uvRect_; }
    void set_uvRect(Rect r) { uvRect_ = r; }

    // Sizes the rect transform to the shown part of a sprite texture; nothing for other textures.
    void SetNativeSize() override;

    // Fields from content: the Graphic's, texture (resource path of a sprite), uvRect [x, y, w, h].
    void LoadFields(const nlohmann::json& fields) override;

  private:
    Ref<Object> texture_;
    Rect uvRect_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
