/*
 * Caches the table found for the selected locale, and looks it up again when LocalizationSettings
 * reports a change.
 */
#include "engine/localization/LocalizedStringTable.h"

#include <utility>

#include "engine/localization/LocalizationSettings.h"

namespace engine {

LocalizedStringTable::LocalizedStringTable(std::string collectionName)
    : collectionName_(std::move(collectionName)) {
    table_ = LocalizationSettings::GetTable(collectionName_, LocalizationSettings::SelectedLocale());
    LocalizationSettings::Register(this);
}

LocalizedStringTable::~LocalizedStringTable() {
    LocalizationSettings::Unregister(this);
}

void LocalizedStringTable::UpdateTable() {
    const StringTable* table =
        LocalizationSettings::GetTable(collectionName_, LocalizationSettings::SelectedLocale());
    if (table == table_) return;
    // Stored before the listeners run, so GetTable already gives them the new table; an unchanged
    // pointer raises nothing.
    table_ = table;
    tableChanged_.Invoke(table_);
}

}  // namespace engine
