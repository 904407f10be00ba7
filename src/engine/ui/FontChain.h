#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One face of a font file; collections (.ttc) hold several faces.
struct FontFace {
    std::string path;
    int faceIndex = 0;
};

// The fonts text is drawn with, in fallback order: a character is drawn with the first face that
// has a glyph for it. DejaVu Sans covers Latin (with Vietnamese and Turkish), Greek and Cyrillic;
// Noto Sans CJK covers Chinese, Japanese and Korean, and the face is chosen by language so that
// shared ideographs take each language's own forms.
class FontChain {
  public:
    // Chinese (Simplified) forms: the game's fixed texts are Chinese.
    static FontChain Default();
    // The chain for a locale code: "ja" takes the Japanese face, "ko" the Korean one, "zh-TW" and
    // "zh-HK" the Traditional ones, everything else the Simplified Chinese one.
    static FontChain ForLocale(std::string_view localeCode);

    const std::vector<FontFace>& Faces() const { return faces_; }
    // Faces whose file is not on this machine (scripts/setup-deps installs the packages).
    std::vector<FontFace> MissingFaces() const;

  private:
    std::vector<FontFace> faces_;
};

}  // namespace engine
