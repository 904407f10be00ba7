// Every character the game can show has a glyph in the font chain: the texts of every locale, drawn
// with that locale's chain, and the game's fixed Chinese texts with the default chain.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FixedChineseTexts.h"
#include "engine/localization/StringTableCollection.h"
#include "engine/ui/FontChain.h"

namespace {

// UTF-8 to code points; a malformed sequence gives U+FFFD so that it shows up as uncovered.
std::vector<uint32_t> CodePoints(const std::string& s) {
    // The index moves on in every branch, by one byte after a bad lead and by the sequence length
    // otherwise, so the loop ends on any input. An empty string gives an empty list.
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte alone decides the length: 0xE5 >> 4 is 0xE, so three bytes. A continuation
        // byte (0x80 to 0xBF) matches no pattern and gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut off by the end of the string counts as malformed too, which keeps the
        // inner loop from reading past the end.
        if (len == 0 || i + static_cast<size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits. For E5 8A A8 it is 0xFF >> 4 = 0x0F,
        // leaving 0x5; the two continuation bytes then make it 0x14A and 0x52A8, which is 动.
        uint32_t cp = len == 1 ? c : c & (0xFF >> (len + 1));
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            ok = ok && (cc >> 6) == 0x2;
            cp = (cp << 6) | (cc & 0x3F);
        }
        out.push_back(ok ? cp : 0xFFFD);
        i += static_cast<size_t>(len);
    }
    return out;
}

// SDL_ttf is started once for the whole suite. The tests keep their opened fonts in local
// variables, so they are closed before TTF_Quit runs.
class FontCoverageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { ASSERT_EQ(TTF_Init(), 0) << TTF_GetError(); }
    static void TearDownTestSuite() { TTF_Quit(); }

    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    using Font = std::unique_ptr<TTF_Font, Closer>;

    // Keeps the chain's order. A face that does not open is reported and left out, so the result
    // can be shorter than Faces(). Only the presence of glyphs is asked of the fonts, so the size
    // of 16 has no bearing on the result.
    static std::vector<Font> Open(const engine::FontChain& chain) {
        std::vector<Font> fonts;
        for (const engine::FontFace& face : chain.Faces()) {
            TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), 16, face.faceIndex);
            // EXPECT rather than ASSERT, because a fatal assertion returns without a value and
            // this function has to return one.
            EXPECT_NE(f, nullptr) << face.path << " face " << face.faceIndex << ": " << TTF_GetError();
            if (f) fonts.emplace_back(f);
        }
        return fonts;
    }
    // Characters none of the fonts has, with where each was first seen.
    static std::map<uint32_t, std::string> Uncovered(
        const std::vector<Font>& fonts, const std::vector<std::pair<std::string, std::string>>& texts) {
        std::map<uint32_t, std::string> missing;
        std::set<uint32_t> checked;
        for (const auto& [where, text] : texts) {
            for (uint32_t cp : CodePoints(text)) {
                // Each code point is looked up once over all the texts, so the place recorded for
                // a missing one is the first text that holds it.
                if (!checked.insert(cp).second) continue;
                bool provided = false;
                for (const Font& f : fonts)
                    provided = provided || TTF_GlyphIsProvided32(f.get(), cp) != 0;
                if (!provided) missing.emplace(cp, where);
            }
        }
        return missing;
    }
    static std::string Describe(const std::map<uint32_t, std::string>& missing) {
        std::string s;
        char buf[32];
        // The map is ordered by code point, so the list is too. An entry reads like "U+E000 in
        // test; ".
        for (const auto& [cp, where] : missing) {
            std::snprintf(buf, sizeof buf, "U+%04X", cp);
            s += std::string(buf) + " in " + where + "; ";
        }
        return s;
    }
};

TEST_F(FontCoverageTest, TheChainsFontsAreInstalled) {
    for (const char* code : {"zh-CN", "ja", "ko", "en", "zh-TW"}) {
        // The other tests need these faces on the machine. Checking them here tells a font that is
        // not installed from a character that no font has.
        auto missing = engine::FontChain::ForLocale(code).MissingFaces();
        EXPECT_TRUE(missing.empty()) << code << ": " << (missing.empty() ? "" : missing[0].path)
                                     << " is missing (scripts/setup-deps installs it)";
    }
}

TEST_F(FontCoverageTest, EveryLocalesTextsAreCoveredByItsChain) {
    engine::StringTableCollection csv = engine::StringTableCollection::LoadCsvFile(
        std::string(ZOO_SOURCE_DIR) + "/content/localization/LocalizationTable.csv");
    // The count is pinned so that a language lost from the table fails here instead of going
    // unchecked.
    ASSERT_EQ(csv.Tables().size(), 14u);
    for (const auto& table : csv.Tables()) {
        const std::string& code = table->Identifier().Code;
        std::vector<Font> fonts = Open(engine::FontChain::ForLocale(code));
        // With a face missing, its characters would all be listed as uncovered and hide the real
        // cause, so the test stops first.
        ASSERT_EQ(fonts.size(), engine::FontChain::ForLocale(code).Faces().size());
        std::vector<std::pair<std::string, std::string>> texts;
        for (const std::string& key : table->Keys())
            texts.push_back({code + ":" + key, *table->GetLocalizedString(key)});
        EXPECT_TRUE(Uncovered(fonts, texts).empty()) << Describe(Uncovered(fonts, texts));
    }
}

TEST_F(FontCoverageTest, TheFixedChineseTextsAreCoveredByTheDefaultChain) {
    std::vector<Font> fonts = Open(engine::FontChain::Default());
    std::vector<std::pair<std::string, std::string>> texts;
    for (const char* t : fonttest::FixedChineseTexts())
        texts.push_back({t, t});
    // An empty or shortened list would pass the coverage check without proving much.
    ASSERT_GT(texts.size(), 100u);
    auto missing = Uncovered(fonts, texts);
    EXPECT_TRUE(missing.empty()) << Describe(missing);
}

TEST_F(FontCoverageTest, TheCheckFindsCharactersNoFontHas) {
    // Private-use and unassigned code points: the check must report them.
    std::vector<Font> fonts = Open(engine::FontChain::Default());
    // The bytes decode to A, U+E000, U+1F0A0 and B. The literal is split before B because a hex
    // escape takes in all hex digits after it, and B is one.
    auto missing = Uncovered(fonts, {{"test",
                                      "A\xEE\x80\x80\xF0\x9F\x82\xA0"
                                      "B"}});
    EXPECT_EQ(missing.count(0xE000), 1u);
    EXPECT_EQ(missing.count(0x41), 0u);
    // A Latin-only chain has no ideographs: the fallback face is what draws them.
    std::vector<Font> latinOnly;
    // The move leaves a null at the front of fonts, so that vector must not be searched after
    // this.
    latinOnly.push_back(std::move(fonts.front()));
    // Three different ideographs give three entries; a repeated one would count once.
    EXPECT_EQ(Uncovered(latinOnly, {{"test", "动物园"}}).size(), 3u);
}

}  // namespace
