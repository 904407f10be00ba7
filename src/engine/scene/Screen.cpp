/*
 * Keeps the window's size and density in static fields, replacing unusable values as they are set.
 */
#include "engine/scene/Screen.h"

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
}

void Screen::set_dpi(float dpi) {
    // NaN fails this comparison too and gives the default.
    dpi_ = dpi > 0.0f ? dpi : kDefaultDpi;
}

void Screen::ResetToDefaults() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    dpi_ = kDefaultDpi;
}

}  // namespace engine
