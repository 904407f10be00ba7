#pragma once

namespace engine {

// The size of the game's window in pixels, set by the platform backend. Until a backend sets it the
// screen is a portrait phone-sized 540x960, which is also what headless runs and tests see.
class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr float kDefaultDpi = 96.0f;

    static int width() { return width_; }
    static int height() { return height_; }
    // Pixel density, for converting pointer distances to physical lengths.
    static float dpi() { return dpi_; }

    // --- engine side ---
    // Sizes below one pixel are taken as one pixel, so aspect ratios stay finite.
    static void SetSize(int width, int height);
    static void set_dpi(float dpi);
    static void ResetToDefaults();

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline float dpi_ = kDefaultDpi;
};

}  // namespace engine
