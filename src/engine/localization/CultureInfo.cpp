/*
 * Turns culture names and POSIX locale values into a language, script and region checked against
 * fixed tables. Strict lookups go through Parse, which splits the tag, brings each part to the
 * case its table uses and looks it up. POSIX values are first stripped of modifier and codeset,
 * use Parse for the language alone, and then take on a script and region. BuildName joins the
 * parts into the name, which is what equality and IsInvariant look at, so it has to run after the
 * parts change.
 */
#include "engine/localization/CultureInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_set>
#include <vector>

namespace engine {

namespace {

// ISO 639-1 languages, and the few three-letter ones with no two-letter code that devices report.
const std::unordered_set<std::string>& Languages() {
    // Built on the first call and shared afterwards. The keys are lower case and the lookup is
    // exact, so callers pass text through Lower first.
    static const std::unordered_set<std::string> set = {
        "aa", "ab", "ae", "af", "ak", "am", "an", "ar", "as",  "av",  "ay",  "az",  "ba",  "be", "bg", "bh",
        "bi", "bm", "bn", "bo", "br", "bs", "ca", "ce", "ch",  "co",  "cr",  "cs",  "cu",  "cv", "cy", "da",
        "de", "dv", "dz", "ee", "el", "en", "eo", "es", "et",  "eu",  "fa",  "ff",  "fi",  "fj", "fo", "fr",
        "fy", "ga", "gd", "gl", "gn", "gu", "gv", "ha", "he",  "hi",  "ho",  "hr",  "ht",  "hu", "hy", "hz",
        "ia", "id", "ie", "ig", "ii", "ik", "io", "is", "it",  "iu",  "ja",  "jv",  "ka",  "kg", "ki", "kj",
        "kk", "kl", "km", "kn", "ko", "kr", "ks", "ku", "kv",  "kw",  "ky",  "la",  "lb",  "lg", "li", "ln",
        "lo", "lt", "lu", "lv", "mg", "mh", "mi", "mk", "ml",  "mn",  "mr",  "ms",  "mt",  "my", "na", "nb",
        "nd", "ne", "ng", "nl", "nn", "no", "nr", "nv", "ny",  "oc",  "oj",  "om",  "or",  "os", "pa", "pi",
        "pl", "ps", "pt", "qu", "rm", "rn", "ro", "ru", "rw",  "sa",  "sc",  "sd",  "se",  "sg", "si", "sk",
        "sl", "sm", "sn", "so", "sq", "sr", "ss", "st", "su",  "sv",  "sw",  "ta",  "te",  "tg", "th", "ti",
        "tk", "tl", "tn", "to", "tr", "ts", "tt", "tw", "ty",  "ug",  "uk",  "ur",  "uz",  "ve", "vi", "vo",
        "wa", "wo", "xh", "yi", "yo", "za", "zh", "zu", "ast", "ceb", "fil", "gsw", "haw", "yue"};
    return set;
}

// A closed list in title case. A four-letter script outside it, such as "Armn", makes the whole
// tag fail in Parse.
const std::unordered_set<std::string>& Scripts() {
    static const std::unordered_set<std::string> set = {"Arab", "Beng", "Cyrl", "Deva", "Ethi", "Geor",
                                                        "Grek", "Guru", "Hans", "Hant", "Hebr", "Jpan",
                                                        "Kore", "Latn", "Mong", "Taml", "Thai", "Tfng"};
    return set;
}

// ISO 3166-1 regions, Kosovo, and the UN areas used in tags such as "es-419".
const std::unordered_set<std::string>& Regions() {
    static const std::unordered_set<std::string> set = {
        "AD", "AE", "AF", "AG", "AI", "AL", "AM", "AO", "AQ", "AR", "AS",  "AT",  "AU", "AW", "AX", "AZ",
        "BA", "BB", "BD", "BE", "BF", "BG", "BH", "BI", "BJ", "BL", "BM",  "BN",  "BO", "BQ", "BR", "BS",
        "BT", "BV", "BW", "BY", "BZ", "CA", "CC", "CD", "CF", "CG", "CH",  "CI",  "CK", "CL", "CM", "CN",
        "CO", "CR", "CU", "CV", "CW", "CX", "CY", "CZ", "DE", "DJ", "DK",  "DM",  "DO", "DZ", "EC", "EE",
        "EG", "EH", "ER", "ES", "ET", "FI", "FJ", "FK", "FM", "FO", "FR",  "GA",  "GB", "GD", "GE", "GF",
        "GG", "GH", "GI", "GL", "GM", "GN", "GP", "GQ", "GR", "GS", "GT",  "GU",  "GW", "GY", "HK", "HM",
        "HN", "HR", "HT", "HU", "ID", "IE", "IL", "IM", "IN", "IO", "IQ",  "IR",  "IS", "IT", "JE", "JM",
        "JO", "JP", "KE", "KG", "KH", "KI", "KM", "KN", "KP", "KR", "KW",  "KY",  "KZ", "LA", "LB", "LC",
        "LI", "LK", "LR", "LS", "LT", "LU", "LV", "LY", "MA", "MC", "MD",  "ME",  "MF", "MG", "MH", "MK",
        "ML", "MM", "MN", "MO", "MP", "MQ", "MR", "MS", "MT", "MU", "MV",  "MW",  "MX", "MY", "MZ", "NA",
        "NC", "NE", "NF", "NG", "NI", "NL", "NO", "NP", "NR", "NU", "NZ",  "OM",  "PA", "PE", "PF", "PG",
        "PH", "PK", "PL", "PM", "PN", "PR", "PS", "PT", "PW", "PY", "QA",  "RE",  "RO", "RS", "RU", "RW",
        "SA", "SB", "SC", "SD", "SE", "SG", "SH", "SI", "SJ", "SK", "SL",  "SM",  "SN", "SO", "SR", "SS",
        "ST", "SV", "SX", "SY", "SZ", "TC", "TD", "TF", "TG", "TH", "TJ",  "TK",  "TL", "TM", "TN", "TO",
        "TR", "TT", "TV", "TW", "TZ", "UA", "UG", "UM", "US", "UY", "UZ",  "VA",  "VC", "VE", "VG", "VI",
        "VN", "VU", "WF", "WS", "XK", "YE", "YT", "ZA", "ZM", "ZW", "001", "150", "419"};
    return set;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}
std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}
// Gives script codes the case of their table: "HANS" and "hans" both become "Hans".
std::string Title(std::string_view s) {
    std::string out = Lower(s);
    if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// Keeps empty parts, so "de-" gives "de" and "", and an empty input gives one empty part. The
// result therefore has at least one element. The parts are views into the input and must not
// outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t pos = s.find(sep, start);
        parts.push_back(
            s.substr(start, pos == std::string_view::npos ? std::string_view::npos : pos - start));
        if (pos == std::string_view::npos) break;
        start = pos + 1;
    }
    return parts;
}

