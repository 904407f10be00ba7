#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Thrown when a culture name is not one the engine knows.
class CultureNotFoundException : public std::runtime_error {
  public:
    CultureNotFoundException(const std::string& message, std::string invalidName)
        : std::runtime_error(message), invalidName_(std::move(invalidName)) {}
    const std::string& InvalidCultureName() const { return invalidName_; }

  private:
    std::string invalidName_;
};

// A culture named by a language tag: a language, optionally a script and a region ("de", "pt-BR",
// "zh-Hans-CN"). Names are strict: the parts must be known, in that order, separated by '-'; the
// empty name is the invariant culture. Case is normalised ("zh-cn" gives "zh-CN").
class CultureInfo {
  public:
    // The strict lookup: throws CultureNotFoundException for a name it does not know.
    static CultureInfo GetCultureInfo(std::string_view name);
    static bool TryGetCultureInfo(std::string_view name, CultureInfo& out);
    static CultureInfo InvariantCulture() { return CultureInfo(); }

    // The device's interface culture, from LC_ALL, then LC_MESSAGES, then LANG (the first that is
    // set and not empty). "C" and "POSIX", or nothing set, give "en".
    static CultureInfo CurrentUICulture();
    // The culture of one POSIX locale value ("de_DE.UTF-8" gives "de-DE", "sr_RS@latin" gives
    // "sr-Latn-RS"). An unknown region keeps the language; an unknown language gives "en".
    static CultureInfo FromPosixLocale(std::string_view posix);

    const std::string& Name() const { return name_; }
    const std::string& TwoLetterISOLanguageName() const { return language_; }
    const std::string& ScriptName() const { return script_; }
    const std::string& RegionName() const { return region_; }
    bool IsInvariant() const { return name_.empty(); }
    // "zh-Hans-CN" -> "zh-Hans" -> "zh" -> invariant.
    CultureInfo Parent() const;

    bool operator==(const CultureInfo& other) const { return name_ == other.name_; }

  private:
    CultureInfo() = default;
    static bool Parse(std::string_view name, CultureInfo& out);
    void BuildName();

    std::string name_;
    std::string language_;
    std::string script_;
    std::string region_;
};

}  // namespace engine
