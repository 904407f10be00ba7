#include "engine/sdl/TextRasterizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t kCacheEntries = 512;
constexpr size_t kMeasuredEntries = 4096;

// A text's pixel size, whole and between 1 and `limit`. A line taller than the screen shows
// nothing readable and takes seconds to rasterise; a canvas not laid out yet can ask for one.
int TextPixels(float size, int limit) {
    if (!(size >= 1.0f)) return 1;
    if (size >= static_cast<float>(limit)) return limit;
    return static_cast<int>(size);
}

// Next code point of UTF-8 text; malformed bytes come out as U+FFFD, one byte at a time.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    uint32_t cp = len == 1 ? c : c & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((cc >> 6) != 2) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<size_t>(len);
    return cp;
}
}  // namespace

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, FontChain chain) : renderer_(renderer) {
    // The font library counts its users: each rasteriser starts and ends its own use, so one
    // destroyed after another was made (a language change) leaves the other's fonts open.
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("fonts: ") + TTF_GetError());
        return;
    }
    ttfOwned_ = true;
    for (const FontFace& f : chain.Faces()) {
        // Keep only faces that open on this machine.
        if (TTF_Font* probe = TTF_OpenFontIndex(f.path.c_str(), 12, f.faceIndex)) {
            TTF_CloseFont(probe);
            faces_.push_back(f);
        }
    }
    if (faces_.empty())
        Debug::LogError("fonts: none of the font chain's files could be opened; texts are not drawn");
}

