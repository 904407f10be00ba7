/*
 * Sets the texture's size, raising each side separately: 0 by 256 becomes 1 by 256.
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>

namespace engine {

RenderTexture::RenderTexture(int width, int height)
    : Object("RenderTexture"), width_(std::max(1, width)), height_(std::max(1, height)) {}

}  // namespace engine
