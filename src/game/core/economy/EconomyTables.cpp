/*
 * Turns each config table into an array of rows indexed by id the first time that table is asked
 * for, then answers lookups from it. Each index is a function-local static, so it is built once
 * even with several threads calling, and the references handed out stay valid while the game runs.
 * The rows refer to the config cells instead of copying them, so the tables must stay loaded and
 * unchanged.
 */
#include "game/core/economy/EconomyTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rows by numeric id. Only keys that getCell(int) can reach are indexed: the canonical decimal
// text of an int. The ids of a table lie close together, so a slot per id of their range finds a
// row without a search; ids spread too far apart are searched in sorted order instead.
template <class Table, class Row>
class RowIndex {
  public:
    explicit RowIndex(const char* table) : table_(table) {
        std::vector<std::pair<int, const typename Table::CellType*>> cells;
        for (const auto& [key, row] : Table::getInstace().AllData) {
            int id = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            // from_chars alone would accept "007" or "-0"; comparing with the id's own text drops
            // those, so two spellings of one id cannot both be indexed.
            if (error != std::errc() || end != key.data() + key.size() || std::to_string(id) != key) continue;
            cells.emplace_back(id, row.get());
        }
        // An empty table leaves dense_ false and ids_ empty, so Find throws for whatever id it
        // gets.
        if (cells.empty()) return;
        std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        first_ = cells.front().first;
        const int64_t range = static_cast<int64_t>(cells.back().first) - first_ + 1;
        // Allows 16 slots per row plus 64. With 10 rows the limit is 224: ids 1 to 224 get slots,
        // ids 1 to 225 are searched.
        dense_ = range <= 16 * static_cast<int64_t>(cells.size()) + 64;
        if (dense_) slots_.assign(static_cast<size_t>(range), -1);
        rows_.reserve(cells.size());
        for (const auto& [id, cell] : cells) {
            // rows_.size() is the index the row is about to take, so the append must come after
            // this.
            if (dense_)
                slots_[static_cast<size_t>(static_cast<int64_t>(id) - first_)] =
                    static_cast<int>(rows_.size());
            else
                ids_.push_back(id);
            rows_.emplace_back(*cell);
        }
    }

    const Row& Find(int id) const {
        if (dense_) {
            // Subtracting in 64 bits keeps a distant id from wrapping into the slot range. With
            // first_ 10, id 12 reads slot 2 and id 9 gives -1, which the bounds check rejects.
            const int64_t slot = static_cast<int64_t>(id) - first_;
            if (slot >= 0 && slot < static_cast<int64_t>(slots_.size())) {
                const int row = slots_[static_cast<size_t>(slot)];
                if (row >= 0) return rows_[static_cast<size_t>(row)];
            }
        } else {
            const auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
            if (it != ids_.end() && *it == id) return rows_[static_cast<size_t>(it - ids_.begin())];
        }
        throw std::out_of_range(fmt::format("{} has no row {}", table_, id));
    }

  private:
    const char* table_;
    bool dense_ = false;
    int64_t first_ = 0;
    std::vector<int> slots_;  // dense: row index by id - first_, -1 where no row
    std::vector<int> ids_;    // sparse: the sorted ids, parallel to rows_
    std::vector<Row> rows_;
};

// Wraps the bare cell so that RowIndex can build it like the other rows; it has no parsed column.
struct AnimalRow {
    explicit AnimalRow(const Config::animalupCell& row) : cell(row) {}
    const Config::animalupCell& cell;
};

}  // namespace

EconomyTables::TicketRow::TicketRow(const Config::ticketCell& row)
    : cell(row), depbase(row.depbase), lvupcastbase(row.lvupcastbase) {}

EconomyTables::ParkingRow::ParkingRow(const Config::parkingCell& row)
    : cell(row),
      touristcastbase(row.touristcastbase),
      spaceupcastbase(row.spaceupcastbase),
      depletebase(row.depletebase) {}

EconomyTables::BuildupRow::BuildupRow(const Config::buildupCell& row)
    : cell(row),
      pricebase(row.pricebase),
      castbase(row.castbase),
      watchupbase(row.watchupbase),
      timeupbase(row.timeupbase) {}

const EconomyTables::TicketRow& EconomyTables::TicketCosts(int gateID) {
    static const RowIndex<Config::ticketConfig, TicketRow> index("ticketConfig");
    return index.Find(gateID);
}

const EconomyTables::ParkingRow& EconomyTables::ParkingCosts() {
    static const RowIndex<Config::parkingConfig, ParkingRow> index("parkingConfig");
    // The row is looked up once as well. If row 1 is absent the throw leaves this static
    // uninitialised, so the next call searches again.
    static const ParkingRow& row = index.Find(1);
    return row;
}

const EconomyTables::BuildupRow& EconomyTables::BuildupCosts(int littleZooID) {
    static const RowIndex<Config::buildupConfig, BuildupRow> index("buildupConfig");
    return index.Find(littleZooID);
}

const Config::animalupCell& EconomyTables::Animal(int animalID) {
    static const RowIndex<Config::animalupConfig, AnimalRow> index("animalupConfig");
    return index.Find(animalID).cell;
}
