#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/UiRenderer.h"

namespace engine {

// The desktop platform: a window (or an off-screen surface when headless) with SDL's renderer,
// its events turned into the engine's input, focus, pause and quit.
class SdlPlatform {
  public:
    ~SdlPlatform();

    // A resizable, high-DPI aware window; null (with `error`) when there is no display.
    static std::unique_ptr<SdlPlatform> CreateWindowed(int width, int height, std::string& error);
    // Off-screen drawing with the software renderer: the same picture, no display needed.
    static std::unique_ptr<SdlPlatform> CreateHeadless(int width, int height, std::string& error);

    // Platform events -> engine input and application events; hooked into the frame's input phase.
    void PumpEvents();
    // Draws the zoo and the interface into the back buffer.
    void RenderFrame();
    // Shows the back buffer in the window.
    void Present();
    // The back buffer as PNG; call after RenderFrame and before Present.
    bool SaveScreenshot(const std::string& file);
    // The back buffer as RGBA rows from the top, `width` × `height` × 4 bytes in `rgba`.
    bool ReadPixels(std::vector<uint8_t>& rgba);
    bool windowed() const { return window_ != nullptr; }
    int width() const { return width_; }
    int height() const { return height_; }
    SceneRenderer& sceneRenderer() { return *scene_; }
    UiRenderer& uiRenderer() { return *ui_; }

  private:
    SdlPlatform() = default;
    void UpdateSize();

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless target
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    int width_ = 0;
    int height_ = 0;
    bool minimized_ = false;
};

}  // namespace engine
