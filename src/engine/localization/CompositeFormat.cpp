/*
 * Fills numbered placeholders in a text with formatted values and picks plural branches by locale.
 * Format and FormatIn hand pointers to their arguments to Fill, which scans the text once and asks
 * FormatValue for each plain placeholder or Plural for a branching one; Plural calls Fill again on
 * the branch it chose. Numbers are first turned into a Decimal, a string of digits with an
 * exponent, and all rounding and layout work on those digits. A missing value means the format
 * doesn't suit the argument, and Fill then leaves the placeholder as written.
 */
#include "engine/localization/CompositeFormat.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/PluralRules.h"

namespace engine {

namespace {

// A number as significant decimal digits: value = 0.d1d2d3... x 10^(exponent + 1), i.e. the first
// digit stands for 10^exponent. Zero has the digit "0" and exponent 0.
struct Decimal {
    bool negative = false;
    std::string digits;
    // 1234.5 has the digits "12345" and exponent 3; 0.012 has "12" and exponent -2.
    int exponent = 0;
};

// Rounds to `keep` significant digits, halves away from zero (as the digits are exact, a 5 or more
// in the first dropped place means at least a half).
void RoundSignificant(Decimal& d, int keep) {
    // Happens when a small number is asked for few places: 0.001 has exponent -3, so one place
    // gives keep = -3 + 1 + 1 = -1.
    if (keep < 0) {
        // Below the last kept place: nothing is left.
        d.digits.assign(1, '0');
        d.exponent = 0;
        return;
    }
    if (static_cast<int>(d.digits.size()) <= keep) return;
    bool up = d.digits[static_cast<size_t>(keep)] >= '5';
    d.digits.resize(static_cast<size_t>(keep));
    // The carry runs left through the nines. For 9.96 kept to two digits, "99" turns into "00", a
    // "1" goes in front and the exponent rises to 1, giving 10.0. With `keep` 0 the loop is
    // skipped, and 0.06 to one place becomes 0.1.
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        }
    }
    if (d.digits.empty()) {
        // Everything was rounded away.
        d.digits.assign(1, '0');
        d.exponent = 0;
    }
}

void StripTrailingZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    // Rounding can leave a negative number at zero; dropping the sign here avoids "-0".
    if (d.digits == "0") {
        d.exponent = 0;
        d.negative = false;
    }
}

Decimal FromDouble(double value) {
    Decimal d;
    d.negative = std::signbit(value);
    double mag = std::fabs(value);
    if (mag == 0.0) {
        d.digits.assign(1, '0');
        d.negative = false;
        return d;
    }
    char buf[128];
    // Gives 41 significant digits, far more than are kept for output, so the rounding is left to
    // RoundSignificant. The text is about 50 characters at its longest and fits the buffer.
    std::snprintf(buf, sizeof buf, "%.40e", mag);
    std::string s(buf);
    size_t e = s.find('e');
    // Taking digits alone skips the decimal mark, whichever one the C locale prints.
    for (size_t i = 0; i < e; ++i)
        if (std::isdigit(static_cast<unsigned char>(s[i]))) d.digits += s[i];
    d.exponent = std::atoi(s.c_str() + e + 1);
    return d;
}

Decimal FromUnsigned(uint64_t value, bool negative) {
    Decimal d;
    d.digits = std::to_string(value);
    d.exponent = static_cast<int>(d.digits.size()) - 1;
    d.negative = negative && value != 0;
    return d;
}

Decimal FromSigned(int64_t value) {
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose positive value
    // doesn't fit the signed type.
    uint64_t mag = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    return FromUnsigned(mag, value < 0);
}

std::string Sign(const Decimal& d) {
    return d.negative ? "-" : "";
}

