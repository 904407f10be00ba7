#pragma once
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/parkingConfig.h"
#include "config/ticketConfig.h"
#include "game/core/economy/EconomyMath.h"

// The table rows the economy reads, found by id through an index built on first use (the tables
// never change during a run), with the decimal cost columns parsed once. An id without a row
// throws std::out_of_range: callers pass only ids of existing rows, so a missing one is a fault to
// surface, not a value to guess.
class EconomyTables {
  public:
    struct TicketRow {
        explicit TicketRow(const Config::ticketCell& row);
        const Config::ticketCell& cell;
        DecimalFactor depbase;
        DecimalFactor lvupcastbase;
    };
    struct ParkingRow {
        explicit ParkingRow(const Config::parkingCell& row);
        const Config::parkingCell& cell;
        DecimalFactor touristcastbase;
        DecimalFactor spaceupcastbase;
        DecimalFactor depletebase;
    };
    struct BuildupRow {
        explicit BuildupRow(const Config::buildupCell& row);
        const Config::buildupCell& cell;
        DecimalFactor pricebase;
        DecimalFactor castbase;
        DecimalFactor watchupbase;
        DecimalFactor timeupbase;
    };

    static const Config::ticketCell& Ticket(int gateID) { return TicketCosts(gateID).cell; }
    // The car park's single row.
    static const Config::parkingCell& Parking() { return ParkingCosts().cell; }
    static const Config::buildupCell& Buildup(int littleZooID) { return BuildupCosts(littleZooID).cell; }
    static const Config::animalupCell& Animal(int animalID);

    static const TicketRow& TicketCosts(int gateID);
    static const ParkingRow& ParkingCosts();
    static const BuildupRow& BuildupCosts(int littleZooID);
};
