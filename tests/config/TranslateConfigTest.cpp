// The in-code text table: its rows, their order, the texts the game fixes, and that the committed
// source is exactly what the generator makes from the localisation CSV.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "TempDir.h"
#include "TranslateKeys.h"
#include "config/translateConfig.h"
#include "engine/localization/StringTableCollection.h"

namespace {

using Config::translateCell;
using Config::translateConfig;

// Throws for an unknown key, so the running test fails with the key's name instead of
// dereferencing null. The reference points into the shared table and is not a copy.
const translateCell& Row(const std::string& key) {
    const translateCell* row = translateConfig::getInstace().getCell(key);
    if (!row) throw std::runtime_error("no row " + key);
    return *row;
}

TEST(TranslateConfigTest, HasEveryKeyInTableOrderWithItsCategory) {
    const translateConfig& table = translateConfig::getInstace();
    auto expected = translatetest::ExpectedKeys();
    // Both sizes are asserted before the loop because it indexes `expected` by the table's row
    // number; a longer table would read past the end.
    ASSERT_EQ(expected.size(), 331u);
    EXPECT_EQ(table.RowNum, 331);
    ASSERT_EQ(table.AllData.Count(), 331);
    for (int i = 0; i < table.AllData.Count(); ++i) {
        EXPECT_EQ(table.AllData.KeyAt(i), expected[static_cast<size_t>(i)].first) << "row " << i;
        EXPECT_EQ(table.AllData.RowAt(i).value, expected[static_cast<size_t>(i)].second) << "row " << i;
    }
    // Named outright, so these two keys stay absent even if the list of expected keys should
    // change.
    EXPECT_EQ(table.getCell("Ui_Text_38"), nullptr);
    EXPECT_EQ(table.getCell("Ui_Text_86"), nullptr);
}

TEST(TranslateConfigTest, Ui_Text_47IsBlank) {
    EXPECT_EQ(Row("Ui_Text_47").en_US, "");
    // The two languages differ on purpose: Chinese holds two spaces, English nothing. Trimming the
    // texts on their way into the table would break this row.
    EXPECT_EQ(Row("Ui_Text_47").zh_CN, "  ");
}

// Filled by position, so the Chinese text comes before the English one: {"Ui_Text_2", "等级：{0}",
// "Lv.{0}"}.
struct FixedText {
    std::string key, zh, en;  // an empty zh: only the English text is fixed
};

class TranslateFixedTextTest : public ::testing::TestWithParam<FixedText> {};

TEST_P(TranslateFixedTextTest, UsesTheGamesOwnText) {
    const FixedText& t = GetParam();
    EXPECT_EQ(Row(t.key).en_US, t.en);
    // An empty `zh` means "not checked", so this list cannot demand that a Chinese text be empty.
    if (!t.zh.empty()) {
        EXPECT_EQ(Row(t.key).zh_CN, t.zh);
    }
}

// The texts are compared raw: placeholders and plural branches must match character for character,
// before any number is filled in.
INSTANTIATE_TEST_SUITE_P(
    Texts, TranslateFixedTextTest,
    ::testing::Values(
        FixedText{"Ui_Text_2", "等级：{0}", "Lv.{0}"}, FixedText{"Double", "{0}倍收益", "{0} Times Earnings"},
        FixedText{"AD_Fail", "广告播放失败", "Unable to play AD"},
        FixedText{"Build_8", "兽脚龙栏", "Theropods Enclosure"}, FixedText{"Ui_Text_1", "", "Quorvane Zoo"},
        FixedText{"Ui_Text_67", "", "/m"}, FixedText{"Ui_Text_21", "", "Profit X {0}"},
        FixedText{"Ui_Text_27", "", "Watch AD"},
        FixedText{"Ui_Text_23", "",
                  "Publish Advertising Campaigns to increase Revenue by {0} times for {1,plural,one{# hour} "
                  "other{# hours}}"},
        FixedText{"Ui_Text_24", "", "The maximum accumulation time is {0,plural,one{# hour} other{# hours}}"},
        FixedText{"Ui_Text_26", "", "Watch AD {0,plural,one{# time} other{# times}} to get reward ({1}/{2})"},
        FixedText{"Ui_Text_28", "", "More visitors!"},
        FixedText{"Ui_Text_29", "", "Watch AD to get a cruise ship of visitors!"},
        FixedText{"Ui_Text_30", "", "Extra + {0,plural,one{# visitor} other{# visitors}}"},
        FixedText{"Ui_Text_31", "", "Quick Visit"},
        FixedText{"Ui_Text_33", "", "Quick visit for {0,plural,one{# second} other{# seconds}}"},
        FixedText{"Ui_Text_34", "", "Fast ticket sale!"},
        FixedText{"Ui_Text_36", "", "Fast ticket sale for {0,plural,one{# second} other{# seconds}}"},
        FixedText{"Ui_Text_111", "", "VIP Balloon"},
        FixedText{"Ui_Text_112", "", "Watch the AD to make more profit from this VIP!"}));

// Walks every row and, for each of the 13 language columns, compares the compiled text with the
// one read from the CSV at run time.
TEST(TranslateConfigTest, LanguageColumnsComeFromTheCsvWhereItHasTheLanguage) {
    engine::StringTableCollection csv = engine::StringTableCollection::LoadCsvFile(translatetest::CsvPath());
    struct Column {
        // A pointer to member lets one loop read a different column of the same row on each pass.
        std::string translateCell::*field;
        const char* locale;  // nullptr: no locale for that language
    };
    // The column names and the CSV's locale codes follow different schemes, so the pairing is
    // spelled out: jpn_JPN belongs to "ja", kr_KR to "ko". zh_TW and th_TH have no locale.
    const Column columns[] = {
        {&translateCell::zh_CN, "zh-CN"}, {&translateCell::zh_TW, nullptr}, {&translateCell::en_US, "en"},
        {&translateCell::de_DE, "de"},    {&translateCell::es_ES, "es"},    {&translateCell::fr_FR, "fr"},
        {&translateCell::it_IT, "it"},    {&translateCell::pt_PT, "pt"},    {&translateCell::ru_RU, "ru"},
        {&translateCell::th_TH, nullptr}, {&translateCell::tr_TR, "tr"},    {&translateCell::jpn_JPN, "ja"},
        {&translateCell::kr_KR, "ko"}};
    for (const auto& [key, row] : translateConfig::getInstace().AllData) {
        for (const Column& c : columns) {
            // Stays empty when the column has no locale, which requires zh_TW and th_TH to be
            // empty in every row.
            std::string expected;
            if (c.locale) {
                const engine::StringTable* table = csv.GetTable(c.locale);
                ASSERT_NE(table, nullptr) << c.locale;
                // The marker keeps a key that the CSV lacks apart from one whose text is empty;
                // with an empty default, an empty column would hide the missing key.
                expected = table->GetLocalizedString(key).value_or("<missing>");
            }
            EXPECT_EQ((*row).*(c.field), expected) << key << " " << (c.locale ? c.locale : "(no locale)");
        }
    }
}

TEST(TranslateConfigGeneratorTest, CommittedSourceIsWhatTheGeneratorWrites) {
    namespace fs = std::filesystem;
    // The generator writes into a temporary directory, so the run leaves the committed source
    // untouched.
    const testsupport::TempDir dir("zoo-translate-gen");
    fs::path out = dir.path / "translateConfig.cpp";
    std::string source = ZOO_SOURCE_DIR;
    // The quotes keep paths with spaces in one piece. Only standard output is discarded, so the
    // script's error messages still reach the test log.
    std::string cmd =
        "python3 '" + source + "/tools/gen_translate_config.py' --out '" + out.string() + "' >/dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    // Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
    // cannot be opened reads as an empty string.
    auto read = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string generated = read(out);
    std::string committed = read(fs::path(source) / "src/config/translateConfig.cpp");
    // Two unreadable files would both read as empty and compare equal; this stops the test first.
    ASSERT_FALSE(generated.empty());
    EXPECT_TRUE(generated == committed) << "src/config/translateConfig.cpp differs from the generator's "
                                           "output: run tools/gen_translate_config.py";
}

}  // namespace
