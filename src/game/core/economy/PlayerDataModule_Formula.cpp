/*
 * Computes the shared cost curves, the income ratio, the income per minute and the offline
 * earnings. The estimate adds ticket income to the open enclosures' visit income, with the visitor
 * flow limited by the slowest stage. Offline earnings take that estimate, divide the current ratio
 * out of it and apply the ratio of each boosted interval instead. They sort and empty the boost
 * list inside the saved record, so asking twice does not give the same answer.
 */
#include "game/core/economy/PlayerDataModule_Formula.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "config/globalConfig.h"
#include "engine/core/Random.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/core/save/PlayerData.h"

namespace {

using M = EconomyMath;

// A mutable reference into the live record: the offline calculation changes the saved boost list
// through it.
PlayerZoo& SavedZoo() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo;
}

// Animals and parking profit: the part of the income ratio that boosts do not set.
float OwnedRatio() {
    return LittleZooModule_Formula::GetAllAnimalsBuff() +
           static_cast<float>(ParkingCenter_Formula::GetParkingProfit(-1)) / 100.0f;
}

// Seconds times ratio becomes an int before the big multiplication, so the gold is a whole
// multiple of the rate: 90 s at ratio 1.5 pays 135 × rate.
BigInteger Earn(double seconds, float ratio, const BigInteger& rate) {
    return static_cast<long>(M::ToInt(seconds * static_cast<double>(ratio))) * rate;
}

}  // namespace

BigInteger PlayerDataModule_Formula::GetUpGradeBaseConsumption(int level) {
    return M::Evaluate(GetUpGradeBaseConsumptionCurve(level));
}

PowerCurve PlayerDataModule_Formula::GetUpGradeBaseConsumptionCurve(int level) {
    const int c = level > 1 ? level : 1;
    const float x = static_cast<float>(c);
    float h;
    // Past level 1000 the power gives way to a nearly flat line that joins it: h is 536 at level
    // 1000, about 536.76 at 1001, and then gains 0.001 per level.
    if (c > 1000)
        h = x / 1000.0f + 535.75964f;
    else
        h = static_cast<float>(M::CeilInt(M::PowF(x, 1.01f) * 0.5f));
    const float grown = (x / 40.0f + 1.0f) * h;
    // The factor is kept in hundredths, rounded up, so that the curve stays in integers; the
    // divisor's one extra power of 100 takes the scale out again. Level 1 gives k = 103, that is
    // 103 / 100.
    const int k = M::CeilInt(grown * 100.0f);
    // (107^(c-1) × k) / (100^(c-1) × 100); 107^0 = 100^0 = 1 at level 1 and below.
    return PowerCurve{.base = 107, .exponent = c - 1, .factor = k, .divisorExponent = c, .addend = 0};
}

// Three terms are added: a straight line, a ramp that stops growing at level 1500, and a tenth of
// the steeper c. Level 100 gives 3.125 + 15.333 + 25 / 10, about 20.96.
float PlayerDataModule_Formula::GetAdditionExpect(int level) {
    const float a = static_cast<float>(level);
    const float fifteenth = a / 15.0f;
    const float b = std::min(fifteenth + fifteenth, 200.0f) + 2.0f;
    float c;
    if (level > 2000) {
        const float d = static_cast<float>(level - 2000);
        // Starts from 7200 because the other branch ends there: at level 2000 it gives 6200 +
        // 1000.
        c = (d * -0.003f + 6.0f) * d + 7200.0f;
    } else {
        c = a / (10.0f / (a * 0.015f + 1.0f));
        if (level >= 1001) {
            const int m = level - 1000;
            // The divisor is 2 from level 1001 to 1999 and 1 at level 2000, so level 1500 adds
            // 250.
            const int e = M::CeilInt(20.0f / (static_cast<float>(m) * 0.01f + 10.0f));
            c = c + static_cast<float>(m / e);
        }
    }
    return a * 0.05f / 1.6f + (b + c / 10.0f);
}

float PlayerDataModule_Formula::PlayerRatioCoinInComeAdd() {
    return OwnedRatio() + SavedZoo().buffRatioCoinInComeAdd;
}

