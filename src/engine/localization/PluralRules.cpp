/*
 * Chooses a plural category from the digits of a number as displayed. The locale code is reduced
 * to a rule set, the text is split into integer and fraction operands, and Select applies the rule
 * to them. Categories reads the same rule set, so both must change together when a language's rule
 * changes. Keyword and FromKeyword translate categories to and from their names in texts.
 */
#include "engine/localization/PluralRules.h"

#include <cctype>
#include <cstdint>
#include <string>

namespace engine {

namespace {

// The operands of the rules: i the integer digits, v the count of visible fraction digits, f those
// digits as a number. Integer parts beyond 18 digits keep their last 18, which is all the rules read.
struct Operands {
    uint64_t i = 0;
    int v = 0;
    uint64_t f = 0;
};

// The sign is dropped and commas before the point are skipped: "-1,234.50" gives i = 1234, v = 2,
// f = 50. Any other character, a second point or a text without digits gives false, and out may
// then be partly filled.
bool Parse(std::string_view text, Operands& out) {
    size_t p = 0;
    if (p < text.size() && (text[p] == '-' || text[p] == '+')) ++p;
    bool digits = false, point = false;
    for (; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c == ',' && !point) continue;  // group separators of "N0"
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        digits = true;
        const unsigned d = static_cast<unsigned>(c - '0');
        if (!point) {
            // The remainder drops the leading digit once 18 are held, so the product cannot
            // overflow 64 bits.
            out.i = (out.i % 100000000000000000ULL) * 10 + d;
        } else if (out.v < 18) {
            out.f = out.f * 10 + d;
            ++out.v;
        }
    }
    return digits;
}

enum class Rules { None, OneIfOneInteger, OneIfZeroOrOne, OneIfExactlyOne, Slavic };

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct LocaleRules {
    Rules rules = Rules::None;
    // Whether a million and its multiples take their own form ("1000000 de segundos").
    bool millions = false;
};

LocaleRules RulesOf(std::string_view localeCode) {
    const std::string code = Lower(localeCode);
    // Without a separator the whole code is the language. "pt-BR" becomes "pt-br" with language
    // "pt", and the full code then separates the two Portuguese rules.
    const std::string language = code.substr(0, code.find_first_of("-_"));
    if (language == "en" || language == "de") return {Rules::OneIfOneInteger, false};
    if (language == "it") return {Rules::OneIfOneInteger, true};
    if (language == "es") return {Rules::OneIfExactlyOne, true};
    if (language == "tr") return {Rules::OneIfExactlyOne, false};
    if (language == "fr") return {Rules::OneIfZeroOrOne, true};
    if (language == "pt") {
        // Brazilian Portuguese counts 0 and 1 as singular, European Portuguese only 1.
        if (code == "pt" || code == "pt-pt" || code == "pt_pt") return {Rules::OneIfOneInteger, true};
        return {Rules::OneIfZeroOrOne, true};
    }
    if (language == "ru") return {Rules::Slavic, false};
    // Japanese, Korean, Chinese, Vietnamese, Indonesian and whatever we do not know: one form.
    return {Rules::None, false};
}

}  // namespace

PluralCategory PluralRules::Select(std::string_view localeCode, std::string_view number) {
    const LocaleRules lr = RulesOf(localeCode);
    Operands o;
    if (lr.rules == Rules::None || !Parse(number, o)) return PluralCategory::Other;
    const bool integer = o.v == 0;
    switch (lr.rules) {
        case Rules::None:
            break;
        case Rules::OneIfOneInteger:
            // "1" is One, but "1.0" has a visible fraction digit and falls through to Other.
            if (o.i == 1 && integer) return PluralCategory::One;
            break;
        case Rules::OneIfExactlyOne:
            // n = 1: "1" and "1.0" alike.
            if (o.i == 1 && o.f == 0) return PluralCategory::One;
            break;
        case Rules::OneIfZeroOrOne:
            // The fraction is not read: "0.5" and "1.9" are One, "2" is not.
            if (o.i == 0 || o.i == 1) return PluralCategory::One;
            break;
        case Rules::Slavic: {
            if (!integer) return PluralCategory::Other;
            // The last digit decides, except in the teens: 21 is One and 22 is Few, while 11, 12
            // and 112 are Many, as are 0 and 5. Fractions have already left as Other.
            const uint64_t m10 = o.i % 10, m100 = o.i % 100;
            if (m10 == 1 && m100 != 11) return PluralCategory::One;
            if (m10 >= 2 && m10 <= 4 && (m100 < 12 || m100 > 14)) return PluralCategory::Few;
            return PluralCategory::Many;
        }
    }
    // "2,000,000" in Spanish is Many. Zero needs its own test because it too divides evenly by a
    // million.
    if (lr.millions && integer && o.i != 0 && o.i % 1000000 == 0) return PluralCategory::Many;
    return PluralCategory::Other;
}

std::vector<PluralCategory> PluralRules::Categories(std::string_view localeCode) {
    const LocaleRules lr = RulesOf(localeCode);
    switch (lr.rules) {
        case Rules::None:
            return {PluralCategory::Other};
        case Rules::Slavic:
            return {PluralCategory::One, PluralCategory::Few, PluralCategory::Many, PluralCategory::Other};
        // The remaining rules share One and Other; Many joins only where millions have their own
        // form.
        default:
            if (lr.millions) return {PluralCategory::One, PluralCategory::Many, PluralCategory::Other};
            return {PluralCategory::One, PluralCategory::Other};
    }
}

std::string_view PluralRules::Keyword(PluralCategory category) {
    switch (category) {
        case PluralCategory::Zero:
            return "zero";
        case PluralCategory::One:
            return "one";
        case PluralCategory::Two:
            return "two";
        case PluralCategory::Few:
            return "few";
        case PluralCategory::Many:
            return "many";
        case PluralCategory::Other:
            break;
    }
    return "other";
}

bool PluralRules::FromKeyword(std::string_view keyword, PluralCategory& out) {
    // Searches through Keyword so the spellings live in one place. The match is exact, case
    // included, and out is untouched on failure.
    for (PluralCategory c : {PluralCategory::Zero, PluralCategory::One, PluralCategory::Two,
                             PluralCategory::Few, PluralCategory::Many, PluralCategory::Other})
        if (Keyword(c) == keyword) {
            out = c;
            return true;
        }
    return false;
}

}  // namespace engine
