/*
 * Resolves a table name and key to text at the moment of each call, keeping no copy of the text or
 * table. Changes to the name or key and changes of the selected locale both end in RefreshString,
 * which looks the text up once and hands it to the listeners.
 */
#include "engine/localization/LocalizedString.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/localization/LocalizationSettings.h"

namespace engine {

LocalizedString::LocalizedString() {
    LocalizationSettings::Register(this);
}

LocalizedString::LocalizedString(std::string tableReference, std::string entryReference)
    : table_(std::move(tableReference)), entry_(std::move(entryReference)) {
    LocalizationSettings::Register(this);
}

LocalizedString::~LocalizedString() {
    LocalizationSettings::Unregister(this);
}

LocalizedString::LocalizedString(const LocalizedString& other)
    : WaitForCompletion(other.WaitForCompletion), table_(other.table_), entry_(other.entry_) {
    // Registration goes by address, so a copy needs its own.
    LocalizationSettings::Register(this);
}

LocalizedString& LocalizedString::operator=(const LocalizedString& other) {
    if (this != &other) {
        WaitForCompletion = other.WaitForCompletion;
        // The assigned object keeps its listeners and registration; they receive the new entry's
        // text at once.
        SetReference(other.table_, other.entry_);
    }
    return *this;
}

void LocalizedString::SetTableReference(std::string table) {
    table_ = std::move(table);
    RefreshString();
}

void LocalizedString::SetTableEntryReference(std::string entry) {
    entry_ = std::move(entry);
    RefreshString();
}

void LocalizedString::SetReference(std::string table, std::string entry) {
    table_ = std::move(table);
    entry_ = std::move(entry);
    // Refreshed once, after both parts are set, so listeners never get a lookup of the new table
    // with the old key.
    RefreshString();
}

std::optional<std::string> LocalizedString::TryGetLocalizedString() const {
    const StringTable* table = LocalizationSettings::GetTable(table_, LocalizationSettings::SelectedLocale());
    if (!table) return std::nullopt;
    return table->GetLocalizedString(entry_);
}

std::string LocalizedString::GetLocalizedString() const {
    // Tests for presence, not content: an entry whose text is empty is returned without a warning.
    if (std::optional<std::string> text = TryGetLocalizedString()) return *text;
    const Locale* locale = LocalizationSettings::SelectedLocale();
    Debug::LogWarning("No translation found for '" + entry_ + "' in " + table_ + " (" +
                      (locale ? locale->Code() : std::string("no locale")) + ")");
    return std::string();
}

int LocalizedString::AddStringChanged(Listener listener) {
    // Stored as a copy because the listener is called next, before the caller has the id.
    int id = stringChanged_.Add(listener);
    if (!IsEmpty()) listener(GetLocalizedString());
    return id;
}

void LocalizedString::RefreshString() {
    if (IsEmpty() || stringChanged_.Empty()) return;
    stringChanged_.Invoke(GetLocalizedString());
}

}  // namespace engine
