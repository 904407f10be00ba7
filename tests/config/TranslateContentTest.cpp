// The localisation texts themselves: every locale has every key with a real text that carries the
// same placeholders as the English one.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TranslateKeys.h"
#include "engine/localization/StringTableCollection.h"

namespace {

const engine::StringTableCollection& Csv() {
    static const engine::StringTableCollection csv =
        engine::StringTableCollection::LoadCsvFile(translatetest::CsvPath());
    return csv;
}

std::vector<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{[0-9]+(,-?[0-9]+)?(:[^{}]*)?\})");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator();
         ++it)
        found.push_back(it->str());
    std::sort(found.begin(), found.end());
    return found;
}

bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

TEST(TranslateContentTest, OffersExactlyTheSettingsPageLanguages) {
    std::vector<std::string> codes;
    for (const auto& table : Csv().Tables())
        codes.push_back(table->Identifier().Code);
    EXPECT_EQ(codes, translatetest::LocaleCodes());
}

class TranslateLocaleTest : public ::testing::TestWithParam<std::string> {
  protected:
    const engine::StringTable& Table() const {
        const engine::StringTable* table = Csv().GetTable(GetParam());
        if (!table) throw std::runtime_error("no table for " + GetParam());
        return *table;
    }
};

TEST_P(TranslateLocaleTest, HasEveryKeyInOrder) {
    std::vector<std::string> expected;
    for (const auto& [key, category] : translatetest::ExpectedKeys())
        expected.push_back(key);
    EXPECT_EQ(Table().Keys(), expected);
}

TEST_P(TranslateLocaleTest, EveryTextIsRealAndOnlyTheMaximumFillerIsBlank) {
    for (const std::string& key : Table().Keys()) {
        std::string text = *Table().GetLocalizedString(key);
        if (key == "Ui_Text_47") {
            // Stands where a cost is hidden at the maximum level: two blanks in Chinese, empty elsewhere.
            EXPECT_EQ(text, GetParam() == "zh-CN" ? "  " : "") << key;
            continue;
        }
        EXPECT_FALSE(IsBlank(text)) << GetParam() << " " << key << " is empty";
        EXPECT_TRUE(text.front() != ' ' && text.back() != ' ')
            << GetParam() << " " << key << ": '" << text << "'";
        EXPECT_EQ(text.find('\n'), std::string::npos) << GetParam() << " " << key;
    }
}

TEST_P(TranslateLocaleTest, KeepsThePlaceholdersOfTheEnglishText) {
    const engine::StringTable* english = Csv().GetTable("en");
    ASSERT_NE(english, nullptr);
    int withPlaceholders = 0;
    for (const std::string& key : Table().Keys()) {
        std::vector<std::string> want = Placeholders(*english->GetLocalizedString(key));
        withPlaceholders += !want.empty();
        EXPECT_EQ(Placeholders(*Table().GetLocalizedString(key)), want) << GetParam() << " " << key;
    }
    EXPECT_GT(withPlaceholders, 10);  // the check has something to check
}

INSTANTIATE_TEST_SUITE_P(Locales, TranslateLocaleTest, ::testing::ValuesIn(translatetest::LocaleCodes()),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(TranslateContentTest, TranslationsDifferFromEnglishWhereTheLanguageHasItsOwnWords) {
    // A locale column copied from English by mistake would pass every other check.
    const engine::StringTable* english = Csv().GetTable("en");
    for (const std::string& code : translatetest::LocaleCodes()) {
        if (code == "en") continue;
        const engine::StringTable* table = Csv().GetTable(code);
        int same = 0;
        for (const std::string& key : english->Keys())
            same += *table->GetLocalizedString(key) == *english->GetLocalizedString(key);
        EXPECT_LT(same, 60) << code << " has " << same << " texts equal to English";
    }
}

}  // namespace
