#pragma once
#include <functional>
#include <string>

#include "engine/localization/LocalizationEvent.h"
#include "engine/localization/StringTable.h"

namespace engine {

// A reference to a string table collection by name that follows the selected locale: GetTable is the
// collection's table in that locale, and TableChanged is raised with the new table whenever it is
// replaced (a new selection, or new tables loaded).
class LocalizedStringTable {
  public:
    using Listener = std::function<void(const StringTable*)>;

    explicit LocalizedStringTable(std::string collectionName);
    ~LocalizedStringTable();
    LocalizedStringTable(const LocalizedStringTable&) = delete;
    LocalizedStringTable& operator=(const LocalizedStringTable&) = delete;

    const std::string& TableReference() const { return collectionName_; }
    // Null before a locale is selected, or when the collection has no table for it.
    const StringTable* GetTable() const { return table_; }

    int AddTableChanged(Listener listener) { return tableChanged_.Add(std::move(listener)); }
    void RemoveTableChanged(int id) { tableChanged_.Remove(id); }

  private:
    friend class LocalizationSettings;
    void UpdateTable();

    std::string collectionName_;
    const StringTable* table_ = nullptr;
    LocalizationEvent<const StringTable*> tableChanged_;
};

}  // namespace engine