float PlayerDataModule_Formula::PlayerRatioCoinInComeMul() {
    return SavedZoo().buffRatioCoinInComeMul;
}

float PlayerDataModule_Formula::PlayerRatioCoinInComeAll() {
    return PlayerRatioCoinInComeAdd() * PlayerRatioCoinInComeMul();
}

// Additive boosts are summed onto 1 and multiplying ones are chained; other types are ignored.
// With an owned ratio of 0.3, an additive 0.5 and a multiplying 2 give 2 × (1.5 + 0.3) = 3.6. An
// empty list gives 1 plus the owned ratio.
float PlayerDataModule_Formula::PlayerRatioCoinInComeAll_Calculate(const std::vector<Buff>& buffs) {
    float add = 1.0f;
    float mul = 1.0f;
    for (const Buff& buff : buffs) {
        if (buff.buffType == BuffType::RatioCoinInComeAdd)
            add += buff.buffVal;
        else if (buff.buffType == BuffType::RatioCoinInComeMul)
            mul *= buff.buffVal;
    }
    return mul * (add + OwnedRatio());
}

namespace {

// Adds every open enclosure's price times its visitor flow to `total`.
void AddAllZooPrice(BigInteger& total, BigInteger& price) {
    const float cars = static_cast<float>(ParkingCenter_Formula::GetParkingEnterCarSpawn(-1));
    const float checkIn = EntryGateModule_Formula::GetAllEntryChargeValMs();
    for (const LittleZooModuleData& zoo : SavedZoo().littleZooModuleDatas) {
        // Stops at the first unopened enclosure instead of skipping it, so the order of the saved
        // list matters.
        if (zoo.littleZooTicketsLevel == 0) break;
        const float visitors = LittleZooModule_Formula::GetLittleZooVisitorNumberMS(zoo.littleZooID, zoo);
        // Visitors must arrive, check in and find room, so the smallest of the three rates decides
        // the enclosure's flow.
        const int flow = M::ToInt(std::min({cars, checkIn, visitors}));
        LittleZooModule_Formula::GetLittleZooPriceTo(price, zoo.littleZooID, zoo.littleZooTicketsLevel);
        price *= static_cast<long>(flow);
        total += price;
    }
}

}  // namespace

BigInteger PlayerDataModule_Formula::GetAllZooPrice() {
    BigInteger total(0);
    BigInteger price;
    AddAllZooPrice(total, price);
    return total;
}

BigInteger PlayerDataModule_Formula::LeaveEarnings() {
    BigInteger tickets;
    BigInteger price;
    LeaveEarningsTo(tickets, price);
    return tickets;
}

// The two arguments must be different objects: the scratch value is overwritten for each enclosure
// while `out` holds the running sum.
void PlayerDataModule_Formula::LeaveEarningsTo(BigInteger& out, BigInteger& scratch) {
    const float flow = std::min(EntryGateModule_Formula::GetAllEntryChargeValMs(),
                                static_cast<float>(ParkingCenter_Formula::GetParkingEnterCarSpawn(-1)));
    EntryGateModule_Formula::GetEntryPriceTo(out, -1);
    // The flow is applied in hundredths and divided out last, which keeps its fraction: price 7 at
    // flow 12.5 is 7 × 1250 / 100 = 87, where a whole flow of 12 would give 84.
    out *= static_cast<long>(M::ToInt(flow * 100.0f));
    out /= 100L;
    AddAllZooPrice(out, scratch);
}

