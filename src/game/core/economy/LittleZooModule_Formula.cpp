/*
 * Computes an enclosure's toll, seats, visit duration and upgrade costs, plus the animals' buff
 * and level-up price, from levels, config tables and the saved zoo. The enclosure upgrade costs
 * take one path: the level becomes an expected level shifted by the row's lvcoefficient, which
 * selects the base curve and the addition, and EconomyMath multiplies these with the row's cost
 * column. The overloads taking n return the difference between two full evaluations, so rounding
 * at either level shows in the gain.
 */
#include "game/core/economy/LittleZooModule_Formula.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/globalConfig.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/PlayerDataModule_Formula.h"

namespace {

using M = EconomyMath;

PlayerZoo& SavedZoo() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo;
}

// The expected levels of the three enclosure costs, from a row already looked up.
int PriceExpectLevel(const Config::buildupCell& row, int level) {
    return M::Add(row.lvcoefficient, level);
}
// 25 per level less 50, but at least 10, before lvcoefficient is added: level 2 takes the floor of
// 10, level 4 gives 50.
int SeatExpectLevel(const Config::buildupCell& row, int level) {
    return M::Add(row.lvcoefficient, std::max(M::Sub(M::Mul(25, level), 50), 10));
}
// 12 per level less 12, but at least 5: level 1 takes the floor, level 3 gives 24.
int VisitorRateExpectLevel(const Config::buildupCell& row, int level) {
    return M::Add(row.lvcoefficient, std::max(M::Sub(M::Mul(12, level), 12), 5));
}

// 107^(level-1) / 100^(level-1), rounded down; 1 below level 2.
PowerCurve TollCurve(int level) {
    // The floor at 0 keeps low levels from producing a negative exponent, which EconomyMath
    // refuses.
    const int e = std::max(M::Sub(level, 1), 0);
    return PowerCurve{.base = 107, .exponent = e, .factor = 1, .divisorExponent = e, .addend = 0};
}

}  // namespace

BigInteger LittleZooModule_Formula::GetUpGradeBaseConsumption(int level) {
    return M::Evaluate(GetUpGradeBaseConsumptionCurve(level));
}

PowerCurve LittleZooModule_Formula::GetUpGradeBaseConsumptionCurve(int level) {
    // Above level 1000 the power gives way to a nearly flat line. 535.75964 is half of 1000^1.01,
    // so the line takes over close to the last power value and then grows by only 1 per 1000
    // levels.
    float h;
    if (level >= 2 && level > 1000)
        h = static_cast<float>(level) / 1000.0f + 535.75964f + 1.0f;
    else
        h = M::PowF(static_cast<float>(level), 1.01f) * 0.5f;
    // (107^e × k) / (100^e × 100) + 1, with 107^0 = 100^0 = 1 below level 2.
    const int e = level >= 2 ? level - 1 : 0;
    // h is carried as whole hundredths, and the extra 100 in the divisor removes that scale. At
    // level 2, h is about 1.007, so the factor is 100; 107 × 100 / 100^2 truncates to 1 and the
    // addend makes it 2.
    return PowerCurve{
        .base = 107, .exponent = e, .factor = M::ToInt(h * 100.0f), .divisorExponent = e + 1, .addend = 1};
}

BigInteger LittleZooModule_Formula::GetLittleZooPrice(int littleZooID, int level) {
    BigInteger price;
    GetLittleZooPriceTo(price, littleZooID, level);
    return price;
}

void LittleZooModule_Formula::GetLittleZooPriceTo(BigInteger& out, int littleZooID, int level) {
    const EconomyTables::BuildupRow& row = EconomyTables::BuildupCosts(littleZooID);
    const int k = M::ToInt(PlayerDataModule_Formula::PlayerRatioCoinInComeAll() * 100.0f);
    // The flat bonus of 5 per level, capped at 500 from level 100 on, is added after the division,
    // so the income ratio does not raise it. Level 3 with pricebase 10 and ratio 2: the toll
    // 1.1449 truncates to 1, and 1 × 10 × 200 / 100 + 15 = 35.
    M::ScaledCurveTo(out, TollCurve(level), row.pricebase, k, std::min(M::Mul(5, level), 500));
}

