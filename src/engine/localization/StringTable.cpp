/*
 * Stores texts by key in a hash map, with a separate list for insertion order.
 */
#include "engine/localization/StringTable.h"

#include <utility>

namespace engine {

StringTable::StringTable(std::string collectionName, engine::LocaleIdentifier locale)
    : collectionName_(std::move(collectionName)), locale_(std::move(locale)) {
    name_ = collectionName_ + "_" + locale_.Code;
}

const StringTableEntry* StringTable::GetEntry(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second;
}

std::optional<std::string> StringTable::GetLocalizedString(const std::string& key) const {
    const StringTableEntry* entry = GetEntry(key);
    if (!entry) return std::nullopt;
    return entry->LocalizedValue;
}

void StringTable::AddEntry(const std::string& key, std::string value) {
    // An existing key is left in place by try_emplace and gets its new text on the next line. Only
    // a new key joins the order list, so a repeated key is listed once.
    auto [it, inserted] = entries_.try_emplace(key, StringTableEntry{key, std::string()});
    it->second.LocalizedValue = std::move(value);
    if (inserted) order_.push_back(key);
}

}  // namespace engine
