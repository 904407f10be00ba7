/*
 * Keeps the available locales and finds one by code, through a linear, case-insensitive search
 * that lookup and insertion share.
 */
#include "engine/localization/LocalesProvider.h"

#include <strings.h>

namespace engine {

const Locale* LocalesProvider::FindExact(const std::string& code) const {
    for (const Locale* locale : view_)
        if (strcasecmp(locale->Code().c_str(), code.c_str()) == 0) return locale;
    return nullptr;
}

const Locale* LocalesProvider::GetLocale(const LocaleIdentifier& identifier) const {
    if (const Locale* exact = FindExact(identifier.Code)) return exact;
    // Without a hyphen, find gives npos and substr returns the whole code.
    std::string language = identifier.Code.substr(0, identifier.Code.find('-'));
    if (const Locale* byLanguage = FindExact(language)) return byLanguage;
    return FindExact(projectLocale_);
}

const Locale* LocalesProvider::Add(const LocaleIdentifier& identifier) {
    if (const Locale* existing = FindExact(identifier.Code)) return existing;
    locales_.push_back(std::make_unique<Locale>(identifier));
    // The view's pointers survive growth of locales_, because each Locale has its own heap
    // allocation.
    view_.push_back(locales_.back().get());
    return view_.back();
}

// Pointers handed out earlier dangle after this.
void LocalesProvider::Clear() {
    locales_.clear();
    view_.clear();
}

}  // namespace engine
