#pragma once
#include <SDL.h>

#include <cstddef>

namespace engine {

// Flat-coloured triangles filled row by row straight into a 32-bit surface: a pixel is covered
// when its sample point lies inside (left and top edges in, right and bottom out), so triangles
// that share an edge cover each pixel once. Opaque colours are stored, others blended over what is
// there (source over, as SDL's blend mode). Several times faster than SDL's software geometry,
// which works out an edge function per pixel of each triangle's box.
class SpanFill {
  public:
    // Where in a pixel the fill looks: pixel (x, y) is covered when (x + kSample, y + kSample) is
    // inside. SDL's software fill looks at the pixel's far corner, not its centre; looking where
    // it does keeps the picture the game always had (thin poles and rails show the same).
    static constexpr float kSample = 1.0f;
    // False when the surface is not one this fill can write (not 32 bits a pixel, or locked).
    static bool Supports(const SDL_Surface* surface);
    // The pixels `renderer` draws into now when this fill can write them itself: a software
    // renderer drawing to its screen (`headless`, or else `window`'s surface), not to a texture.
    // Null otherwise. Whatever the renderer has queued is drawn first, so the order holds.
    static SDL_Surface* ScreenOf(SDL_Renderer* renderer, SDL_Surface* headless, SDL_Window* window);
    // Fills `count` vertices (a multiple of three, one colour per triangle: the first vertex's)
    // as SDL's software renderer would in one call (a pair making a rectangle is cut to whole
    // pixels as SDL does)
    // into `surface`, with positions offset by (`originX`, `originY`) and clipped to `clip`
    // (in surface pixels). The surface must be one Supports accepts.
    static void Fill(SDL_Surface* surface, const SDL_Rect& clip, int originX, int originY,
                     const SDL_Vertex* vertices, size_t count);
};

}  // namespace engine
