#pragma once
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/localization/Locale.h"

namespace engine {

struct StringTableEntry {
    std::string Key;
    std::string LocalizedValue;
};

// The texts of one table collection in one locale, by key.
class StringTable {
  public:
    StringTable(std::string collectionName, LocaleIdentifier locale);

    const std::string& TableCollectionName() const { return collectionName_; }
    const engine::LocaleIdentifier& Identifier() const { return locale_; }
    // "<collection>_<locale code>", e.g. "LocalizationTable_en".
    const std::string& name() const { return name_; }

    // No entry for a key: null.
    const StringTableEntry* GetEntry(const std::string& key) const;
    std::optional<std::string> GetLocalizedString(const std::string& key) const;
    // Adds the entry, or replaces the text of the key's entry.
    void AddEntry(const std::string& key, std::string value);
    size_t Count() const { return entries_.size(); }
    // Keys in the order they were added.
    const std::vector<std::string>& Keys() const { return order_; }

  private:
    std::string collectionName_;
    engine::LocaleIdentifier locale_;
    std::string name_;
    std::unordered_map<std::string, StringTableEntry> entries_;
    std::vector<std::string> order_;
};

}  // namespace engine