std::string NotFoundMessage(std::string_view name) {
    return "Culture is not supported. (Parameter 'name') " + std::string(name) +
           " is an invalid culture identifier.";
}

}  // namespace

// Leaves out the separators of absent parts: "sr", "Latn" and "RS" give "sr-Latn-RS", while "de"
// with only "DE" gives "de-DE".
void CultureInfo::BuildName() {
    name_ = language_;
    if (!script_.empty()) name_ += "-" + script_;
    if (!region_.empty()) name_ += "-" + region_;
}

// Returns false for an unknown or misplaced part. By then out has been reset and may hold some
// parts without a name, so callers that must keep their old value parse into a local.
bool CultureInfo::Parse(std::string_view name, CultureInfo& out) {
    out = CultureInfo();
    if (name.empty()) return true;
    std::vector<std::string_view> parts = Split(name, '-');
    if (parts.size() > 3) return false;
    std::string language = Lower(parts[0]);
    if (!Languages().count(language)) return false;
    out.language_ = language;
    size_t i = 1;
    // Length tells a script from a region, since regions in the table have two or three
    // characters. In "zh-Hans-CN" the second part is taken here and i moves to "CN"; in "zh-CN"
    // this step is skipped.
    if (i < parts.size() && parts[i].size() == 4) {
        std::string script = Title(parts[i]);
        if (!Scripts().count(script)) return false;
        out.script_ = script;
        ++i;
    }
    if (i < parts.size()) {
        std::string region = Upper(parts[i]);
        if (!Regions().count(region)) return false;
        out.region_ = region;
        ++i;
    }
    // Catches leftovers that the count check lets through: "de-DE-AT" has three parts, but i stops
    // at 2 after the region "DE".
    if (i != parts.size()) return false;
    out.BuildName();
    return true;
}

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    CultureInfo culture;
    // An empty name does not throw; Parse accepts it as the invariant culture.
    if (!Parse(name, culture)) throw CultureNotFoundException(NotFoundMessage(name), std::string(name));
    return culture;
}

