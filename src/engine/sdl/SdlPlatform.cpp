/*
 * Ties SDL's window, renderer and event queue to the engine, either in a real window or on an
 * off-screen surface with no window at all. Each factory builds one scene renderer and one UI
 * renderer on the same SDL_Renderer, and RenderFrame draws through them in that order. The pixel
 * size in width_ and height_ is shared state: drawing, input mapping and pixel reads work from it,
 * and Screen is told whenever it is set. A null window_ marks the headless form, where pumping
 * events and presenting do nothing.
 */
#include "engine/sdl/SdlPlatform.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/PngWriter.h"
#include "engine/input/Input.h"
#include "engine/localization/Locale.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/scene/Screen.h"

namespace engine {

namespace {
// Keys without a mapping give KeyCode::None, which PumpEvents drops.
KeyCode ToKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            break;
    }
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    // SDL's letter codes are consecutive, so the offset from the first carries over: SDLK_c is 2
    // past SDLK_a and becomes KeyCode::A + 2. This relies on KeyCode keeping its letters in a row
    // too, as the digits above do.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    return KeyCode::None;
}

// SDL numbers the middle button before the right one, while the engine side takes right as 1 and
// middle as 2. Other buttons give -1, and the caller ignores them.
int ToButton(Uint8 b) {
    switch (b) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

SdlPlatform::~SdlPlatform() {
    // The order matters: the UI was handed a pointer to the scene renderer, so it goes first. Both
    // were built on renderer_, so they go before it, and the renderer goes before the surface or
    // window it draws into.
    ui_.reset();
    scene_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlPlatform> SdlPlatform::CreateWindowed(int width, int height, std::string& error) {
    // SDL reads this hint while video starts, so it has to be set before the init below.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // When drawing falls back to the software renderer, X11 shows its pixels directly; left to
    // itself SDL would hand every frame to an OpenGL texture first, which costs more than the
    // drawing on machines without a GPU. A user's SDL_FRAMEBUFFER_ACCELERATION still wins.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && SDL_strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->window_ = SDL_CreateWindow("Quorvane Zoo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) {
        error = SDL_GetError();
        return nullptr;
    }
    // The software renderer is tried only when no accelerated one can be made. If both fail, the
    // error text is copied out before p goes and its destructor closes the window.
    p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!p->renderer_) p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!p->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(p->renderer_, SDL_BLENDMODE_BLEND);
    p->scene_ = std::make_unique<SceneRenderer>(p->renderer_);
    p->scene_->set_screenSurface(nullptr, p->window_);
    p->ui_ = std::make_unique<UiRenderer>(p->renderer_);
    p->ui_->set_screenSurface(nullptr, p->window_);
    // The UI finds the pictures of render textures through the scene renderer, so the scene must
    // exist by now and outlive the UI.
    p->ui_->SetRenderTextures(p->scene_.get());
    p->UpdateSize();
    return p;
}

// Needs no video subsystem: a software renderer draws straight into a surface in memory. The size
// is fixed here, since no window events will change it.
std::unique_ptr<SdlPlatform> SdlPlatform::CreateHeadless(int width, int height, std::string& error) {
    std::unique_ptr<SdlPlatform> p(new SdlPlatform());
    p->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!p->surface_) {
        error = SDL_GetError();
        return nullptr;
    }
    p->renderer_ = SDL_CreateSoftwareRenderer(p->surface_);
    if (!p->renderer_) {
        error = SDL_GetError();
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(p->renderer_, SDL_BLENDMODE_BLEND);
    p->scene_ = std::make_unique<SceneRenderer>(p->renderer_);
    p->scene_->set_screenSurface(p->surface_, nullptr);
    p->ui_ = std::make_unique<UiRenderer>(p->renderer_);
    p->ui_->set_screenSurface(p->surface_, nullptr);
    p->ui_->SetRenderTextures(p->scene_.get());
    p->width_ = width;
    p->height_ = height;
    Screen::SetSize(width, height);
    return p;
}

// Asks the renderer, not the window, because on a high DPI display the output has more pixels than
// the window has points.
void SdlPlatform::UpdateSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    width_ = w;
    height_ = h;
    Screen::SetSize(w, h);
}

void SdlPlatform::PumpEvents() {
    if (!window_) return;
    SDL_Event e;
    // Mouse coordinates come in window points; the renderer may have more pixels (high DPI).
    int winW = 1, winH = 1;
    SDL_GetWindowSize(window_, &winW, &winH);
    float sx = static_cast<float>(width_) / static_cast<float>(winW > 0 ? winW : 1);
    float sy = static_cast<float>(height_) / static_cast<float>(winH > 0 ? winH : 1);
    // Also turns y round, since SDL counts down from the top and the engine up from the bottom.
    // With a window 600 points high and 1200 pixels of output, sy is 2, so y = 100 becomes 1200 -
    // 200 = 1000.
    auto toScreen = [&](int x, int y) {
        return Vector2{static_cast<float>(x) * sx, static_cast<float>(height_) - static_cast<float>(y) * sy};
    };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Application::NotifyFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Application::NotifyFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        Application::NotifyPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        // SDL also sends RESTORED when a maximized window goes back to normal, so
                        // the pause ends only if a minimize began it.
                        if (minimized_) Application::NotifyPause(false);
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEMOTION:
                // SDL makes mouse events out of touches as well; they are skipped because the
                // finger events below already queue the same touch.
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    Input::QueueMouseMove(toScreen(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                if (int b = ToButton(e.button.button); b >= 0) {
                    // The position goes in ahead of the button, so the click is queued after the
                    // place where it happened.
                    Input::QueueMouseMove(toScreen(e.button.x, e.button.y));
                    Input::QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
                }
                break;
            case SDL_MOUSEWHEEL:
                Input::QueueScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                   : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
                // Finger positions are fractions of the window from its top left, so they scale by
                // the pixel size directly: y = 0.25 at a height of 800 gives 600 from the bottom.
                Vector2 pos{e.tfinger.x * static_cast<float>(width_),
                            (1.0f - e.tfinger.y) * static_cast<float>(height_)};
                Input::QueueTouch(static_cast<int>(e.tfinger.fingerId), phase, pos);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // A held key counts as one press: the system's auto-repeat is dropped.
                if (e.key.repeat) break;
                if (KeyCode k = ToKey(e.key.keysym.sym); k != KeyCode::None)
                    Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            default:
                break;
        }
    }
}

// The scene goes first so that the UI lands on top of it. The locale is set before either, because
// world labels are drawn with the UI's own text rasterizer.
void SdlPlatform::RenderFrame() {
    // Texts take the faces of the language being shown.
    if (const Locale* l = LocalizationSettings::SelectedLocale()) ui_->SetLocale(l->Code());
    scene_->Render(width_, height_, ui_->text());
    ui_->Render(width_, height_);
}

void SdlPlatform::Present() {
    if (window_) SDL_RenderPresent(renderer_);
}

// Rows are packed without padding, four bytes a pixel in R, G, B, A order, top row first. False
// means that SDL could not read the pixels.
bool SdlPlatform::ReadPixels(std::vector<uint8_t>& rgba) {
    rgba.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4) == 0;
}

bool SdlPlatform::SaveScreenshot(const std::string& file) {
    std::vector<uint8_t> rgba;
    if (!ReadPixels(rgba)) return false;
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;  // the frame is opaque
    return PngWriter::Write(file, width_, height_, rgba);
}

}  // namespace engine