// Digits laid out in fixed notation with exactly `decimals` places (rounding first).
std::string Fixed(Decimal d, int decimals, bool groups) {
    // The digits to keep are those before the point, exponent + 1, plus the places: 1234.56 to one
    // place keeps 3 + 1 + 1 = 5 digits, giving 1234.6. The exponent may change here, so the layout
    // below has to come after it.
    RoundSignificant(d, d.exponent + 1 + decimals);
    std::string intPart, fracPart;
    int n = static_cast<int>(d.digits.size());
    // Positions outside the stored digits read as zero: before them for 0.012, whose first decimal
    // is position -1, and after them when more places are asked for than there are digits.
    auto digitAt = [&](int pos) { return pos >= 0 && pos < n ? d.digits[static_cast<size_t>(pos)] : '0'; };
    if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i)
            intPart += digitAt(i);
    } else {
        intPart = "0";
    }
    for (int k = 1; k <= decimals; ++k)
        fracPart += digitAt(d.exponent + k);
    // -0.001 to two places is "0.00": the sign goes with the rounded value.
    bool zero = true;
    for (char c : intPart + fracPart)
        zero = zero && c == '0';
    if (zero) d.negative = false;
    if (groups) {
        std::string grouped;
        int len = static_cast<int>(intPart.size());
        for (int i = 0; i < len; ++i) {
            // A comma goes in wherever a multiple of three digits remains: in "1234567" that is at
            // i = 1 and i = 4, giving "1,234,567".
            if (i > 0 && (len - i) % 3 == 0) grouped += ',';
            grouped += intPart[static_cast<size_t>(i)];
        }
        intPart = grouped;
    }
    return Sign(d) + intPart + (decimals > 0 ? "." + fracPart : "");
}

// Pads to at least two digits, so 5 gives "E+05" and -12 gives "E-12".
std::string Exponent(int e) {
    std::string digits = std::to_string(e < 0 ? -e : e);
    if (digits.size() < 2) digits = "0" + digits;
    return std::string(e < 0 ? "E-" : "E+") + digits;
}

// The general form with at most `precision` significant digits.
std::string General(Decimal d, int precision) {
    RoundSignificant(d, precision);
    StripTrailingZeros(d);
    std::string out = Sign(d);
    int e = d.exponent;
    // Tested after rounding, which can raise the exponent. With seven digits, 1234567 has exponent
    // 6 and is written out, while 12345678 has 7 and becomes "1.234568E+07". At the small end,
    // 0.0001 stays plain and 0.00001 becomes "1E-05".
    if (e > -5 && e < precision) {
        int n = static_cast<int>(d.digits.size());
        if (e >= 0) {
            for (int i = 0; i <= e; ++i)
                out += i < n ? d.digits[static_cast<size_t>(i)] : '0';
            if (n > e + 1) out.append(1, '.').append(d.digits, static_cast<size_t>(e + 1));
        } else {
            // Exponent -3 needs two zeros after the point, so the digits "123" give "0.00123".
            out.append("0.").append(static_cast<size_t>(-e - 1), '0').append(d.digits);
        }
        return out;
    }
    out.append(d.digits, 0, 1);
    if (d.digits.size() > 1) out.append(1, '.').append(d.digits, 1);
    return out + Exponent(e);
}

struct FormatSpecifier {
    char kind = 0;       // upper-case letter, 0 for the plain form
    int precision = -1;  // -1: the format's default
};

// Accepts a letter with up to two digits: "n2" becomes kind N with precision 2, while "F123" and
// patterns such as "0.00" are refused. Whether the letter suits the value is decided later, by the
// type's own formatter.
std::optional<FormatSpecifier> ParseSpecifier(std::string_view specifier) {
    FormatSpecifier s;
    if (specifier.empty()) return s;
    if (!std::isalpha(static_cast<unsigned char>(specifier[0]))) return std::nullopt;
    s.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
    if (specifier.size() > 1) {
        if (specifier.size() > 3) return std::nullopt;
        int p = 0;
        for (char c : specifier.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
            p = p * 10 + (c - '0');
        }
        s.precision = p;
    }
    return s;
}

