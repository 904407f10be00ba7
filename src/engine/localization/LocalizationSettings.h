#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/localization/LocalesProvider.h"
#include "engine/localization/StringTableCollection.h"

namespace engine {

class AsyncOperation;
class LocalizedStringTable;
class LocalizedString;

// The localisation system: the string table collections, the available locales, the selected
// locale and its change event, and the start-up operation. Main thread only.
//
// When the selection changes, every table reference gets its new table first (TableChanged), then
// every string reference with listeners is refreshed, and only then is SelectedLocaleChanged
// raised, so a listener of the event already reads the new language everywhere.
class LocalizationSettings {
  public:
    using LocaleChanged = std::function<void(const Locale*)>;

    // Loads every "<name>.csv" under <contentRoot>/localization as the collection <name>, selects the
    // locale of the device's interface culture and completes the start-up operation. A file that
    // cannot be read is logged as an error and skipped.
    static void Initialize(const std::string& contentRoot);
    // From the application's content folder, or the build's content folder when none is set.
    static void Initialize();
    // The same with collections built elsewhere (tests, tools).
    static void Initialize(std::vector<StringTableCollection> collections);
    // Done once Initialize has run; a routine waits on it with WaitFor.
    static std::shared_ptr<AsyncOperation> InitializationOperation();

    static const LocalesProvider& AvailableLocales();
    static LocalesProvider& MutableAvailableLocales();
    static const StringTableCollection* GetStringTableCollection(const std::string& name);
    // The table of a collection in a locale; null when either is missing.
    static const StringTable* GetTable(const std::string& collectionName, const Locale* locale);

    static const Locale* SelectedLocale();
    // Selecting the selected locale again changes nothing; null selects no locale.
    static void SetSelectedLocale(const Locale* locale);
    static int AddSelectedLocaleChanged(LocaleChanged listener);
    static void RemoveSelectedLocaleChanged(int id);

    // Back to the state before Initialize: no tables, no locales, nothing selected, the operation
    // pending and no SelectedLocaleChanged listeners. Live references stay registered.
    static void Reset();

  private:
    friend class LocalizedStringTable;
    friend class LocalizedString;
    static void Register(LocalizedStringTable* reference);
    static void Unregister(LocalizedStringTable* reference);
    static void Register(LocalizedString* reference);
    static void Unregister(LocalizedString* reference);
    static void NotifyTablesChanged();
};

}  // namespace engine