TextRasterizer::~TextRasterizer() {
    for (auto& [k, e] : cache_)
        SDL_DestroyTexture(e.texture);
    for (auto& [k, f] : fonts_)
        TTF_CloseFont(f);
    if (ttfOwned_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(size_t face, int size) {
    auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(faces_[face].path.c_str(), size, faces_[face].faceIndex);
    fonts_[key] = f;
    return f;
}

TTF_Font* TextRasterizer::FaceFor(uint32_t cp, int size) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        TTF_Font* f = Font(i, size);
        if (f && TTF_GlyphIsProvided32(f, cp)) return f;
    }
    return faces_.empty() ? nullptr : Font(0, size);
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(const Request& r, int& lineHeight) {
    std::vector<Line> lines(1);
    lineHeight = 0;
    if (faces_.empty()) return lines;
    int size = std::max(1, r.pixelSize);
    TTF_Font* first = Font(0, size);
    if (first == nullptr) return lines;
    lineHeight = TTF_FontLineSkip(first);
    // Split into runs of one font; break lines at '\n' and, when wrapping, before a word that
    // would overflow (CJK characters break anywhere).
    struct Piece {
        TTF_Font* font;
        std::string utf8;
        bool breakable;  // a space, an ideograph or a word after a space: a line may break before it
        bool newline;
        bool joinable;  // a word: the next letters of the same font join it
    };
    std::vector<Piece> pieces;
    for (size_t i = 0; i < r.text.size();) {
        size_t start = i;
        uint32_t cp = NextCodePoint(r.text, i);
        if (cp == '\n') {
            pieces.push_back({nullptr, {}, true, true, false});
            continue;
        }
        TTF_Font* f = FaceFor(cp, size);
        bool ideograph = cp >= 0x2E80;
        bool space = cp == ' ';
        std::string_view ch = r.text.substr(start, i - start);
        if (!pieces.empty() && !pieces.back().newline && pieces.back().font == f && !space && !ideograph &&
            pieces.back().joinable) {
            pieces.back().utf8 += ch;
        } else {
            const bool wordAfterSpace = !pieces.empty() && pieces.back().utf8 == " ";
            pieces.push_back(
                {f, std::string(ch), space || ideograph || wordAfterSpace, false, !space && !ideograph});
        }
    }
    auto widthOf = [](TTF_Font* f, const std::string& s) {
        int w = 0, h = 0;
        if (f && !s.empty()) TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return w;
    };
    // Lines are tall enough for every face used, so mixed scripts share one baseline.
    int ascent = 0, descent = 0;
    for (const Piece& p : pieces) {
        if (!p.font) continue;
        ascent = std::max(ascent, TTF_FontAscent(p.font));
        descent = std::max(descent, -TTF_FontDescent(p.font));
    }
    if (ascent + descent > lineHeight) lineHeight = ascent + descent;
    for (const Piece& p : pieces) {
        if (p.newline) {
            lines.emplace_back();
            continue;
        }
        int w = widthOf(p.font, p.utf8);
        Line& cur = lines.back();
        if (r.maxWidth > 0 && cur.width > 0 && cur.width + w > r.maxWidth && p.breakable) {
            // The space the line ends on is dropped, whether it comes before the break or at it.
            if (!cur.runs.empty() && cur.runs.back().utf8.ends_with(' ')) {
                Run& last = cur.runs.back();
                last.utf8.pop_back();
                last.width = widthOf(last.font, last.utf8);
                if (last.utf8.empty()) cur.runs.pop_back();
                cur.width = 0;
                for (const Run& run : cur.runs)
                    cur.width += run.width;
            }
            lines.emplace_back();
            if (p.utf8 == " ") continue;
        }
        Line& line = lines.back();
        if (!line.runs.empty() && line.runs.back().font == p.font) {
            line.runs.back().utf8 += p.utf8;
            line.runs.back().width = widthOf(p.font, line.runs.back().utf8);
        } else {
            line.runs.push_back({p.font, p.utf8, w});
        }
        line.width = 0;
        for (const Run& run : line.runs)
            line.width += run.width;
    }
    return lines;
}

const std::string& TextRasterizer::Key(const Request& r) {
    key_.assign(r.text);
    char digits[16];
    for (int n : {r.pixelSize, r.maxWidth, r.align}) {
        key_ += '\x1f';
        auto res = std::to_chars(digits, digits + sizeof digits, n);
        key_.append(digits, res.ptr);
    }
    if (r.bold) key_ += 'b';
    if (r.outline.a > 0) {
        key_ += 'o';
        for (int n : {int{r.outline.r}, int{r.outline.g}, int{r.outline.b}, int{r.outline.a}, int{r.fill.r},
                      int{r.fill.g}, int{r.fill.b}, int{r.fill.a}, r.outlineOffset}) {
            key_ += '\x1f';
            auto res = std::to_chars(digits, digits + sizeof digits, n);
            key_.append(digits, res.ptr);
        }
    }
    return key_;
}

void TextRasterizer::Measure(const Request& r, int& width, int& height) {
    const std::string& key = Key(r);
    if (auto it = measured_.find(key); it != measured_.end()) {
        width = it->second.w;
        height = it->second.h;
        return;
    }
    int lh = 0;
    auto lines = Layout(r, lh);
    width = 0;
    for (const Line& l : lines)
        width = std::max(width, l.width);
    height = lh * static_cast<int>(lines.size());
    if (measured_.size() >= kMeasuredEntries) measured_.clear();
    measured_.emplace(key_, Size{width, height});
}

TextRasterizer::Result TextRasterizer::Render(const Request& r) {
    if (faces_.empty() || r.text.empty()) return {};
    const std::string& key = Key(r);
    if (auto it = cache_.find(key); it != cache_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return {it->second.texture, it->second.w, it->second.h};
    }
    int lh = 0;
    auto lines = Layout(r, lh);
    int w = 1;
    for (const Line& l : lines)
        w = std::max(w, l.width);
    int h = std::max(1, lh * static_cast<int>(lines.size()));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_Color white{255, 255, 255, 255};
    int baseline = 0;
    for (const Line& l : lines)
        for (const Run& run : l.runs)
            if (run.font) baseline = std::max(baseline, TTF_FontAscent(run.font));
    int y = 0;
    for (const Line& l : lines) {
        int x = r.align == 1 ? (w - l.width) / 2 : r.align == 2 ? w - l.width : 0;
        for (const Run& run : l.runs) {
            if (!run.font || run.utf8.empty()) continue;
            TTF_SetFontStyle(run.font, r.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                SDL_Rect dst{x, y + baseline - TTF_FontAscent(run.font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, canvas, &dst);
                SDL_FreeSurface(s);
            }
            x += run.width;
        }
        y += lh;
    }
    if (r.outline.a > 0) {
        // Drawn once here rather than five times a frame: large outlined labels cost the software
        // renderer most of a frame.
        const int d = std::max(1, r.outlineOffset);
        SDL_Surface* framed =
            SDL_CreateRGBSurfaceWithFormat(0, w + 2 * d, h + 2 * d, 32, SDL_PIXELFORMAT_RGBA32);
        if (!framed) {
            SDL_FreeSurface(canvas);
            return {};
        }
        // Transparent in the outline's colour, so the letters' soft edges do not blend towards white.
        SDL_FillRect(framed, nullptr, SDL_MapRGBA(framed->format, r.outline.r, r.outline.g, r.outline.b, 0));
        SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(canvas, r.outline.r, r.outline.g, r.outline.b);
        SDL_SetSurfaceAlphaMod(canvas, r.outline.a);
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            SDL_Rect at{d + dx * d, d + dy * d, w, h};
            SDL_BlitSurface(canvas, nullptr, framed, &at);
        }
        SDL_SetSurfaceColorMod(canvas, r.fill.r, r.fill.g, r.fill.b);
        SDL_SetSurfaceAlphaMod(canvas, r.fill.a);
        SDL_Rect centre{d, d, w, h};
        SDL_BlitSurface(canvas, nullptr, framed, &centre);
        SDL_FreeSurface(canvas);
        canvas = framed;
        w += 2 * d;
        h += 2 * d;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, canvas);
    SDL_FreeSurface(canvas);
    if (!tex) return {};
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    if (cache_.size() >= kCacheEntries) {
        const std::string& old = lru_.back();
        SDL_DestroyTexture(cache_[old].texture);
        cache_.erase(old);
        lru_.pop_back();
    }
    lru_.push_front(key_);
    cache_[key_] = {tex, w, h, lru_.begin()};
    return {tex, w, h};
}

int TextRasterizer::AlignColumn(TextAnchor a) {
    switch (a) {
        case TextAnchor::UpperCenter:
        case TextAnchor::MiddleCenter:
        case TextAnchor::LowerCenter:
            return 1;
        case TextAnchor::UpperRight:
        case TextAnchor::MiddleRight:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 0;
    }
}

TextRasterizer::Fitted TextRasterizer::Fit(const Text& text, float boxWidth, float boxHeight, float scale,
                                           int limit) {
    Fitted f;
    Request& req = f.request;
    req.text = text.text();
    limit = std::max(1, limit);
    req.pixelSize = TextPixels(std::round(static_cast<float>(text.fontSize()) * scale), limit);
    req.maxWidth = text.horizontalOverflow() == HorizontalWrapMode::Wrap ? static_cast<int>(boxWidth) : 0;
    req.align = AlignColumn(text.alignment());
    req.bold = text.fontStyle() == FontStyle::Bold || text.fontStyle() == FontStyle::BoldAndItalic;
    if (text.resizeTextForBestFit()) {
        const int lo = TextPixels(static_cast<float>(text.resizeTextMinSize()) * scale, limit);
        const int hi = std::max(lo, TextPixels(static_cast<float>(text.resizeTextMaxSize()) * scale, limit));
        // A word longer than the box runs out of it even when the text wraps.
        for (int size = hi; size >= lo; --size) {
            req.pixelSize = size;
            Measure(req, f.width, f.height);
            if (f.height <= boxHeight && f.width <= boxWidth) return f;
        }
        return f;
    }
    Measure(req, f.width, f.height);
    return f;
}

}  // namespace engine
