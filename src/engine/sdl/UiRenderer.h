#pragma once
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/CameraProjection.h"
#include "engine/sdl/TextRasterizer.h"

namespace engine {

class Camera;
class Canvas;
class Component;
class Graphic;
class RectTransform;
class SceneRenderer;
class Transform;
struct SpritePicture;

// Draws the interface after the zoo: canvases in sorting order, graphics in hierarchy order
// within each, images as flat colour (filled images cut by their fill amount) or as the flat-shape
// picture of their sprite, texts through the font chain.
class UiRenderer {
  public:
    explicit UiRenderer(SDL_Renderer* renderer);
    // Where raw images showing a render texture find its picture; without it they draw flat.
    void SetRenderTextures(const SceneRenderer* scene) { renderTextures_ = scene; }
    // Where SDL's software renderer draws the screen (as SceneRenderer::set_screenSurface): flat
    // fills are filled there directly.
    void set_screenSurface(SDL_Surface* surface, SDL_Window* window) {
        surface_ = surface;
        window_ = window;
    }
    void Render(int width, int height);
    // Picks the fonts for a locale ("ja", "zh-CN", ...).
    void SetLocale(const std::string& code);
    size_t lastGraphicCount() const { return lastGraphics_; }
    TextRasterizer* text() { return text_.get(); }

  private:
    // What a component is, for the kinds the interface draws.
    enum Kind : uint8_t {
        kGraphic = 1,
        kCanvas = 2,
        kMask = 4,
        kText = 8,
        kImage = 16,
        kRawImage = 32,
        kGroup = 64,  // a canvas group
    };
    // Casts found once for each class and kept by its type: most of the tree is nodes with no
    // graphic, and a failed cast compares type names.
    uint8_t KindOf(const Component& c);
    void DrawTree(Transform* t, bool isRoot);
    void DrawGraphic(const Graphic& g, uint8_t kind);
    // The rectangle's bounds on the target, in its pixels (origin top left).
    SDL_Rect ScreenRect(const RectTransform& rt) const;
    void FillPolygon(const Vector2* pts, size_t count, SDL_Color c);
    // A sprite's flat-shape picture over the quad, each part tinted by `tint`.
    void DrawPicture(const SpritePicture& picture, const Vector2* quad, Color tint, float alpha);
    // The quad bottom-left, top-left, top-right, bottom-right with the texture's part `uv` on it.
    void DrawTextured(const Vector2* quad, SDL_Texture* texture, float u0, float v0, float u1, float v1,
                      SDL_Color c);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    const SceneRenderer* renderTextures_ = nullptr;
    std::unique_ptr<TextRasterizer> text_;
    std::string locale_;
    int width_ = 0;
    int height_ = 0;
    size_t lastGraphics_ = 0;
    // Kept from frame to frame: drawing allocates nothing once warm.
    std::vector<SDL_Vertex> verts_;
    std::vector<Canvas*> all_;
    // Canvases to draw with their sorting order, found once a frame: finding it walks up the
    // hierarchy with a cast at every step.
    struct ToDraw {
        int order;
        Canvas* canvas;
        const Canvas* root;  // the topmost enabled canvas above it, or itself
        int groups;          // canvas groups on the objects above it
    };
    std::vector<ToDraw> canvases_;
    // One walk up from a canvas's object: its root canvas (null when no enabled canvas lies
    // above) and the canvas groups on the way.
    const Canvas* Above(const Canvas& c, int& groups);
    // The camera the canvas being drawn is seen through (null on an overlay), and its sums.
    const Camera* drawCamera_ = nullptr;
    CameraProjection projection_;
    Vector3 ToScreen(Vector3 world) const { return drawCamera_ ? projection_.ToWholeScreen(world) : world; }
    // Canvas groups on the objects from the canvas being drawn up to the root of its hierarchy
    // and down to the object being drawn: without any a graphic's group alpha is 1.
    int groupsOnPath_ = 0;
    std::vector<Vector2> pie_;
    struct KnownKind {
        const std::type_info* type = nullptr;
        uint8_t kind = 0;
    };
    std::array<KnownKind, 256> kinds_{};
    size_t kindCount_ = 0;
};

}  // namespace engine
