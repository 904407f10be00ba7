/*
 * Lays out UI text with a chain of fallback fonts and turns it into SDL textures. Fit turns a Text
 * and its box into a Request with a pixel size that suits; Render turns a Request into a texture.
 * Measure and Render first look in their own cache under the string Key builds, and only on a miss
 * run Layout, which leaves its lines in lines_ for the caller to read at once. Those lines, key_
 * and scratch_ are shared buffers that the next call overwrites. Textures stay owned by cache_, so
 * a Result holds only until a later Render pushes its entry out.
 */
#include "engine/sdl/TextRasterizer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
constexpr size_t kCacheEntries = 512;
// Fit can add one measured entry for each size it tries, but these hold sizes, not textures.
constexpr size_t kMeasuredEntries = 4096;
// Room reserved for each key at the start: a text with its sizes and colours.
constexpr size_t kKeyBytes = 96;

// A text's pixel size, whole and between 1 and `limit`. A line taller than the screen shows
// nothing readable and takes seconds to rasterise; a canvas not laid out yet can ask for one.
int TextPixels(float size, int limit) {
    // Written as a negation so that NaN also ends up as 1. Both bounds are tested before the cast,
    // which is undefined for values outside int.
    if (!(size >= 1.0f)) return 1;
    if (size >= static_cast<float>(limit)) return limit;
    return static_cast<int>(size);
}

// Next code point of UTF-8 text; malformed bytes come out as U+FFFD, one byte at a time.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). It moves i on by at least one byte, so a caller's loop ends on any
    // input.
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the lead byte. For E2 82 AC, len is 3 and the lead
    // gives 2; the next bytes make it 0x82, then 0x20AC.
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

TextRasterizer::TextRasterizer(SDL_Renderer* renderer, FontChain chain)
    : renderer_(renderer), cache_(kCacheEntries, kKeyBytes), measured_(kMeasuredEntries, kKeyBytes) {
    key_.reserve(4 * kKeyBytes);
    scratch_.reserve(4 * kKeyBytes);
    lines_.resize(8);
    for (Line& l : lines_)
        l.runs.reserve(8);
    pieces_.reserve(64);
    // The font library counts its users: each rasteriser starts and ends its own use, so one
    // destroyed after another was made (a language change) leaves the other's fonts open.
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("fonts: ") + TTF_GetError());
        return;
    }
    // Set only once TTF_Init has succeeded, so the destructor's TTF_Quit pairs with it. After a
    // failure faces_ stays empty, and Layout and Render return early.
    ttfOwned_ = true;
    for (const FontFace& f : chain.Faces()) {
        // Keep only faces that open on this machine.
        if (TTF_Font* probe = TTF_OpenFontIndex(f.path.c_str(), 12, f.faceIndex)) {
            TTF_CloseFont(probe);
            // The chain's order is kept: FaceFor tries faces in it, and fonts_ is keyed by the
            // index in faces_, so faces_ must not be reordered later.
            faces_.push_back(f);
        }
    }
    if (faces_.empty())
        Debug::LogError("fonts: none of the font chain's files could be opened; texts are not drawn");
}

