#pragma once
#include <string>
#include <utility>

namespace engine {

// Names a locale by its code ("en", "pt-BR", "zh-CN"); codes compare without regard to case.
struct LocaleIdentifier {
    std::string Code;

    LocaleIdentifier() = default;
    explicit LocaleIdentifier(std::string code) : Code(std::move(code)) {}
};

// One language the string tables are available in.
class Locale {
  public:
    explicit Locale(LocaleIdentifier identifier) : identifier_(std::move(identifier)) {}

    const LocaleIdentifier& Identifier() const { return identifier_; }
    const std::string& Code() const { return identifier_.Code; }
    // The part before the first '-': "pt" for "pt-BR".
    std::string LanguageCode() const { return identifier_.Code.substr(0, identifier_.Code.find('-')); }

  private:
    LocaleIdentifier identifier_;
};

}  // namespace engine
