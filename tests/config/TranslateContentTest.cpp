// The localisation texts themselves: every locale has every key with a real text that carries the
// same placeholders as the English one.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "TranslateKeys.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/localization/PluralRules.h"
#include "engine/localization/StringTableCollection.h"

namespace {

// The CSV is parsed on the first call and then shared by all tests here, so tables obtained from
// it stay valid from one test to the next.
const engine::StringTableCollection& Csv() {
    static const engine::StringTableCollection csv =
        engine::StringTableCollection::LoadCsvFile(translatetest::CsvPath());
    return csv;
}

// A plural placeholder "{N,plural,one{...} other{...}}": its argument and the keywords of its branches.
struct PluralPlaceholder {
    // The argument number as written, without braces: "0" for "{0,plural,...}".
    std::string argument;
    // Kept in the order written and with repeats, so that the plural test can notice a category
    // given twice.
    std::vector<std::string> keywords;
};

// The plural placeholders of a text; `rest` is the text with each of them written as "{N}".
std::vector<PluralPlaceholder> Plurals(const std::string& text, std::string* rest = nullptr) {
    // `head` finds the start of a placeholder anywhere in the text. `branch` is tied by ^ to the
    // point where the search begins; without it, a search after the last branch would run on and
    // pick up a branch of the next placeholder.
    static const std::regex head(R"(\{([0-9]+) *, *plural *,)");
    static const std::regex branch(R"(^ *([a-z]+) *\{)");
    std::vector<PluralPlaceholder> found;
    std::string out;
    size_t at = 0;
    std::smatch m;
    while (std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), m, head)) {
        // The match position counts from where this search began, so `at` is added to get an index
        // into the whole text.
        const size_t start = at + static_cast<size_t>(m.position(0));
        // For "Wait {0,plural,one{# hour} other{# hours}}!" this appends "Wait {0}"; the "!"
        // follows once the loop has ended.
        out += text.substr(at, start - at) + "{" + m.str(1) + "}";
        PluralPlaceholder p{m.str(1), {}};
        size_t q = start + static_cast<size_t>(m.length(0));
        std::smatch b;
        while (std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(q), text.end(), b, branch)) {
            p.keywords.push_back(b.str(1));
            // `q` now stands just behind the branch's opening brace, which is why the depth below
            // starts at 1.
            q += static_cast<size_t>(b.length(0));
            // Skips the branch's text by counting braces, so a nested "{0}" raises the depth to 2
            // and does not end the branch early. The loop leaves `q` one past the closing brace,
            // or at the end of the text if the brace never comes.
            for (int depth = 1; q < text.size() && depth > 0; ++q)
                depth += text[q] == '{' ? 1 : text[q] == '}' ? -1 : 0;
        }
        while (q < text.size() && text[q] == ' ')
            ++q;
        at = q < text.size() ? q + 1 : q;  // past the placeholder's closing brace
        found.push_back(std::move(p));
    }
    // Adds what follows the last placeholder. A text without plurals never entered the loop, so
    // `at` is still 0 and the whole text is copied.
    out += text.substr(std::min(at, text.size()));
    if (rest) *rest = out;
    return found;
}

// The placeholders of a text, a plural one counted as its plain argument "{N}".
std::vector<std::string> Placeholders(const std::string& text) {
    // Accepts "{0}", an alignment as in "{0,-8}" and a format as in "{1:0.0}", and keeps them in
    // the result, so a translation that changes the alignment or format counts as different.
    static const std::regex placeholder(R"(\{[0-9]+(,-?[0-9]+)?(:[^{}]*)?\})");
    std::string plain;
    // Called for `plain` alone. The pattern above does not match a plural placeholder, so each
    // must first be reduced to its "{N}" form.
    Plurals(text, &plain);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), placeholder);
         it != std::sregex_iterator(); ++it)
        found.push_back(it->str());
    // Word order differs between languages, so order is dropped: "{1} {0}" and "{0} {1}" give the
    // same list. Repeats stay, so using an argument twice differs from using it once.
    std::sort(found.begin(), found.end());
    return found;
}

// True for an empty string too, since all_of holds when there is nothing to test. Only the plain
// space counts as blank.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

TEST(TranslateContentTest, OffersExactlyTheSettingsPageLanguages) {
    std::vector<std::string> codes;
    for (const auto& table : Csv().Tables())
        codes.push_back(table->Identifier().Code);
    // The order of the tables counts as well as their number.
    EXPECT_EQ(codes, translatetest::LocaleCodes());
}

