#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/FixedTextCache.h"
#include "engine/ui/FontChain.h"

namespace engine {
class Text;
enum class TextAnchor;
}  // namespace engine

namespace engine {

// Lays out and draws text with a chain of fonts: each character takes the first face that has a
// glyph for it, so one line can mix Latin, Cyrillic and CJK. Results are cached as textures.
class TextRasterizer {
  public:
    struct Request {
        std::string_view text;  // read during the call only
        int pixelSize = 14;
        int maxWidth = 0;  // 0: no wrapping
        int align = 0;     // 0 left, 1 centre, 2 right (within the widest line)
        bool bold = false;
        // With an outline (alpha above 0) the picture is drawn in colour, once: the letters in
        // `fill` over copies in `outline` moved `outlineOffset` pixels along the diagonals, on a
        // picture that much larger on every side. Tint such a picture with its alpha only.
        SDL_Color outline{0, 0, 0, 0};
        SDL_Color fill{255, 255, 255, 255};
        int outlineOffset = 1;
    };
    struct Result {
        SDL_Texture* texture = nullptr;  // white glyphs (unless outlined): tint with SDL_SetTextureColorMod
        int width = 0;
        int height = 0;
    };

    TextRasterizer(SDL_Renderer* renderer, FontChain chain);
    ~TextRasterizer();
    TextRasterizer(const TextRasterizer&) = delete;
    TextRasterizer& operator=(const TextRasterizer&) = delete;

    Result Render(const Request& r);
    // Size of the laid-out text without drawing it.
    void Measure(const Request& r, int& width, int& height);

    // How a text widget is set in a box of `boxWidth` × `boxHeight` pixels, `scale` pixels to a
    // unit of its canvas, no size above `limit`: its own size, or with best fit the largest size
    // between its limits whose lines fit the box (the smallest when none does). The renderer draws
    // with this and layout checks measure with it.
    struct Fitted {
        Request request;  // its text is the widget's
        int width = 0;
        int height = 0;
    };
    // The request's `align` for a text anchor: 0 left, 1 centre, 2 right.
    static int AlignColumn(TextAnchor anchor);
    Fitted Fit(const Text& text, float boxWidth, float boxHeight, float scale, int limit);
    bool hasFonts() const { return !faces_.empty(); }

  private:
    // Runs and pieces are byte ranges of the request's text, so laying a text out again reuses
    // the lines and pieces of the last one.
    struct Run {
        TTF_Font* font;
        size_t begin, end;
        int width;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };
    struct Piece {
        TTF_Font* font;
        size_t begin, end;
        bool breakable;  // a space, an ideograph or a word after a space: a line may break before it
        bool newline;
        bool joinable;  // a word: the next letters of the same font join it
    };
    TTF_Font* Font(size_t face, int size);
    TTF_Font* FaceFor(uint32_t cp, int size);
    // Lays the text out into the first `lineCount_` of lines_.
    void Layout(const Request& r, int& lineHeight);
    // The bytes [begin, end) of `text` as a C string, in scratch_.
    const char* CString(std::string_view text, size_t begin, size_t end);
    int WidthOf(TTF_Font* f, std::string_view text, size_t begin, size_t end);
    // The cache key of a request, built in key_ so that a hit allocates nothing.
    const std::string& Key(const Request& r);

    SDL_Renderer* renderer_;
    std::vector<FontFace> faces_;
    std::map<std::pair<size_t, int>, TTF_Font*> fonts_;
    struct Entry {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    FixedTextCache<Entry> cache_;
    std::string key_;
    std::string scratch_;
    std::vector<Line> lines_;
    size_t lineCount_ = 0;
    std::vector<Piece> pieces_;
    struct Size {
        int w = 0, h = 0;
    };
    // Measured sizes, asked for again every frame by texts that fit themselves to their box.
    FixedTextCache<Size> measured_;
    bool ttfOwned_ = false;
};

}  // namespace engine
