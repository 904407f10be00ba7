/*
 * Builds a two-entry fallback list, a fixed Latin face first and then one face of a shared CJK
 * collection picked from the locale code. Building it does not look at the disk; whether the font
 * files exist is checked separately, on request.
 */
#include "engine/ui/FontChain.h"

#include <filesystem>

namespace engine {

namespace {
// Debian packages fonts-dejavu-core and fonts-noto-cjk.
constexpr const char* kLatin = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
// Face order inside the CJK collection.
constexpr int kJapanese = 0, kKorean = 1, kSimplifiedChinese = 2, kTraditionalChinese = 3, kHongKong = 4;
}  // namespace

FontChain FontChain::Default() {
    return ForLocale("zh-CN");
}

FontChain FontChain::ForLocale(std::string_view localeCode) {
    std::string code(localeCode);
    // Both separators are accepted: "zh_TW" becomes "zh-TW" before the comparisons below, which
    // are case sensitive.
    for (char& c : code)
        if (c == '_') c = '-';
    std::string language = code.substr(0, code.find('-'));
    // Stays in force for an empty code and for languages without a test below.
    int cjk = kSimplifiedChinese;
    if (language == "ja") cjk = kJapanese;
    if (language == "ko") cjk = kKorean;
    if (code == "zh-TW" || code == "zh-Hant" || code == "zh-Hant-TW") cjk = kTraditionalChinese;
    if (code == "zh-HK" || code == "zh-MO" || code == "zh-Hant-HK") cjk = kHongKong;
    FontChain chain;
    chain.faces_ = {{kLatin, 0}, {kCjk, cjk}};
    return chain;
}

std::vector<FontFace> FontChain::MissingFaces() const {
    std::vector<FontFace> missing;
    for (const FontFace& face : faces_) {
        std::error_code ec;
        // With the error code overload, a path that cannot be examined counts as missing instead
        // of throwing.
        if (!std::filesystem::is_regular_file(face.path, ec)) missing.push_back(face);
    }
    return missing;
}

}  // namespace engine
