#pragma once
#include <string_view>
#include <vector>

namespace engine {

// The plural category a number takes in a language, after the common locale data's cardinal rules.
enum class PluralCategory { Zero, One, Two, Few, Many, Other };

// Cardinal plural rules of the languages the game ships. A number is given as it is shown
// ("1", "1.5", "-3"), since "1" and "1.0" take different forms in some languages.
class PluralRules {
  public:
    // The category of `number` in the locale (a code such as "ru", "pt-BR"; case does not matter).
    // Languages without plural forms, unknown locales and texts that are not numbers give Other.
    static PluralCategory Select(std::string_view localeCode, std::string_view number);
    // The categories the locale's texts use, Other last.
    static std::vector<PluralCategory> Categories(std::string_view localeCode);

    // The keyword of a category in texts ("one", "few", ...).
    static std::string_view Keyword(PluralCategory category);
    static bool FromKeyword(std::string_view keyword, PluralCategory& out);
};

}  // namespace engine
