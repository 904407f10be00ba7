/*
 * Holds one process-wide state of loaded string tables, available locales and the selected locale,
 * and pushes its changes to registered references. Initialize turns CSV files into collections,
 * fills the locales from their tables, picks a locale and then completes the start-up operation.
 * References register their own address when built and unregister when destroyed, so the lists
 * here own nothing. Reset empties the state in place but leaves those lists alone.
 */
#include "engine/localization/LocalizationSettings.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Debug.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/localization/CultureInfo.h"
#include "engine/localization/LocalizationEvent.h"
#include "engine/localization/LocalizedString.h"
#include "engine/localization/LocalizedStringTable.h"

namespace engine {

namespace {

struct State {
    bool registered = false;
    // Held by pointer so that a collection keeps its address while the vector grows;
    // GetStringTableCollection hands that address out, good until the next Initialize or Reset.
    std::vector<std::unique_ptr<StringTableCollection>> collections;
    LocalesProvider locales;
    const Locale* selected = nullptr;
    std::shared_ptr<AsyncOperation> operation = std::make_shared<AsyncOperation>();
    LocalizationEvent<const Locale*> selectedLocaleChanged;
    std::vector<LocalizedStringTable*> tableReferences;
    std::vector<LocalizedString*> stringReferences;
};

// Never destroyed: references held by long-lived objects unregister during static destruction.
State& S() {
    static State* state = new State();
    // Registered on first use after every reset, so the registry resets it with the rest of a run.
    if (!state->registered) {
        state->registered = true;
        SingletonRegistry::Add(state, &LocalizationSettings::Reset);
    }
    return *state;
}

template <class T>
bool Contains(const std::vector<T*>& list, T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void LocalizationSettings::Initialize(const std::string& contentRoot) {
    std::vector<StringTableCollection> collections;
    std::filesystem::path dir = std::filesystem::path(contentRoot) / "localization";
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // If opening the folder fails, the iterator equals its end, so there are no files and start-up
    // still completes, with no collections.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".csv") files.push_back(entry.path());
    if (ec) Debug::LogError("Localization: cannot read " + dir.string() + ": " + ec.message());
    // Directory order is unspecified; sorting fixes the order in which collections and locales are
    // added.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            collections.push_back(StringTableCollection::LoadCsvFile(file.string()));
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Localization: ") + e.what());
        }
    }
    Initialize(std::move(collections));
}

void LocalizationSettings::Initialize(std::vector<StringTableCollection> collections) {
    State& s = S();
    // Copied as text because clearing the locales below ends the old Locale; the code is enough to
    // find its successor.
    std::string previous = s.selected ? s.selected->Code() : std::string();
    // With no selection, the notification further down sets the table references to null.
    // UpdateTable compares pointers, so this step also lets it notice a new table that happens to
    // sit at a freed table's address.
    s.selected = nullptr;
    s.collections.clear();
    s.locales.Clear();
    for (auto& collection : collections) {
        for (const auto& table : collection.Tables())
            s.locales.Add(table->Identifier());
        s.collections.push_back(std::make_unique<StringTableCollection>(std::move(collection)));
    }
    // Tables were replaced: references drop their old tables before anything else is told.
    NotifyTablesChanged();
    // A reload keeps the earlier locale if the new tables still have it; otherwise the interface
    // culture decides. If both lookups give null, the selection stays null and no event is raised.
    const Locale* startup = previous.empty() ? nullptr : s.locales.FindExact(previous);
    if (!startup) startup = s.locales.GetLocale(LocaleIdentifier(CultureInfo::CurrentUICulture().Name()));
    SetSelectedLocale(startup);
    s.operation->Complete();
}

void LocalizationSettings::Initialize() {
    const std::string& content = Application::contentPath();
#ifdef ZOO_DEFAULT_CONTENT_DIR
    Initialize(content.empty() ? std::string(ZOO_DEFAULT_CONTENT_DIR) : content);
#else
    Initialize(content);
#endif
}

std::shared_ptr<AsyncOperation> LocalizationSettings::InitializationOperation() {
    return S().operation;
}

const LocalesProvider& LocalizationSettings::AvailableLocales() {
    return S().locales;
}

LocalesProvider& LocalizationSettings::MutableAvailableLocales() {
    return S().locales;
}

const StringTableCollection* LocalizationSettings::GetStringTableCollection(const std::string& name) {
    for (const auto& collection : S().collections)
        if (collection->name() == name) return collection.get();
    return nullptr;
}

const StringTable* LocalizationSettings::GetTable(const std::string& collectionName, const Locale* locale) {
    if (!locale) return nullptr;
    const StringTableCollection* collection = GetStringTableCollection(collectionName);
    return collection ? collection->GetTable(locale->Code()) : nullptr;
}

const Locale* LocalizationSettings::SelectedLocale() {
    return S().selected;
}

void LocalizationSettings::NotifyTablesChanged() {
    // Walks a copy because a TableChanged listener may create or destroy references, which changes
    // the registered list. Checking the live list skips pointers unregistered meanwhile;
    // references added during the walk are not visited, as their constructor has already looked up
    // a table.
    std::vector<LocalizedStringTable*> tables = S().tableReferences;
    for (LocalizedStringTable* reference : tables)
        if (Contains(S().tableReferences, reference)) reference->UpdateTable();
}

void LocalizationSettings::SetSelectedLocale(const Locale* locale) {
    State& s = S();
    if (locale == s.selected) return;
    s.selected = locale;
    NotifyTablesChanged();
    // Copied and checked for the same reason as the tables. Each string reference looks its text
    // up afresh, so the selection must be set before this loop.
    std::vector<LocalizedString*> strings = s.stringReferences;
    for (LocalizedString* reference : strings)
        if (Contains(s.stringReferences, reference)) reference->OnSelectedLocaleChanged();
    s.selectedLocaleChanged.Invoke(locale);
}

int LocalizationSettings::AddSelectedLocaleChanged(LocaleChanged listener) {
    return S().selectedLocaleChanged.Add(std::move(listener));
}

void LocalizationSettings::RemoveSelectedLocaleChanged(int id) {
    S().selectedLocaleChanged.Remove(id);
}

void LocalizationSettings::Reset() {
    State& s = S();
    s.selected = nullptr;
    s.collections.clear();
    s.locales.Clear();
    s.locales.SetProjectLocaleCode("en");
    // Whoever waits on the old operation keeps waiting on it; new waits take the new one.
    s.operation = std::make_shared<AsyncOperation>();
    s.selectedLocaleChanged.Clear();
    // With nothing selected, table references fall to null and tell their own listeners; string
    // references are not refreshed here.
    NotifyTablesChanged();
    // Cleared last: NotifyTablesChanged goes through S(), which would add the state to the
    // registry again if the flag were already false.
    s.registered = false;
}

void LocalizationSettings::Register(LocalizedStringTable* reference) {
    S().tableReferences.push_back(reference);
}

void LocalizationSettings::Unregister(LocalizedStringTable* reference) {
    auto& list = S().tableReferences;
    list.erase(std::remove(list.begin(), list.end(), reference), list.end());
}

void LocalizationSettings::Register(LocalizedString* reference) {
    S().stringReferences.push_back(reference);
}

void LocalizationSettings::Unregister(LocalizedString* reference) {
    auto& list = S().stringReferences;
    list.erase(std::remove(list.begin(), list.end(), reference), list.end());
}

}  // namespace engine