class TranslateLocaleTest : public ::testing::TestWithParam<std::string> {
  protected:
    // The parameter is the locale code. Throwing fails the running test with the code in the
    // message, and callers get a reference they need not check.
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
        // Dereferenced without a check because the key comes from this same table.
        std::string text = *Table().GetLocalizedString(key);
        if (key == "Ui_Text_47") {
            // Stands where a cost is hidden at the maximum level: two blanks in Chinese, empty elsewhere.
            EXPECT_EQ(text, GetParam() == "zh-CN" ? "  " : "") << key;
            // The filler must skip the remaining checks: it is blank in every language and would
            // fail them.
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
        // Only the argument and its format are compared, not the plural branches, so Russian may
        // have more forms than English. For "en" the table is compared with itself.
        std::vector<std::string> want = Placeholders(*english->GetLocalizedString(key));
        // Adds 1 when the English text has at least one placeholder.
        withPlaceholders += !want.empty();
        EXPECT_EQ(Placeholders(*Table().GetLocalizedString(key)), want) << GetParam() << " " << key;
    }
    // If Placeholders() found nothing at all, every comparison above would be of two empty lists
    // and would pass.
    EXPECT_GT(withPlaceholders, 10);  // the check has something to check
}

TEST_P(TranslateLocaleTest, PluralFormsAreTheLanguagesOwnAndCoverEveryWholeNumber) {
    // The categories whole numbers take here (a million's own form may fall back to "other").
    std::set<std::string> needed;
    // Collects the categories by trying each number. In English 1 gives "one" and the rest
    // "other"; in Russian 1, 2 and 5 give "one", "few" and "many".
    for (int n = 0; n <= 1000; ++n)
        needed.insert(std::string(
            engine::PluralRules::Keyword(engine::PluralRules::Select(GetParam(), std::to_string(n)))));
    // All categories of the language, including those no number up to 1000 reaches. `known` limits
    // what a text may use, `needed` sets what it must have.
    std::set<std::string> known;
    for (engine::PluralCategory c : engine::PluralRules::Categories(GetParam()))
        known.insert(std::string(engine::PluralRules::Keyword(c)));
    for (const std::string& key : Table().Keys()) {
        const std::string text = *Table().GetLocalizedString(key);
        for (const PluralPlaceholder& p : Plurals(text)) {
            SCOPED_TRACE(GetParam() + " " + key + " {" + p.argument + "}");
            const std::set<std::string> keywords(p.keywords.begin(), p.keywords.end());
            // The set drops repeats, so a smaller size means a keyword was written twice.
            EXPECT_EQ(keywords.size(), p.keywords.size()) << "a category given twice";
            // Demanded separately because whole numbers may never select it: in Russian it serves
            // fractions such as 1.5.
            EXPECT_TRUE(keywords.count("other")) << text;
            for (const std::string& k : keywords)
                EXPECT_TRUE(known.count(k)) << "\"" << k << "\" is no category of the language: " << text;
            for (const std::string& k : needed)
                EXPECT_TRUE(keywords.count(k)) << "no \"" << k << "\" form: " << text;
            // A language with one form needs no plural placeholder at all.
            EXPECT_GT(needed.size(), 1u) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, TranslateLocaleTest, ::testing::ValuesIn(translatetest::LocaleCodes()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "zh-CN" becomes "zh_CN".
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(TranslateContentTest, TranslationsDifferFromEnglishWhereTheLanguageHasItsOwnWords) {
    // A locale column copied from English by mistake would pass every other check.
    const engine::StringTable* english = Csv().GetTable("en");
    for (const std::string& code : translatetest::LocaleCodes()) {
        // English compared with itself would match on every key.
        if (code == "en") continue;
        const engine::StringTable* table = Csv().GetTable(code);
        int same = 0;
        for (const std::string& key : english->Keys())
            same += *table->GetLocalizedString(key) == *english->GetLocalizedString(key);
        // Some texts may rightly be the same in both languages, so up to 59 matches pass; a column
        // copied whole would match on every key.
        EXPECT_LT(same, 60) << code << " has " << same << " texts equal to English";
    }
}

// Texts that show a number with a unit, filled as the pages fill them, in every language.
TEST(TranslateContentTest, NumbersWithUnitsReadNaturallyInEachLanguage) {
    struct Case {
        std::string locale;
        double number;
        std::string seconds;  // Ui_Text_33
        std::string hours;    // Ui_Text_24
    };
    // The numbers are picked to reach different plural forms. 0.5 takes the plural in English but
    // the singular in French. Russian needs four: 21 goes with 1, 2 has its own form, 45 another,
    // and 1.5 the one for fractions. Turkish keeps the noun unchanged for 1 and 45. Fractions are
    // shown with a point in every language.
    const std::vector<Case> cases = {
        {"en", 1, "Quick visit for 1 second", "The maximum accumulation time is 1 hour"},
        {"en", 45, "Quick visit for 45 seconds", "The maximum accumulation time is 45 hours"},
        {"en", 0.5, "Quick visit for 0.5 seconds", "The maximum accumulation time is 0.5 hours"},
        {"de", 1, "Schneller Besuch für 1 Sekunde", "Maximal 1 Stunde ansammelbar"},
        {"de", 2, "Schneller Besuch für 2 Sekunden", "Maximal 2 Stunden ansammelbar"},
        {"es", 1, "Visita rápida durante 1 segundo", "El tiempo máximo acumulable es de 1 hora"},
        {"es", 45, "Visita rápida durante 45 segundos", "El tiempo máximo acumulable es de 45 horas"},
        {"fr", 1, "Visite express pendant 1 seconde", "Le cumul maximal est de 1 heure"},
        {"fr", 0.5, "Visite express pendant 0.5 seconde", "Le cumul maximal est de 0.5 heure"},
        {"fr", 45, "Visite express pendant 45 secondes", "Le cumul maximal est de 45 heures"},
        {"it", 1, "Visita veloce per 1 secondo", "Il tempo massimo accumulabile è di 1 ora"},
        {"it", 2, "Visita veloce per 2 secondi", "Il tempo massimo accumulabile è di 2 ore"},
        {"pt", 1, "Visita rápida durante 1 segundo", "O tempo máximo acumulável é de 1 hora"},
        {"pt", 45, "Visita rápida durante 45 segundos", "O tempo máximo acumulável é de 45 horas"},
        {"pt-BR", 1, "Visita rápida por 1 segundo", "O tempo máximo acumulável é de 1 hora"},
        {"pt-BR", 2, "Visita rápida por 2 segundos", "O tempo máximo acumulável é de 2 horas"},
        {"ru", 1, "Быстрый осмотр: 1 секунда", "Максимальное накопленное время — 1 час"},
        {"ru", 2, "Быстрый осмотр: 2 секунды", "Максимальное накопленное время — 2 часа"},
        {"ru", 45, "Быстрый осмотр: 45 секунд", "Максимальное накопленное время — 45 часов"},
        {"ru", 21, "Быстрый осмотр: 21 секунда", "Максимальное накопленное время — 21 час"},
        {"ru", 1.5, "Быстрый осмотр: 1.5 секунды", "Максимальное накопленное время — 1.5 часа"},
        {"tr", 1, "1 saniye hızlı ziyaret", "En fazla 1 saat biriktirilebilir"},
        {"tr", 45, "45 saniye hızlı ziyaret", "En fazla 45 saat biriktirilebilir"},
        {"ja", 45, "スピード見学 45秒", "最大45時間までためられます"},
        {"ko", 1, "빠른 관람 1초", "최대 1시간까지 누적됩니다"},
        {"zh-CN", 2, "快速游览 2 秒", "最长可累计2小时"},
        {"vi", 1, "Tham quan nhanh trong 1 giây", "Thời gian tích lũy tối đa là 1 giờ"},
        {"id", 45, "Kunjungan kilat selama 45 detik", "Waktu akumulasi maksimum adalah 45 jam"},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale + " " + std::to_string(c.number));
        const engine::StringTable* table = Csv().GetTable(c.locale);
        ASSERT_NE(table, nullptr);
        covered.insert(c.locale);
        // The locale is passed along with the text because it decides which plural branch the
        // number selects.
        EXPECT_EQ(
            engine::CompositeFormat::FormatIn(c.locale, *table->GetLocalizedString("Ui_Text_33"), c.number),
            c.seconds);
        EXPECT_EQ(
            engine::CompositeFormat::FormatIn(c.locale, *table->GetLocalizedString("Ui_Text_24"), c.number),
            c.hours);
    }
    // Each case's locale was found in the CSV, so equal counts mean no language lacks a case;
    // adding a locale requires adding a case here.
    EXPECT_EQ(covered.size(), translatetest::LocaleCodes().size());
}

}  // namespace
