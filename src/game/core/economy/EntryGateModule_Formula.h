#pragma once
#include "framework/BigInteger.h"

// The ticket gates' share of the economy: check-in speeds, the entry price and its upgrade costs.
// A level of -1 in GetEntryPrice means the saved ticket level. EntryGateModule derives from this
// class, so callers read EntryGateModule::GetEntryPrice(...).
class EntryGateModule_Formula {
  public:
    // Visitors per minute through gate gateID at that check-in level.
    static float GetCheckinSpeed(int gateID, int level);
    // The gain from level to level + n.
    static float GetCheckinSpeed(int gateID, int level, int n);
    // Milliseconds per visitor.
    static int GetCheckinCDValMs(int gateID, int level);
    // Visitors per minute through all open gates.
    static float GetAllEntryChargeValMs();
    static float GetAllEntryChargeValMs(int ignored);

    static BigInteger GetEntryPrice(int level);
    static BigInteger GetEntryPrice(int level, int n);
    // The entry price into `out`, reusing its storage (paid on every check-in).
    static void GetEntryPriceTo(BigInteger& out, int level);
    // Cost of raising the ticket price from that level.
    static BigInteger GetUpGradeConsumption(int level);
    // Cost of raising gate gateID's check-in speed from that level.
    static BigInteger GetUpGradeCheckinSpeedConsumption(int gateID, int level);
    static int GetUpVisitorSpeedExpectLevel(int gateID, int level);
};
