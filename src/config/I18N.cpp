/*
 * Looks up localised text in the current string table and switches the locale through a coroutine.
 * Init takes the table once and then follows the table's change callback, which also tells
 * listeners through OnLocaleChanged. A switch waits for the localisation settings to initialise
 * before it selects the locale, so its effect may come after SwitchLocale returns.
 */
#include "config/I18N.h"

#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/localization/CultureInfo.h"
#include "engine/localization/LocalizationSettings.h"
#include "engine/localization/LocalizedStringTable.h"
#include "engine/localization/StringTable.h"

I18N::I18N() {
    Init();
}

I18N::~I18N() = default;

void I18N::Init() {
    table_ = std::make_unique<engine::LocalizedStringTable>(kTableCollection);
    currentTable = table_->GetTable();
    // The callback holds this object's address, so the object must not move while the table can
    // call it.
    table_->AddTableChanged([this](const engine::StringTable* table) { OnTableChanged(table); });
    if (fixedLanguage)
        if (std::optional<engine::SystemLanguage> language = fixedLanguage()) TakeLanguage(*language);
}

void I18N::OnTableChanged(const engine::StringTable* table) {
    currentTable = table;
    // Listeners get an empty name when there is no table.
    if (OnLocaleChanged) OnLocaleChanged(table ? table->name() : std::string());
}

std::optional<std::string> I18N::GetL10N(const std::string& key) const {
    // Without a table there is no text for any key, and the caller has to handle the empty result.
    if (!currentTable) return std::nullopt;
    return currentTable->GetLocalizedString(key);
}

void I18N::SwitchLocale(const std::string& localeId) {
    engine::ScriptBehaviour* host = routineHost ? routineHost() : nullptr;
    if (!host) {
        engine::Debug::LogError("I18N.SwitchLocale: no routine host, the locale stays as it is (" + localeId +
                                ")");
        return;
    }
    host->StartCoroutine(SetLocale(localeId));
}

// The id is taken by value because the coroutine can outlive the caller's string.
engine::Routine I18N::SetLocale(std::string localeId) {
    co_await engine::WaitFor(engine::LocalizationSettings::InitializationOperation());
    SelectLocale(localeId);
}

void I18N::SelectLocale(const std::string& localeId) {
    engine::CultureInfo culture = engine::CultureInfo::GetCultureInfo(localeId);
    engine::LocaleIdentifier identifier(culture.Name());
    engine::LocalizationSettings::SetSelectedLocale(
        engine::LocalizationSettings::AvailableLocales().GetLocale(identifier));
}

void I18N::TakeLanguage(engine::SystemLanguage language) {
    // Plain Chinese is stored as Simplified Chinese; other languages are kept as given.
    currLanguage =
        language == engine::SystemLanguage::Chinese ? engine::SystemLanguage::ChineseSimplified : language;
}
