#pragma once
#include <vector>

#include "framework/BigInteger.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/save/Buff.h"

// The player-data module's share of the economy: the base cost curve, the addition curve, the
// income ratio, the income estimates and the offline earnings. Pure functions of the saved record
// and the tables, except that the offline earnings use up the saved offline boost list.
// PlayerDataModule derives from this class, so they read PlayerDataModule::GetAdditionExpect(...).
class PlayerDataModule_Formula {
  public:
    // The base cost curve: 1.07^(L-1) (exact) times a slowly growing factor; 1 for L <= 1.
    static BigInteger GetUpGradeBaseConsumption(int level);
    // The same curve before it is evaluated, for the costs that scale it by their table factors.
    static PowerCurve GetUpGradeBaseConsumptionCurve(int level);
    // The addition curve every upgrade cost is scaled by.
    static float GetAdditionExpect(int level);

    // Animals, parking profit and the additive boost term.
    static float PlayerRatioCoinInComeAdd();
    // The multiplying boost term.
    static float PlayerRatioCoinInComeMul();
    // The income ratio every price is scaled by: Add × Mul.
    static float PlayerRatioCoinInComeAll();
    // The income ratio with exactly these boosts running (types 1 and 5 count).
    static float PlayerRatioCoinInComeAll_Calculate(const std::vector<Buff>& buffs);

    // Gold per minute from the open enclosures, up to the first one not opened.
    static BigInteger GetAllZooPrice();
    // Gold per minute of the whole zoo: the enclosures plus the tickets.
    static BigInteger LeaveEarnings();
    // The same into `out`, with `scratch` for each enclosure's price, reusing both values' storage
    // (the main screen redraws it every few seconds).
    static void LeaveEarningsTo(BigInteger& out, BigInteger& scratch);
    // Gold earned while the game was away, boost by boost; empties the saved offline boost list.
    static BigInteger OnGetCalculateOfflineSecondCoin();
    // Sorts the boosts by their offline duration, ascending and stable, in place.
    static std::vector<Buff>& OnGetBuffCoefficient(std::vector<Buff>& buffs);
    // The boosted intervals: from `from` to each boost's end, at the ratio of the boosts still
    // running, `rate` gold per second at ratio 1. Removes the boosts from the front as it goes.
    static BigInteger OnCalculateCoin(const BigInteger& rate, std::vector<Buff>& buffs, double from);

    // Gold of the free-item balloon.
    static BigInteger GetFreeItemRwdCoinQuantity();
    // Extra visitors brought by the visitor advert.
    static int SteameVisitorNameber();

    // Index of the last threshold not above the level (level 0 gives thresholds[0]).
    static int FindLevelRangIndex01(const std::vector<int>& thresholds, int level);
    // Index of the next threshold above the level, the last index once all are reached
    // (level 0 gives thresholds[0]).
    static int FindLevelRangIndex(const std::vector<int>& thresholds, int level);
};
