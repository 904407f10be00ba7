/*
 * Builds string tables from CSV text whose first column is the key and whose other columns are one
 * locale each. LoadCsvFile reads the file, ParseCsv splits it into rows of cells, and FromCsv maps
 * header cells to tables and fills them row by row. Malformed input throws, so no partly filled
 * collection is returned; LocalizationSettings catches this per file.
 */
#include "engine/localization/StringTableCollection.h"

#include <strings.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "engine/core/JsonReader.h"
#include "engine/localization/CultureInfo.h"

namespace engine {

const StringTable* StringTableCollection::GetTable(const std::string& localeCode) const {
    for (const auto& table : tables_)
        if (strcasecmp(table->Identifier().Code.c_str(), localeCode.c_str()) == 0) return table.get();
    return nullptr;
}

StringTable& StringTableCollection::AddTable(const LocaleIdentifier& locale) {
    // A code differing only in case returns the existing table. Tables are held by pointer, so
    // returned references survive later additions.
    for (auto& table : tables_)
        if (strcasecmp(table->Identifier().Code.c_str(), locale.Code.c_str()) == 0) return *table;
    tables_.push_back(std::make_unique<StringTable>(name_, locale));
    return *tables_.back();
}

// Inside quotes, commas and line breaks are text and a doubled quote stands for one: k,"a ""b"",
// c" gives the cells k and a "b", c. A quote opens a quoted cell only at its start; later it is an
// ordinary character.
std::vector<std::vector<std::string>> StringTableCollection::ParseCsv(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false, cellStarted = false;
    size_t i = 0;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        rows.push_back(std::move(row));
        row.clear();
    };
    while (i < text.size()) {
        char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell += '"';
                    i += 2;
                    continue;
                }
                quoted = false;
                ++i;
                continue;
            }
            cell += c;
            ++i;
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            ++i;
        } else if (c == ',') {
            endCell();
            ++i;
        } else if (c == '\r' || c == '\n') {
            endRow();
            // A carriage return followed by a line feed is one row end, not two.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
        } else {
            cell += c;
            cellStarted = true;
            ++i;
        }
    }
    if (quoted) throw std::runtime_error("CSV: a quoted cell is not closed");
    // Adds a last row that has no line break. A final comma leaves the row non-empty, so its empty
    // last cell is kept.
    if (cellStarted || !row.empty()) endRow();
    return rows;
}

StringTableCollection StringTableCollection::FromCsv(std::string name, std::string_view csvText) {
    std::vector<std::vector<std::string>> rows = ParseCsv(csvText);
    if (rows.empty() || rows[0].empty() || rows[0][0] != "key")
        throw std::runtime_error("string table " + name + ": the first header cell must be \"key\"");
    StringTableCollection collection(std::move(name));
    const std::vector<std::string>& header = rows[0];
    // One slot per header cell; null marks columns to skip, such as the key or an unrecognised
    // culture. Headers resolving to the same code share a table, and the rightmost text wins.
    std::vector<StringTable*> columns(header.size(), nullptr);
    for (size_t c = 1; c < header.size(); ++c) {
        CultureInfo culture = CultureInfo::InvariantCulture();
        if (header[c].empty() || !CultureInfo::TryGetCultureInfo(header[c], culture)) continue;
        columns[c] = &collection.AddTable(LocaleIdentifier(culture.Name()));
    }
    for (size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        if (row.size() == 1 && row[0].empty()) continue;  // blank line
        // Equal lengths keep the columns index below in range. The reported number counts parsed
        // rows with the header as 1, so quoted line breaks make it differ from the file's line.
        if (row.size() != header.size())
            throw std::runtime_error("string table " + collection.name() + ": row " + std::to_string(r + 1) +
                                     " has " + std::to_string(row.size()) + " cells, the header " +
                                     std::to_string(header.size()));
        if (row[0].empty())
            throw std::runtime_error("string table " + collection.name() + ": row " + std::to_string(r + 1) +
                                     " has no key");
        for (size_t c = 1; c < row.size(); ++c)
            if (columns[c]) columns[c]->AddEntry(row[0], row[c]);
    }
    return collection;
}

StringTableCollection StringTableCollection::LoadCsvFile(const std::string& path) {
    std::string text, error;
    if (!JsonReader::ReadFile(path, kMaxFileBytes, text, error))
        throw std::runtime_error("string table " + path + ": " + error);
    // The file name without its last extension names the collection: "menu.csv" gives "menu".
    return FromCsv(std::filesystem::path(path).stem().string(), text);
}

}  // namespace engine
