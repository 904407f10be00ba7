#pragma once
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"

// The table rows the economy reads. An id without a row throws std::out_of_range: callers pass
// only ids of existing rows, so a missing one is a fault to surface, not a value to guess.
class EconomyTables {
  public:
    static const Config::ticketCell& Ticket(int gateID);
    // The car park's single row.
    static const Config::parkingCell& Parking();
    static const Config::buildupCell& Buildup(int littleZooID);
    static const Config::animalupCell& Animal(int animalID);
};
