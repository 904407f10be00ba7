// Plural categories per language and the plural placeholder of translator texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/CompositeFormat.h"
#include "engine/localization/PluralRules.h"

namespace {

using engine::CompositeFormat;
using engine::PluralCategory;
using engine::PluralRules;

// Short names for the categories keep the rows of the table below readable.
constexpr PluralCategory One = PluralCategory::One;
constexpr PluralCategory Few = PluralCategory::Few;
constexpr PluralCategory Many = PluralCategory::Many;
constexpr PluralCategory Other = PluralCategory::Other;

// The number is a text because its written form matters: in English "1" is One but "1.0" is Other,
// a difference that a numeric type would lose.
struct RuleCase {
    std::string locale;
    std::string number;
    PluralCategory expected;
};

class PluralRuleTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PluralRuleTest, SelectsTheLanguagesCategory) {
    const RuleCase& c = GetParam();
    // On a mismatch the message gives the category actually chosen by its keyword, next to the
    // locale and the number.
    EXPECT_EQ(PluralRules::Select(c.locale, c.number), c.expected)
        << c.locale << " " << c.number << " gave "
        << PluralRules::Keyword(PluralRules::Select(c.locale, c.number));
}

// Russian looks at the last digit and the last two digits. 21 ends in 1 and is One, but 11 and 111
// end in 11 and are Many; 22 ends in 2 and is Few, but 12 is Many. 1,001 counts as 1001 and is
// One. The number of 21 digits ends in 01 and is One too, which a conversion to a 64-bit integer
// could not find out. In Spanish 2000000 is Many as a whole number of millions, while 1000001 is
// Other. The sign is ignored, so -1 is One in English.
INSTANTIATE_TEST_SUITE_P(
    Languages, PluralRuleTest,
    ::testing::Values(
        // English and German: one only for a whole 1.
        RuleCase{"en", "1", One}, RuleCase{"en", "0", Other}, RuleCase{"en", "2", Other},
        RuleCase{"en", "1.5", Other}, RuleCase{"en", "1.0", Other}, RuleCase{"en", "21", Other},
        RuleCase{"en", "-1", One}, RuleCase{"de", "1", One}, RuleCase{"de", "45", Other},
        // Spanish and Turkish: n = 1; Spanish keeps a form for whole millions.
        RuleCase{"es", "1", One}, RuleCase{"es", "1.0", One}, RuleCase{"es", "1.5", Other},
        RuleCase{"es", "0", Other}, RuleCase{"es", "1000000", Many}, RuleCase{"es", "2000000", Many},
        RuleCase{"es", "1000001", Other}, RuleCase{"tr", "1", One}, RuleCase{"tr", "2", Other},
        RuleCase{"tr", "1000000", Other},
        // French and Brazilian Portuguese: 0 and 1 (with any fraction) are singular.
        RuleCase{"fr", "0", One}, RuleCase{"fr", "1", One}, RuleCase{"fr", "1.5", One},
        RuleCase{"fr", "2", Other}, RuleCase{"fr", "1000000", Many}, RuleCase{"pt-BR", "0", One},
        RuleCase{"pt-br", "1", One}, RuleCase{"pt-BR", "2", Other}, RuleCase{"pt-BR", "3000000", Many},
        // European Portuguese and Italian: a whole 1 only.
        RuleCase{"pt", "0", Other}, RuleCase{"pt", "1", One}, RuleCase{"pt", "1.5", Other},
        RuleCase{"pt", "1000000", Many}, RuleCase{"it", "1", One}, RuleCase{"it", "0", Other},
        RuleCase{"it", "1000000", Many},
        // Russian: by the last digits, fractions apart.
        RuleCase{"ru", "1", One}, RuleCase{"ru", "21", One}, RuleCase{"ru", "101", One},
        RuleCase{"ru", "11", Many}, RuleCase{"ru", "2", Few}, RuleCase{"ru", "4", Few},
        RuleCase{"ru", "22", Few}, RuleCase{"ru", "12", Many}, RuleCase{"ru", "14", Many},
        RuleCase{"ru", "5", Many}, RuleCase{"ru", "0", Many}, RuleCase{"ru", "45", Many},
        RuleCase{"ru", "111", Many}, RuleCase{"ru", "1.5", Other}, RuleCase{"ru", "1000000", Many},
        // One form for every number.
        RuleCase{"ja", "1", Other}, RuleCase{"ko", "1", Other}, RuleCase{"zh-CN", "1", Other},
        RuleCase{"vi", "1", Other}, RuleCase{"id", "1", Other},
        // Not numbers, unknown languages.
        RuleCase{"en", "", Other}, RuleCase{"en", "one", Other}, RuleCase{"en", "1x", Other},
        RuleCase{"xx", "1", Other}, RuleCase{"", "1", Other},
        // Grouped digits as "N0" writes them; integer parts longer than 64 bits.
        RuleCase{"ru", "1,001", One}, RuleCase{"ru", "123456789012345678901", One}));

