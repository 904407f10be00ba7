#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/Locale.h"

namespace engine {

// The locales the string tables are available in.
class LocalesProvider {
  public:
    const std::vector<const Locale*>& Locales() const { return view_; }
    // The locale of an identifier: the exact code (ignoring case), else the locale named by its
    // language part ("en-GB" -> "en", "pt-PT" -> "pt"), else the project locale ("en"); null when
    // none of them is available.
    const Locale* GetLocale(const LocaleIdentifier& identifier) const;
    const Locale* GetLocale(const std::string& code) const { return GetLocale(LocaleIdentifier(code)); }
    // Only the exact code.
    const Locale* FindExact(const std::string& code) const;

    const std::string& ProjectLocaleCode() const { return projectLocale_; }
    void SetProjectLocaleCode(std::string code) { projectLocale_ = std::move(code); }

    // Engine side: adds a locale unless one with the code exists; returns it.
    const Locale* Add(const LocaleIdentifier& identifier);
    void Clear();

  private:
    std::vector<std::unique_ptr<Locale>> locales_;
    std::vector<const Locale*> view_;
    std::string projectLocale_ = "en";
};

}  // namespace engine
