#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/localization/StringTable.h"

namespace engine {

// A named set of string tables, one per locale, with the same keys.
class StringTableCollection {
  public:
    explicit StringTableCollection(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    // The table of a locale code (exact, ignoring case); null when the collection has none.
    const StringTable* GetTable(const std::string& localeCode) const;
    StringTable& AddTable(const LocaleIdentifier& locale);
    const std::vector<std::unique_ptr<StringTable>>& Tables() const { return tables_; }

    // Reads a collection from CSV text: a header row whose first cell is "key", then one row per
    // key. Each column headed by a culture name is a locale; other columns (notes, categories) are
    // skipped. An empty cell is an empty text, not a missing one. Throws std::runtime_error on
    // text that is not CSV of that shape.
    static StringTableCollection FromCsv(std::string name, std::string_view csvText);
    // The same from a file; the collection is named after the file's stem. A file larger than
    // kMaxFileBytes is refused unread.
    static StringTableCollection LoadCsvFile(const std::string& path);
    static constexpr size_t kMaxFileBytes = 8u << 20;

    // RFC 4180 rows: quoted cells may hold commas, quotes ("") and line breaks; a leading UTF-8
    // byte-order mark is dropped.
    static std::vector<std::vector<std::string>> ParseCsv(std::string_view text);

  private:
    std::string name_;
    std::vector<std::unique_ptr<StringTable>> tables_;
};

}  // namespace engine
