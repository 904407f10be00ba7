/*
 * Computes the gates' check-in rates, the entry price and the upgrade costs from a level, the
 * ticket table and the saved zoo. Both upgrade costs take one path: the level becomes an expected
 * level, which selects the base curve and the addition in PlayerDataModule_Formula, and
 * EconomyMath multiplies them with a table column.
 */
#include "game/core/economy/EntryGateModule_Formula.h"

#include <algorithm>

#include "config/ticketConfig.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/PlayerDataModule_Formula.h"

namespace {

using M = EconomyMath;

PlayerZoo& SavedZoo() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo;
}

// Every ticket row carries the same price columns; row 1 is the one read.
const EconomyTables::TicketRow& PriceRow() {
    return EconomyTables::TicketCosts(1);
}

int TicketLevel(int level) {
    return level == -1 ? SavedZoo().entryTicketsLevel : level;
}

}  // namespace

// Each level adds 0.1 to the gate's speedbase: with speedbase 2, level 10 gives 3 visitors a
// minute.
float EntryGateModule_Formula::GetCheckinSpeed(int gateID, int level) {
    return static_cast<float>(level) * 0.1f + static_cast<float>(EconomyTables::Ticket(gateID).speedbase);
}

float EntryGateModule_Formula::GetCheckinSpeed(int gateID, int level, int n) {
    return GetCheckinSpeed(gateID, M::Add(level, n)) - GetCheckinSpeed(gateID, level);
}

// A minute's 60000 ms shared among its visitors: a rate of 3 gives 20000.
int EntryGateModule_Formula::GetCheckinCDValMs(int gateID, int level) {
    return M::ToInt(60000.0f / GetCheckinSpeed(gateID, level));
}

// Sums per-minute rates over the saved gate list, whatever the name suggests; an empty list gives
// 0.
float EntryGateModule_Formula::GetAllEntryChargeValMs() {
    float total = 0.0f;
    for (const EntryGateData& gate : SavedZoo().entryGateList)
        total += GetCheckinSpeed(gate.entryID, gate.level);
    return total;
}

float EntryGateModule_Formula::GetAllEntryChargeValMs(int) {
    return GetAllEntryChargeValMs();
}

BigInteger EntryGateModule_Formula::GetEntryPrice(int level) {
    BigInteger price;
    GetEntryPriceTo(price, level);
    return price;
}

// Works out 1.07^e × m / 100 with a single truncating division. Level 40 with ratio 1 and
// pricebase 10 gives e = 55, k = 100 and m = 1000, so the price is 1.07^55 × 10, truncated to 413.
void EntryGateModule_Formula::GetEntryPriceTo(BigInteger& out, int level) {
    level = TicketLevel(level);
    const float l = static_cast<float>(level);
    const int e = M::CeilInt(l * 1.4f + -1.0f);
    const float ratio = PlayerDataModule_Formula::PlayerRatioCoinInComeAll();
    // k is a percentage: 3% per level, capped at 100% from level 34 on, times the income ratio.
    // The extra power of 100 in the divisor below takes that scale out again.
    const int k = M::ToInt(std::min(l * 0.03f, 1.0f) * ratio * 100.0f);
    // Formed in 64 bits: with a large income ratio the int product would overflow.
    const int64_t m = static_cast<int64_t>(k) * PriceRow().cell.pricebase;
    // A level below 0 gives a negative exponent, which is refused.
    M::EvaluateTo(
        out,
        PowerCurve{.base = 107, .exponent = e, .factor = m, .divisorExponent = M::Add(e, 1), .addend = 0});
}

BigInteger EntryGateModule_Formula::GetEntryPrice(int level, int n) {
    // Must be resolved before n is added: -1 with n = 1 would otherwise ask for level 0 instead of
    // the saved level plus one.
    level = TicketLevel(level);
    return GetEntryPrice(M::Add(level, n)) - GetEntryPrice(level);
}

BigInteger EntryGateModule_Formula::GetUpGradeConsumption(int level) {
    const int expect = M::ToInt(static_cast<float>(level) * 1.4f);
    return M::UpgradeCost(PriceRow().depbase,
                          PlayerDataModule_Formula::GetUpGradeBaseConsumptionCurve(expect),
                          PlayerDataModule_Formula::GetAdditionExpect(expect));
}

// The level itself is the addend. It joins after the division by 100, so neither the column nor
// the addition scales it.
BigInteger EntryGateModule_Formula::GetUpGradeCheckinSpeedConsumption(int gateID, int level) {
    const int expect = GetUpVisitorSpeedExpectLevel(gateID, level);
    return M::UpgradeCost(EconomyTables::TicketCosts(gateID).lvupcastbase,
                          PlayerDataModule_Formula::GetUpGradeBaseConsumptionCurve(expect),
                          PlayerDataModule_Formula::GetAdditionExpect(expect), level);
}

// The start part climbs to the full lvratio1 at level 5; each level past 5 then adds lvratio + 1.
// With lvratio 1 and lvratio1 20, level 8 gives 3 × 2 + 20 = 26.
int EntryGateModule_Formula::GetUpVisitorSpeedExpectLevel(int gateID, int level) {
    const Config::ticketCell& row = EconomyTables::Ticket(gateID);
    const float l = static_cast<float>(level);
    const float steps = (row.lvratio + 1.0f) * static_cast<float>(std::max(M::Sub(level, 5), 0));
    const float start = std::min(l * 0.1f + 0.5f, 1.0f) * static_cast<float>(row.lvratio1);
    return M::CeilInt(steps + start);
}