BigInteger PlayerDataModule_Formula::OnGetCalculateOfflineSecondCoin() {
    const double seconds = PlayerData::GetOfflineSecond();
    std::vector<Buff>& buffs = OnGetBuffCoefficient(SavedZoo().offlineBuffList);
    const BigInteger perMinute = LeaveEarnings();
    // The estimate holds the current ratio; take it out to get one second at ratio 1. A ratio that
    // is not positive would make the rate meaningless, so it counts as 1.
    float ratio = PlayerRatioCoinInComeAll();
    // Written as a negated test so that NaN is caught as well.
    if (!(ratio > 0.0f)) ratio = 1.0f;
    // Per minute at the current ratio becomes per second at ratio 1: 1200 a minute at ratio 2 is
    // 1200 / 120 = 10.
    const BigInteger rate = M::DivideByFloat(perMinute, ratio * 60.0f);
    const float unboosted = PlayerRatioCoinInComeAll_Calculate({});
    if (buffs.empty()) return Earn(seconds, unboosted, rate);
    // Has to be read before OnCalculateCoin, which empties this same list. After the sort, the
    // last entry ends latest.
    const double lastEnd = buffs.back().CD.org;
    BigInteger total = OnCalculateCoin(rate, buffs, 0.0);
    // The time after the last boost ended earns at the unboosted ratio.
    if (seconds >= lastEnd) total += Earn(seconds - lastEnd, unboosted, rate);
    return total;
}

std::vector<Buff>& PlayerDataModule_Formula::OnGetBuffCoefficient(std::vector<Buff>& buffs) {
    // Adjacent swaps only when the later one is strictly shorter: equal durations keep their order.
    for (size_t end = buffs.size(); end > 1; --end) {
        for (size_t i = 0; i + 1 < end; ++i) {
            if (buffs[i + 1].CD.org < buffs[i].CD.org) std::swap(buffs[i], buffs[i + 1]);
        }
    }
    return buffs;
}

// Needs the list sorted by duration, since the front boost must be the next to end. With ends at
// 60 and 100 and `from` 0, seconds 0 to 60 use both boosts and 60 to 100 only the second. Equal
// ends give an empty interval that adds nothing.
BigInteger PlayerDataModule_Formula::OnCalculateCoin(const BigInteger& rate, std::vector<Buff>& buffs,
                                                     double from) {
    BigInteger total(0);
    while (!buffs.empty()) {
        const double to = buffs.front().CD.org;
        total += Earn(to - from, PlayerRatioCoinInComeAll_Calculate(buffs), rate);
        buffs.erase(buffs.begin());
        from = to;
    }
    return total;
}

BigInteger PlayerDataModule_Formula::GetFreeItemRwdCoinQuantity() {
    const PlayerZoo& zoo = SavedZoo();
    const int levels = M::Add(zoo.parkingCenterData.parkingProfitLevel, zoo.entryTicketsLevel);
    BigInteger reward = LeaveEarnings();
    // Two minutes of income, plus one more for each full 520 combined levels: 1040 levels pay
    // four.
    reward *= static_cast<long>(levels / 520 + 2);
    return reward;
}

int PlayerDataModule_Formula::SteameVisitorNameber() {
    const auto& global = Config::globalConfig::getInstace();
    const int drawn = engine::Random::Range(global.AdvertVisitorMin, global.AdvertVisitorMax);
    // The drawn number is multiplied once more for each 500 ticket levels: level 1200 triples it.
    return M::Mul(drawn, SavedZoo().entryTicketsLevel / 500 + 1);
}

// Thresholds must ascend, as the scan stops at the first one above the level. With {1, 10, 20},
// level 10 gives 1 and level 25 gives 2.
int PlayerDataModule_Formula::FindLevelRangIndex01(const std::vector<int>& thresholds, int level) {
    if (thresholds.empty()) throw std::invalid_argument("FindLevelRangIndex01: no thresholds");
    if (level == 0) return thresholds[0];
    size_t i = 0;
    while (i + 1 < thresholds.size() && thresholds[i + 1] <= level)
        ++i;
    return static_cast<int>(i);
}

// With {1, 10, 20}, level 5 gives 1, while level 10 gives 2 because a threshold just reached no
// longer counts as next. A single threshold gives 0 for levels other than 0.
int PlayerDataModule_Formula::FindLevelRangIndex(const std::vector<int>& thresholds, int level) {
    if (thresholds.empty()) throw std::invalid_argument("FindLevelRangIndex: no thresholds");
    if (level == 0) return thresholds[0];
    const int n = static_cast<int>(thresholds.size());
    if (n < 2) return n - 1;
    // thresholds[i] - 1 >= level, written so that no threshold can overflow.
    for (int i = 1; i < n; ++i) {
        if (thresholds[static_cast<size_t>(i)] > level) return i;
    }
    return n - 1;
}