bool CultureInfo::TryGetCultureInfo(std::string_view name, CultureInfo& out) {
    CultureInfo culture;
    if (!Parse(name, culture)) return false;
    // Assigned only after a successful parse, so a failed lookup leaves the caller's object
    // unchanged.
    out = culture;
    return true;
}

// Drops the last part present, region before script. The invariant culture is its own parent, so a
// loop up the chain must stop at IsInvariant.
CultureInfo CultureInfo::Parent() const {
    CultureInfo parent = *this;
    if (!parent.region_.empty()) {
        parent.region_.clear();
    } else if (!parent.script_.empty()) {
        parent.script_.clear();
    } else {
        return CultureInfo();
    }
    parent.BuildName();
    return parent;
}

CultureInfo CultureInfo::FromPosixLocale(std::string_view posix) {
    CultureInfo english;
    Parse("en", english);
    // language[_territory][.codeset][@modifier]
    std::string_view modifier;
    // The modifier comes off before the codeset because it follows it: cutting "sr_RS.UTF-8@latin"
    // at the dot first would lose "latin".
    if (size_t at = posix.find('@'); at != std::string_view::npos) {
        modifier = posix.substr(at + 1);
        posix = posix.substr(0, at);
    }
    if (size_t dot = posix.find('.'); dot != std::string_view::npos) posix = posix.substr(0, dot);
    if (posix.empty() || posix == "C" || posix == "POSIX") return english;

    std::string_view language = posix, territory;
    if (size_t us = posix.find('_'); us != std::string_view::npos) {
        language = posix.substr(0, us);
        territory = posix.substr(us + 1);
    }
    CultureInfo culture;
    // Parse would accept a full tag such as "pt-BR" here, so a hyphen is ruled out first and such
    // a value gives "en".
    if (language.find('-') != std::string_view::npos || !Parse(language, culture)) return english;
    std::string lowerModifier = Lower(modifier);
    // Other modifiers have no effect: "de_DE@euro" gives "de-DE". These literals bypass the script
    // table, so they must be spelled as it spells them.
    if (lowerModifier == "latin") culture.script_ = "Latn";
    if (lowerModifier == "cyrillic") culture.script_ = "Cyrl";
    if (!territory.empty()) {
        std::string region = Upper(territory);
        if (Regions().count(region)) culture.region_ = region;
    }
    culture.BuildName();
    return culture;
}

CultureInfo CultureInfo::CurrentUICulture() {
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(var);
        // The first non-empty variable decides alone. If LC_ALL names an unknown language the
        // result is "en", and LANG is not consulted.
        if (value && *value) return FromPosixLocale(value);
    }
    return FromPosixLocale("C");
}

}  // namespace engine