BigInteger LittleZooModule_Formula::GetLittleZooPrice(int littleZooID, int level, int n) {
    return GetLittleZooPrice(littleZooID, M::Add(level, n)) - GetLittleZooPrice(littleZooID, level);
}

// The enclosure id plays no part: this is the bare toll curve, before the row's pricebase, the
// income ratio and the flat bonus.
BigInteger LittleZooModule_Formula::GetLittleZooBaseTollPrice(int, int level) {
    return M::Evaluate(TollCurve(level));
}

BigInteger LittleZooModule_Formula::GetUpGradeConsumption(int littleZooID, int level) {
    const EconomyTables::BuildupRow& row = EconomyTables::BuildupCosts(littleZooID);
    const int expect = PriceExpectLevel(row.cell, level);
    // Low levels pay a reduced share, 20% at level 1 and the full cost from level 5 on. It is
    // multiplied into the addition, so both are truncated to whole percent together.
    const float factor = std::min(static_cast<float>(level) * 0.2f, 1.0f);
    return M::UpgradeCost(row.castbase, GetUpGradeBaseConsumptionCurve(expect),
                          factor * PlayerDataModule_Formula::GetAdditionExpect(expect));
}

BigInteger LittleZooModule_Formula::GetUpGradeVisitorLocationLevelConsumption(int littleZooID, int level) {
    const EconomyTables::BuildupRow& row = EconomyTables::BuildupCosts(littleZooID);
    const int expect = SeatExpectLevel(row.cell, level);
    return M::UpgradeCost(row.watchupbase, GetUpGradeBaseConsumptionCurve(expect),
                          PlayerDataModule_Formula::GetAdditionExpect(expect));
}

BigInteger LittleZooModule_Formula::GetUpGradeEnterVisitorSpawnLevelConsumption(int littleZooID, int level) {
    const EconomyTables::BuildupRow& row = EconomyTables::BuildupCosts(littleZooID);
    const int expect = VisitorRateExpectLevel(row.cell, level);
    return M::UpgradeCost(row.timeupbase, GetUpGradeBaseConsumptionCurve(expect),
                          PlayerDataModule_Formula::GetAdditionExpect(expect));
}

// The public expected-level functions look the row up themselves; the costs above already hold it
// and call the row helpers directly, which saves a second lookup.
int LittleZooModule_Formula::GetUpLittleZooPriceExpectLevel(int littleZooID, int level) {
    return PriceExpectLevel(EconomyTables::Buildup(littleZooID), level);
}

int LittleZooModule_Formula::GetUpGradeVisitorLocationExpectLevel(int littleZooID, int level) {
    return SeatExpectLevel(EconomyTables::Buildup(littleZooID), level);
}

int LittleZooModule_Formula::GetUpVisitDurationExpectLevel(int littleZooID, int level) {
    return VisitorRateExpectLevel(EconomyTables::Buildup(littleZooID), level);
}

// Level 1 opens exactly watchbase places and each further level opens one more.
int LittleZooModule_Formula::OpenVisitPosNumber(int littleZooID, int level) {
    return M::Sub(M::Add(EconomyTables::Buildup(littleZooID).watchbase, level), 1);
}

int LittleZooModule_Formula::OpenVisitPosNumber(int littleZooID, int level, int n) {
    return M::Sub(OpenVisitPosNumber(littleZooID, M::Add(level, n)), OpenVisitPosNumber(littleZooID, level));
}

// Each level past the first adds a twentieth of timebase: with 1000, level 1 gives 1000 and level
// 3 gives 1100. The product is formed as a wrapping int before it becomes a float.
float LittleZooModule_Formula::GetVisitDurationMS(int littleZooID, int level) {
    const int timebase = EconomyTables::Buildup(littleZooID).timebase;
    return static_cast<float>(timebase) + static_cast<float>(M::Mul(timebase, M::Sub(level, 1))) / 20.0f;
}

