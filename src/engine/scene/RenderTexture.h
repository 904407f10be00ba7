#pragma once
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

// An off-screen picture a camera draws into instead of the screen; a RawImage shows it. The
// engine only knows its size: the renderer keeps the pixels, so headless runs without a renderer
// still have the camera and the image.
class RenderTexture : public Object {
  public:
    // A size below 1 is taken as 1.
    RenderTexture(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_;
    int height_;
};

}  // namespace engine