std::optional<std::string> FormatFloating(double value, int significant, const FormatSpecifier& specifier) {
    // NaN and the infinities have no digits, so they must be dealt with before FromDouble.
    if (std::isnan(value)) return specifier.kind == 'D' ? std::nullopt : std::optional<std::string>("NaN");
    if (std::isinf(value)) {
        if (specifier.kind == 'D') return std::nullopt;
        return std::string(value < 0 ? "-Infinity" : "Infinity");
    }
    Decimal d = FromDouble(value);
    switch (specifier.kind) {
        case 0:
            return General(d, significant);
        case 'G':
            // "G0" means the same as "G": the type's own precision.
            return General(d, specifier.precision > 0 ? specifier.precision : significant);
        case 'F':
        case 'N':
            // The number is first taken to the type's precision, then to the places asked for.
            RoundSignificant(d, significant);
            return Fixed(d, specifier.precision >= 0 ? specifier.precision : 2, specifier.kind == 'N');
        default:
            return std::nullopt;
    }
}

std::optional<std::string> FormatInteger(const Decimal& d, const FormatSpecifier& specifier) {
    switch (specifier.kind) {
        case 0:
        case 'G':
            // A plain integer keeps all its digits; G with a precision may round it, so "G2" turns
            // 1234 into "1.2E+03".
            return specifier.kind == 'G' && specifier.precision > 0 ? General(d, specifier.precision)
                                                                    : Sign(d) + d.digits;
        case 'D': {
            std::string digits = d.digits;
            // The precision is a minimum width without the sign: "D5" turns -42 into "-00042", and
            // longer numbers are not cut.
            if (specifier.precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(specifier.precision) - digits.size(), '0');
            return Sign(d) + digits;
        }
        case 'F':
        case 'N':
            return Fixed(d, specifier.precision >= 0 ? specifier.precision : 2, specifier.kind == 'N');
        default:
            return std::nullopt;
    }
}

}  // namespace

// Texts and booleans are returned before the specifier is checked, so even a malformed one does no
// harm to them. For numbers it gives nullopt.
std::optional<std::string> CompositeFormat::FormatValue(const FormatArg& arg, std::string_view specText) {
    std::optional<FormatSpecifier> specifier = ParseSpecifier(specText);
    const FormatArg::Value& v = arg.value();
    if (const auto* s = std::get_if<std::string>(&v)) return *s;  // texts ignore the format
    if (const auto* b = std::get_if<bool>(&v)) return std::string(*b ? "True" : "False");
    if (!specifier) return std::nullopt;
    if (const auto* i = std::get_if<int64_t>(&v)) return FormatInteger(FromSigned(*i), *specifier);
    if (const auto* u = std::get_if<uint64_t>(&v)) return FormatInteger(FromUnsigned(*u, false), *specifier);
    // A float widened to double shows digits it never really had: 0.1f is 0.10000000149... Seven
    // significant digits bring it back to "0.1".
    if (const auto* f = std::get_if<float>(&v)) return FormatFloating(*f, 7, *specifier);
    if (const auto* d = std::get_if<double>(&v)) return FormatFloating(*d, 15, *specifier);
    return std::nullopt;
}

std::string CompositeFormat::ToGeneralString(float value) {
    // Dereferencing needs no check, since the plain form gives a text for every float, NaN and the
    // infinities included.
    return *FormatValue(FormatArg(value), "");
}

std::string CompositeFormat::ToGeneralString(double value) {
    return *FormatValue(FormatArg(value), "");
}