// Other is in each of these lists and stands last, because it is the form that remains when no
// other category fits.
TEST(PluralRulesTest, EachLanguageNamesTheCategoriesItsTextsNeed) {
    using V = std::vector<PluralCategory>;
    // Pairs a locale with its full list of categories. The comparison is on vectors, so the order
    // counts as well as the content.
    struct Case {
        std::string locale;
        V expected;
    };
    // Portuguese and Brazilian Portuguese have the same list, although they choose differently for
    // 0: Other in the first and One in the second.
    for (const Case& c : std::vector<Case>{{"en", {One, Other}},
                                           {"de", {One, Other}},
                                           {"tr", {One, Other}},
                                           {"es", {One, Many, Other}},
                                           {"fr", {One, Many, Other}},
                                           {"it", {One, Many, Other}},
                                           {"pt", {One, Many, Other}},
                                           {"pt-BR", {One, Many, Other}},
                                           {"ru", {One, Few, Many, Other}},
                                           {"ja", {Other}},
                                           {"ko", {Other}},
                                           {"zh-CN", {Other}},
                                           {"vi", {Other}},
                                           {"id", {Other}}})
        EXPECT_EQ(PluralRules::Categories(c.locale), c.expected) << c.locale;
}

// One row: the locale decides which branch of the text is taken, so the same text can give
// different results in two rows.
struct PluralFormatCase {
    std::string locale;
    std::string format;
    std::string expected;
};

class PluralFormatTest : public ::testing::TestWithParam<PluralFormatCase> {};

// The arguments are the same for every row: 1, 45, 2.5f, "Zoo", 22, 0.
TEST_P(PluralFormatTest, FillsTheBranchOfTheNumbersCategory) {
    const PluralFormatCase& c = GetParam();
    // The locale goes in apart from the text. With argument 5, which is 0, English takes "other"
    // and gives "0 hours", while French takes "one" and gives "0 heure".
    EXPECT_EQ(CompositeFormat::FormatIn(c.locale, c.format, 1, 45, 2.5f, "Zoo", 22, 0), c.expected)
        << c.locale << " " << c.format;
}

// The number picks a branch and # inside it is replaced by that number: 22 in Russian is Few and
// gives "22 часа", 45 is Many and gives "45 часов", and 2.5 is Other. A branch need not contain #,
// as "eine Stunde" shows. Blanks around the parts are allowed. A plural without an "other" branch,
// with an unknown category word or with unbalanced braces is left whole, so the translator's
// mistake stays visible in the output. The same happens when the argument is a text or does not
// exist.
INSTANTIATE_TEST_SUITE_P(
    Texts, PluralFormatTest,
    ::testing::Values(
        PluralFormatCase{"en", "for {0,plural,one{# hour} other{# hours}}", "for 1 hour"},
        PluralFormatCase{"en", "for {1,plural,one{# second} other{# seconds}}", "for 45 seconds"},
        PluralFormatCase{"en", "{2,plural,one{# hour} other{# hours}}", "2.5 hours"},
        PluralFormatCase{"en", "{5, plural, one {# hour} other {# hours}}", "0 hours"},
        PluralFormatCase{"fr", "{5,plural,one{# heure} other{# heures}}", "0 heure"},
        PluralFormatCase{"ru", "{0,plural,one{# час} few{# часа} many{# часов} other{# часа}}", "1 час"},
        PluralFormatCase{"ru", "{4,plural,one{# час} few{# часа} many{# часов} other{# часа}}", "22 часа"},
        PluralFormatCase{"ru", "{1,plural,one{# час} few{# часа} many{# часов} other{# часа}}", "45 часов"},
        PluralFormatCase{"ru", "{2,plural,one{# час} few{# часа} many{# часов} other{# часа}}", "2.5 часа"},
        // A category the text lacks falls back to "other"; one form serves every number.
        PluralFormatCase{"ru", "{0,plural,other{# с}}", "1 с"},
        PluralFormatCase{"ja", "{1,plural,other{#秒}}", "45秒"},
        // Other placeholders inside a branch and around it.
        PluralFormatCase{"en", "{3}: {0,plural,one{# visit in {3}} other{# visits}} ({1})",
                         "Zoo: 1 visit in Zoo (45)"},
        PluralFormatCase{"de", "{1,plural,one{eine Stunde} other{# Stunden}} lang x{0}",
                         "45 Stunden lang x1"},
        PluralFormatCase{"de", "{0,plural,one{eine Stunde} other{# Stunden}}", "eine Stunde"},
        // Malformed plural placeholders, or one over a text, stay as written.
        PluralFormatCase{"en", "{0,plural,one{# hour}}", "{0,plural,one{# hour}}"},
        PluralFormatCase{"en", "{0,plural,single{#} other{#}}", "{0,plural,single{#} other{#}}"},
        PluralFormatCase{"en", "{0,plural,one{# hour} other{# hours}",
                         "{0,plural,one{# hour} other{# hours}"},
        PluralFormatCase{"en", "{0,plural,one{# hour other{# hours}}",
                         "{0,plural,one{# hour other{# hours}}"},
        PluralFormatCase{"en", "{3,plural,one{#} other{#}}", "{3,plural,one{#} other{#}}"},
        PluralFormatCase{"en", "{9,plural,one{#} other{#}}", "{9,plural,one{#} other{#}}"}));

}  // namespace
