/*
 * Fetches configuration rows by id for the economy, passing every lookup through RowOf so that a
 * missing row is reported in the same way.
 */
#include "game/core/EconomyTables.h"

#include <fmt/format.h>

#include <stdexcept>

namespace {

// Returns a reference to the row instead of a copy. The table name serves only the error text,
// which reads like "ticketConfig has no row 7".
template <class Table>
const typename Table::CellType& RowOf(const char* table, int key) {
    const typename Table::CellType* row = Table::getInstace().getCell(key);
    if (row == nullptr) throw std::out_of_range(fmt::format("{} has no row {}", table, key));
    return *row;
}

}  // namespace

const Config::ticketCell& EconomyTables::Ticket(int gateID) {
    return RowOf<Config::ticketConfig>("ticketConfig", gateID);
}

const Config::parkingCell& EconomyTables::Parking() {
    // The parking row is stored under key 1.
    return RowOf<Config::parkingConfig>("parkingConfig", 1);
}

const Config::buildupCell& EconomyTables::Buildup(int littleZooID) {
    return RowOf<Config::buildupConfig>("buildupConfig", littleZooID);
}

const Config::animalupCell& EconomyTables::Animal(int animalID) {
    return RowOf<Config::animalupConfig>("animalupConfig", animalID);
}