TextRasterizer::~TextRasterizer() {
    // The renderer must still exist here, since destroying an SDL renderer frees its textures as
    // well. Fonts are closed before TTF_Quit for a like reason.
    cache_.ForEach([](Entry& e) { SDL_DestroyTexture(e.texture); });
    for (auto& [k, f] : fonts_)
        TTF_CloseFont(f);
    if (ttfOwned_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(size_t face, int size) {
    auto key = std::make_pair(face, size);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(faces_[face].path.c_str(), size, faces_[face].faceIndex);
    // A failed open is stored as null too, so it is not tried again for each character. Fonts stay
    // open until the destructor, because pieces and runs hold bare pointers to them.
    fonts_[key] = f;
    return f;
}

TTF_Font* TextRasterizer::FaceFor(uint32_t cp, int size) {
    for (size_t i = 0; i < faces_.size(); ++i) {
        TTF_Font* f = Font(i, size);
        if (f && TTF_GlyphIsProvided32(f, cp)) return f;
    }
    // No face has the glyph: the first one draws its own missing-glyph mark. The result is null
    // when there is no face or the first does not open at this size.
    return faces_.empty() ? nullptr : Font(0, size);
}

const char* TextRasterizer::CString(std::string_view text, size_t begin, size_t end) {
    // SDL_ttf wants a terminated string, which a slice of the text is not. The pointer lasts until
    // the next call.
    scratch_.assign(text.substr(begin, end - begin));
    return scratch_.c_str();
}

int TextRasterizer::WidthOf(TTF_Font* f, std::string_view text, size_t begin, size_t end) {
    int w = 0, h = 0;
    if (f && end > begin) TTF_SizeUTF8(f, CString(text, begin, end), &w, &h);
    return w;
}

// Works in three passes: cut the text into pieces, find the line height, then place the pieces on
// lines. Only the first lineCount_ lines are valid afterwards, and their runs are byte offsets
// into r.text. There is at least one line, so an empty text still measures one line high.
void TextRasterizer::Layout(const Request& r, int& lineHeight) {
    // Lines past the count keep their runs' room for the next text.
    auto newLine = [this] {
        if (lineCount_ == lines_.size()) lines_.emplace_back();
        Line& l = lines_[lineCount_++];
        l.runs.clear();
        l.width = 0;
    };
    lineCount_ = 0;
    newLine();
    lineHeight = 0;
    if (faces_.empty()) return;
    int size = std::max(1, r.pixelSize);
    TTF_Font* first = Font(0, size);
    if (first == nullptr) return;
    lineHeight = TTF_FontLineSkip(first);
    // Split into runs of one font; break lines at '\n' and, when wrapping, before a word that
    // would overflow (CJK characters break anywhere).
    const std::string_view text = r.text;
    pieces_.clear();
    auto isSpace = [&text](const Piece& p) { return p.end - p.begin == 1 && text[p.begin] == ' '; };
    for (size_t i = 0; i < text.size();) {
        size_t start = i;
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            // An empty piece without a font: it forces a new line, and the '\n' itself is never
            // measured or drawn.
            pieces_.push_back({nullptr, start, start, true, true, false});
            continue;
        }
        TTF_Font* f = FaceFor(cp, size);
        // Measured in the style it is drawn in, whatever the font was last drawn with.
        const int style = r.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
        if (f && TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
        // Includes U+FFFD, so a malformed byte becomes a piece of its own as well.
        bool ideograph = cp >= 0x2E80;
        bool space = cp == ' ';
        if (!pieces_.empty() && !pieces_.back().newline && pieces_.back().font == f && !space && !ideograph &&
            pieces_.back().joinable) {
            pieces_.back().end = i;
        } else {
            // "ab cd" gives "ab", " " and "cd", and the last two may start a new line. A word that
            // changes font halfway gets a second piece that may not, which keeps its parts
            // together.
            const bool wordAfterSpace = !pieces_.empty() && isSpace(pieces_.back());
            pieces_.push_back(
                {f, start, i, space || ideograph || wordAfterSpace, false, !space && !ideograph});
        }
    }
    // Lines are tall enough for every face used, so mixed scripts share one baseline.
    int ascent = 0, descent = 0;
    for (const Piece& p : pieces_) {
        if (!p.font) continue;
        ascent = std::max(ascent, TTF_FontAscent(p.font));
        // SDL_ttf reports descent as a negative number. With an ascent of 20 and a descent of -6 a
        // line needs 26, which replaces a line skip of 24.
        descent = std::max(descent, -TTF_FontDescent(p.font));
    }
    if (ascent + descent > lineHeight) lineHeight = ascent + descent;
    for (const Piece& p : pieces_) {
        if (p.newline) {
            newLine();
            continue;
        }
        int w = WidthOf(p.font, text, p.begin, p.end);
        Line& cur = lines_[lineCount_ - 1];
        // The first piece of a line never breaks, so a word wider than maxWidth stays whole and
        // sticks out instead of leaving an empty line. A maxWidth of 0 turns wrapping off.
        if (r.maxWidth > 0 && cur.width > 0 && cur.width + w > r.maxWidth && p.breakable) {
            // The space the line ends on is dropped, whether it comes before the break or at it.
            if (!cur.runs.empty() && text[cur.runs.back().end - 1] == ' ') {
                Run& last = cur.runs.back();
                --last.end;
                last.width = WidthOf(last.font, text, last.begin, last.end);
                if (last.end == last.begin) cur.runs.pop_back();
                // With a limit of 60, "ab" at 40, a space at 5 and "cd" at 40 would make 85. The
                // line goes back to 40, so centred and right-aligned lines ignore the space.
                cur.width = 0;
                for (const Run& run : cur.runs)
                    cur.width += run.width;
            }
            newLine();
            if (isSpace(p)) continue;
        }
        // Fetched anew because newLine may have grown lines_ and left cur dangling.
        Line& line = lines_[lineCount_ - 1];
        if (!line.runs.empty() && line.runs.back().font == p.font) {
            line.runs.back().end = p.end;
            // Pieces on one line are adjacent in the text, so the run just grows. It is measured
            // whole, as it is drawn, since kerning can make that differ from the sum of its
            // pieces.
            line.runs.back().width = WidthOf(p.font, text, line.runs.back().begin, line.runs.back().end);
        } else {
            line.runs.push_back({p.font, p.begin, p.end, w});
        }
        line.width = 0;
        for (const Run& run : line.runs)
            line.width += run.width;
    }
}

// Returns key_ itself. Measure and Render hold this reference across Layout, so Layout must not
// call Key. "Hi" at size 20, unwrapped, centred and bold gives Hi, 20, 0 and 1b with a separator
// between them.
const std::string& TextRasterizer::Key(const Request& r) {
    key_.assign(r.text);
    char digits[16];
    for (int n : {r.pixelSize, r.maxWidth, r.align}) {
        key_ += '\x1f';
        auto res = std::to_chars(digits, digits + sizeof digits, n);
        key_.append(digits, res.ptr);
    }
    if (r.bold) key_ += 'b';
    // The fill colour counts only with an outline; otherwise the letters are drawn white and one
    // texture serves every colour.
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
    if (const Size* known = measured_.Find(key)) {
        width = known->w;
        height = known->h;
        return;
    }
    int lh = 0;
    Layout(r, lh);
    width = 0;
    for (size_t i = 0; i < lineCount_; ++i)
        width = std::max(width, lines_[i].width);
    // The outline's border is not included here, while Render's size does include it.
    height = lh * static_cast<int>(lineCount_);
    measured_.Insert(key, [](Size&) {}) = Size{width, height};
}

TextRasterizer::Result TextRasterizer::Render(const Request& r) {
    // An empty Result stands for nothing to draw and for failures alike. Failures are not cached,
    // so the next call tries again.
    if (faces_.empty() || r.text.empty()) return {};
    const std::string& key = Key(r);
    if (const Entry* known = cache_.Find(key)) return {known->texture, known->w, known->h};
    int lh = 0;
    Layout(r, lh);
    // At least one pixel each way, as SDL makes no texture of zero size; a text of only '\n' has
    // no width.
    int w = 1;
    for (size_t i = 0; i < lineCount_; ++i)
        w = std::max(w, lines_[i].width);
    int h = std::max(1, lh * static_cast<int>(lineCount_));
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) return {};
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    SDL_Color white{255, 255, 255, 255};
    int baseline = 0;
    for (size_t i = 0; i < lineCount_; ++i)
        for (const Run& run : lines_[i].runs)
            if (run.font) baseline = std::max(baseline, TTF_FontAscent(run.font));
    int y = 0;
    for (size_t i = 0; i < lineCount_; ++i) {
        const Line& l = lines_[i];
        int x = r.align == 1 ? (w - l.width) / 2 : r.align == 2 ? w - l.width : 0;
        for (const Run& run : l.runs) {
            if (!run.font || run.end == run.begin) continue;
            TTF_SetFontStyle(run.font, r.bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
            if (SDL_Surface* s =
                    TTF_RenderUTF8_Blended(run.font, CString(r.text, run.begin, run.end), white)) {
                SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
                // Ascents of 20 and 24 give a baseline of 24, so the first font's run is moved
                // down by 4 and the letters stand on one line.
                SDL_Rect dst{x, y + baseline - TTF_FontAscent(run.font), s->w, s->h};
                SDL_BlitSurface(s, nullptr, canvas, &dst);
                SDL_FreeSurface(s);
            }
            // Advances by the measured width, not the surface's, to agree with l.width used for
            // the alignment.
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
        // The canvas is white, so multiplying by a colour yields exactly that colour, and one
        // canvas serves for both outline and fill.
        SDL_SetSurfaceColorMod(canvas, r.outline.r, r.outline.g, r.outline.b);
        SDL_SetSurfaceAlphaMod(canvas, r.outline.a);
        for (const auto& [dx, dy] : {std::pair{-1, -1}, {1, -1}, {-1, 1}, {1, 1}}) {
            // With d = 2 the four copies land at 0 or 4 on each axis and the fill at 2, inside a
            // frame 4 pixels larger each way. The fill comes last to lie on top.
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
    // key still names this request, as nothing since has called Key. The texture of an entry that
    // has to make room is destroyed here.
    cache_.Insert(key, [](Entry& old) { SDL_DestroyTexture(old.texture); }) = Entry{tex, w, h};
    return {tex, w, h};
}

// Gives the 0, 1 or 2 for left, centre or right that Render reads; the vertical part of the anchor
// is dropped.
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
        // Keeping hi at or above lo makes the loop run at least once, so width and height are set.
        // Sizes 10 to 40 at scale 1.5 with a limit of 50 are tried from 50 down to 15.
        const int hi = std::max(lo, TextPixels(static_cast<float>(text.resizeTextMaxSize()) * scale, limit));
        // A word longer than the box runs out of it even when the text wraps.
        for (int size = hi; size >= lo; --size) {
            req.pixelSize = size;
            Measure(req, f.width, f.height);
            if (f.height <= boxHeight && f.width <= boxWidth) return f;
        }
        // Nothing fitted: the request keeps the smallest size and its measurements, which exceed
        // the box.
        return f;
    }
    Measure(req, f.width, f.height);
    return f;
}

}  // namespace engine