float LittleZooModule_Formula::GetVisitDurationMS(int littleZooID, int level, int n) {
    return GetVisitDurationMS(littleZooID, M::Add(level, n)) - GetVisitDurationMS(littleZooID, level);
}

// The two factors follow separate levels: the spawn level sets the duration, the seat level the
// number of places.
float LittleZooModule_Formula::GetLittleZooVisitorNumberMS(int littleZooID, const LittleZooModuleData& data) {
    return GetVisitDurationMS(littleZooID, data.littleZooEnterVisitorSpawnLevel) *
           static_cast<float>(OpenVisitPosNumber(littleZooID, data.littleZooVisitorSeatLevel));
}

// Only the level term is divided by 100: 10 animals with playerAllAnimalsLevel 50 give 20 + 0.5 =
// 20.5.
float LittleZooModule_Formula::GetAllAnimalsBuff() {
    const PlayerAnimal& animals = SavedZoo().playerAnimal;
    return static_cast<float>(M::Mul(animals.playerAnimalsNumber, 2)) +
           static_cast<float>(animals.playerAllAnimalsLevel) / 100.0f;
}

// 0 and 1 both give 200; from there each step adds 10, so 3 gives 220.
int LittleZooModule_Formula::GetAnimalsBuff(int n) {
    return n == 0 ? 200 : M::Add(M::Mul(10, n), 190);
}

BigInteger LittleZooModule_Formula::GetlittleZooShowExpenditure(int littleZooID, int level) {
    const EconomyTables::BuildupRow& row = EconomyTables::BuildupCosts(littleZooID);
    // Starts at 1 because MultiplyBy works in place, leaving exactly pricebase × duration, with
    // the duration cut to a whole number first.
    BigInteger figure(1);
    M::MultiplyBy(figure, row.pricebase, M::ToInt(GetVisitDurationMS(littleZooID, level)));
    return figure;
}

int LittleZooModule_Formula::AddNewlittleZooCoin(int littleZooID) {
    return EconomyTables::Buildup(littleZooID).needstar;
}

int LittleZooModule_Formula::GetAnimalExpectLevel(int animalID) {
    const Config::animalupCell& row = EconomyTables::Animal(animalID);
    const int level = SavedZoo().playerAnimal.getPlayerAnimalCell(animalID).animalLevel;
    // Each animal level above 1 adds Dvalue to animallvbase, and the fraction is dropped only at
    // the end: Dvalue 2.5, base 10 and level 4 give 17.5, so 17.
    return M::ToInt(row.Dvalue * static_cast<float>(M::Sub(level, 1)) + static_cast<float>(row.animallvbase));
}

BigInteger LittleZooModule_Formula::GetAnimalUpLevelPriceFormula(int animalID) {
    const int expect = GetAnimalExpectLevel(animalID);
    const float factor = static_cast<float>(Config::globalConfig::getInstace().AnimalPriceBase);
    // No table base: the cost is the curve and the addition alone.
    static const DecimalFactor one("1");
    // AnimalPriceBase goes in through the addition, which UpgradeCost turns into whole percent; a
    // product beyond the int range saturates there instead of wrapping.
    return M::UpgradeCost(one, GetUpGradeBaseConsumptionCurve(expect),
                          factor * PlayerDataModule_Formula::GetAdditionExpect(expect));
}

int LittleZooModule_Formula::FindArrayRangIndex(int littleZooID, int animalID) {
    const std::vector<int>& animals = EconomyTables::Buildup(littleZooID).animalid;
    const auto it = std::find(animals.begin(), animals.end(), animalID);
    // Throwing here means a returned index is always a valid position in animalid, counted from 0;
    // if an id is listed twice, the first position wins.
    if (it == animals.end())
        throw std::runtime_error(fmt::format("动物ID{0}不属于动物栏{1}", animalID, littleZooID));
    return static_cast<int>(it - animals.begin());
}