namespace {

using Args = std::vector<const FormatArg*>;

// Declared ahead because Plural and Fill call each other.
std::string Fill(std::string_view localeCode, std::string_view format, const Args& args);

bool IsNumber(const FormatArg& arg) {
    const FormatArg::Value& v = arg.value();
    return !std::holds_alternative<std::string>(v) && !std::holds_alternative<bool>(v);
}

// The rest of "{index,plural,one{...} other{...}}" from just after "plural": the branches up to
// the closing brace. `p` ends on that brace. False when it is malformed or has no "other".
bool ParseBranches(std::string_view format, size_t& p,
                   std::vector<std::pair<PluralCategory, std::string_view>>& out) {
    const size_t n = format.size();
    auto skipSpaces = [&] {
        while (p < n && format[p] == ' ')
            ++p;
    };
    skipSpaces();
    if (p >= n || format[p] != ',') return false;
    ++p;
    bool other = false;
    for (;;) {
        skipSpaces();
        if (p >= n) return false;
        // The only successful way out, with `p` on the closing brace, where Fill picks up again.
        if (format[p] == '}') return other;
        const size_t start = p;
        while (p < n && std::islower(static_cast<unsigned char>(format[p])))
            ++p;
        PluralCategory category;
        if (!PluralRules::FromKeyword(format.substr(start, p - start), category)) return false;
        skipSpaces();
        if (p >= n || format[p] != '{') return false;
        const size_t body = ++p;
        int depth = 1;
        // Counting the depth lets a branch hold placeholders of its own: in "one{{1} has #}" the
        // body is "{1} has #". The loop stops one past the matching brace, hence the p - 1 below.
        while (p < n && depth > 0) {
            if (format[p] == '{') ++depth;
            if (format[p] == '}') --depth;
            ++p;
        }
        if (depth != 0) return false;
        out.emplace_back(category, format.substr(body, p - 1 - body));
        other = other || category == PluralCategory::Other;
    }
}

// The branch for the number's category in the locale (else "other"), "#" standing for the number.
std::optional<std::string> Plural(std::string_view localeCode, const FormatArg& arg,
                                  const std::vector<std::pair<PluralCategory, std::string_view>>& branches,
                                  const Args& args) {
    if (!IsNumber(arg)) return std::nullopt;
    const std::string number = *CompositeFormat::FormatValue(arg, "");
    // The category is chosen from the number's plain text, the same one that replaces "#".
    const PluralCategory category = PluralRules::Select(localeCode, number);
    std::string_view chosen;
    // "other" is remembered as the fallback while the search goes on, so an exact category wins
    // even when it is written after it. ParseBranches has made sure that an "other" exists.
    for (const auto& [c, text] : branches) {
        if (c == category) {
            chosen = text;
            break;
        }
        if (c == PluralCategory::Other) chosen = text;
    }
    std::string withNumber;
    // Each "#" is replaced, those inside nested placeholders too, so a nested plural shows the
    // outer number.
    for (char c : chosen)
        if (c == '#')
            withNumber += number;
        else
            withNumber += c;
    // The branch's own placeholders are filled from the same arguments. A number's text has no
    // braces, so inserting it can't create a placeholder.
    return Fill(localeCode, withNumber, args);
}

std::string Fill(std::string_view localeCode, std::string_view format, const Args& args) {
    std::string out;
    out.reserve(format.size() + 16);
    size_t i = 0, n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            // A doubled brace gives one, and a single stray one is kept as it is.
            out += '}';
            i += (i + 1 < n && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // {index[,alignment][:format]}
        size_t p = i + 1;
        auto isDigit = [&](size_t at) {
            return at < n && std::isdigit(static_cast<unsigned char>(format[at]));
        };
        auto skipSpaces = [&] {
            while (p < n && format[p] == ' ')
                ++p;
        };
        // `ok` turns false at the first part that doesn't fit and the later steps then do nothing,
        // so all failures meet in the one check before the value is formatted.
        bool ok = isDigit(p);
        long index = 0;
        // The limit keeps `index` from overflowing. Digits beyond it stay unread, so no closing
        // brace is found and the placeholder counts as malformed.
        while (ok && isDigit(p) && index < 1000000)
            index = index * 10 + (format[p++] - '0');
        skipSpaces();
        // Looks past the comma without moving `p`, so the alignment can still be read from there
        // when the word isn't "plural".
        size_t word = p + 1;
        while (word < n && format[word] == ' ')
            ++word;
        if (ok && p < n && format[p] == ',' && format.substr(word).starts_with("plural")) {
            // {index,plural,one{# hour} other{# hours}}
            p = word + 6;
            std::vector<std::pair<PluralCategory, std::string_view>> branches;
            std::optional<std::string> text;
            // An index past the arguments leaves `text` unset, just as a malformed branch list or
            // a non-number argument does.
            if (ParseBranches(format, p, branches) && index < static_cast<long>(args.size()))
                text = Plural(localeCode, *args[static_cast<size_t>(index)], branches, args);
            if (!text) {
                // As written, up to the brace that closes it when there is one.
                size_t end = i + 1;
                // Ends one past the matching brace, or at the end of the text if there is none.
                // Skipping the whole block keeps its branches from being filled as loose text.
                for (int depth = 1; end < n && depth > 0; ++end)
                    depth += format[end] == '{' ? 1 : format[end] == '}' ? -1 : 0;
                out += format.substr(i, end - i);
                i = end;
                continue;
            }
            out += *text;
            i = p + 1;
            continue;
        }
        long alignment = 0;
        bool leftAlign = false;
        if (ok && p < n && format[p] == ',') {
            ++p;
            skipSpaces();
            if (p < n && format[p] == '-') {
                leftAlign = true;
                ++p;
            }
            ok = isDigit(p);
            // Stops once the width reaches 10000, so it stays below 100000 and bounds the padding
            // made later.
            while (ok && isDigit(p) && alignment < 10000)
                alignment = alignment * 10 + (format[p++] - '0');
            skipSpaces();
        }
        std::string_view specifier;
        if (ok && p < n && format[p] == ':') {
            size_t start = ++p;
            // An opening brace ends the specifier as well; it fails the closing check, so "{0:{1}"
            // keeps "{0:" as text and still fills {1}.
            while (p < n && format[p] != '}' && format[p] != '{')
                ++p;
            specifier = format.substr(start, p - start);
        }
        ok = ok && p < n && format[p] == '}';
        // Copies just the brace and goes on with the next character, so "{x {0}" still gets its
        // argument filled in.
        if (!ok) {
            out += '{';
            ++i;
            continue;
        }
        std::string_view whole = format.substr(i, p + 1 - i);
        i = p + 1;
        std::optional<std::string> text;
        if (index < static_cast<long>(args.size()))
            text = CompositeFormat::FormatValue(*args[static_cast<size_t>(index)], specifier);
        // The untouched placeholder stays visible in the result when its index has no argument or
        // its specifier doesn't suit the value.
        if (!text) {
            out += whole;
            continue;
        }
        // The width counts bytes of the string, and longer texts are not cut. With 42, "{0,5}"
        // puts three spaces before the number and "{0,-5}" puts them after it.
        if (static_cast<long>(text->size()) < alignment) {
            std::string pad(static_cast<size_t>(alignment) - text->size(), ' ');
            *text = leftAlign ? *text + pad : pad + *text;
        }
        out += *text;
    }
    return out;
}

// The pointers refer to the caller's argument list, which lives until the full call to Format or
// FormatIn ends; they must not be kept beyond that.
Args Pointers(std::initializer_list<FormatArg> argList) {
    Args args;
    for (const FormatArg& a : argList)
        args.push_back(&a);
    return args;
}

}  // namespace

std::string CompositeFormat::Format(std::string_view format, std::initializer_list<FormatArg> args) {
    // Texts come from the selected locale's table, so its plural rules choose their forms.
    const Locale* locale = LocalizationSettings::SelectedLocale();
    // Without a selected locale the plural rules get an empty code; plain placeholders don't
    // depend on the locale at all.
    return Fill(locale ? std::string_view(locale->Code()) : std::string_view(), format, Pointers(args));
}

std::string CompositeFormat::FormatIn(std::string_view localeCode, std::string_view format,
                                      std::initializer_list<FormatArg> args) {
    return Fill(localeCode, format, Pointers(args));
}

}  // namespace engine
