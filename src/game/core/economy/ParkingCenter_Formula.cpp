/*
 * Turns the car park's three levels into what they give and what the next level costs. A level of
 * -1 is swapped for the saved one, so callers can ask about the current state or a supposed level.
 * Costs first map the level to an expect level, a position on the curves of
 * PlayerDataModule_Formula, and then scale that by a table factor. The saved record is only read.
 */
#include "game/core/economy/ParkingCenter_Formula.h"

#include <algorithm>

#include "config/globalConfig.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/PlayerDataModule_Formula.h"

namespace {

using M = EconomyMath;

const ParkingCenterData& SavedParking() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo.parkingCenterData;
}

int CarSpawnLevel(int level) {
    return level == -1 ? SavedParking().parkingEnterCarSpawnLevel : level;
}
int SpaceLevel(int level) {
    return level == -1 ? SavedParking().parkingSpaceLevel : level;
}
int ProfitLevel(int level) {
    return level == -1 ? SavedParking().parkingProfitLevel : level;
}

float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}

// The same expect level feeds both curves, so changing an expect formula moves the base cost and
// the addition together.
BigInteger BaseCurveCost(const DecimalFactor& base, int expect) {
    return M::UpgradeCost(base, PlayerDataModule_Formula::GetUpGradeBaseConsumptionCurve(expect),
                          PlayerDataModule_Formula::GetAdditionExpect(expect));
}

}  // namespace

int ParkingCenter_Formula::GetParkingEnterCarSpawn(int level) {
    return M::Add(EconomyTables::Parking().touristbase, CarSpawnLevel(level));
}

// The gain from n more levels. -1 must be resolved before n is added: with n = 1 the sum would
// otherwise be level 0, not the saved level plus one.
int ParkingCenter_Formula::GetParkingEnterCarSpawn(int level, int n) {
    level = CarSpawnLevel(level);
    return M::Sub(GetParkingEnterCarSpawn(M::Add(level, n)), GetParkingEnterCarSpawn(level));
}

int ParkingCenter_Formula::GetParkingSpace(int level) {
    return M::Add(EconomyTables::Parking().spacebase, M::Mul(6, SpaceLevel(level)));
}

int ParkingCenter_Formula::GetParkingSpace(int level, int n) {
    level = SpaceLevel(level);
    return M::Sub(GetParkingSpace(M::Add(level, n)), GetParkingSpace(level));
}

int ParkingCenter_Formula::GetGroundParkingNumber(int level) {
    const auto& global = Config::globalConfig::getInstace();
    return std::min(GetParkingSpace(level),
                    M::Mul(global.NumGroundParkingGroupSpace, global.MaxNumGroundParkingGroup));
}

// Five percent per level; the income ratio divides this by 100, so level 20 adds 1.0.
int ParkingCenter_Formula::GetParkingProfit(int level) {
    return M::Mul(5, ProfitLevel(level));
}

int ParkingCenter_Formula::GetParkingProfit(int level, int n) {
    level = ProfitLevel(level);
    return M::Sub(GetParkingProfit(M::Add(level, n)), GetParkingProfit(level));
}

BigInteger ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption(int level) {
    return BaseCurveCost(EconomyTables::ParkingCosts().touristcastbase,
                         ParkingEnterCarSpawnExpectLevel(level));
}

BigInteger ParkingCenter_Formula::GetUpGradeNumberConsumption(int level) {
    return BaseCurveCost(EconomyTables::ParkingCosts().spaceupcastbase, ParkingSpaceExpectLevel(level));
}

BigInteger ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(int level) {
    return BaseCurveCost(EconomyTables::ParkingCosts().depletebase, ParkingProfitExpectLevel(level));
}

// Sums five ramps that start at later levels and climb more steeply; the first four are capped,
// the last is not. Level 10 gives 5 + 1.28 = 6.28 before the int conversion, level 40 gives 10 +
// 10 + 16 + 28.8 + 51.456 = 116.256.
int ParkingCenter_Formula::ParkingEnterCarSpawnExpectLevel(int level) {
    level = CarSpawnLevel(level);
    const float l = static_cast<float>(level);
    const float t1 = std::min(l * 0.4f + 1.0f, 10.0f);
    const float t2 = Clamp(static_cast<float>(M::Sub(level, 8)) * 0.64f, 0.0f, 10.0f);
    const float t3 = Clamp(static_cast<float>(M::Sub(level, 18)) * 1.6f, 0.0f, 16.0f);
    const float t4 = Clamp(static_cast<float>(M::Sub(level, 28)) * 2.56f, 0.0f, 28.8f);
    const float t5 = std::max((l + -30.4f) * 5.36f, 0.0f);
    return M::ToInt(t5 + (t4 + (t3 + (t1 + t2))));
}

// The power term reaches its cap of 70 by level 15, just where the linear term leaves zero, so
// growth passes from one to the other. Level 20 gives (70 + 100) × 1.4 = 238.
int ParkingCenter_Formula::ParkingSpaceExpectLevel(int level) {
    level = SpaceLevel(level);
    const float grown = std::min(M::PowF(static_cast<float>(level), 1.6f), 70.0f);
    const float linear = static_cast<float>(std::max(M::Sub(M::Mul(20, level), 300), 0));
    return M::ToInt((grown + linear) * 1.4f);
}

int ParkingCenter_Formula::ParkingProfitExpectLevel(int level) {
    return M::ToInt(static_cast<float>(ProfitLevel(level)) * 1.4f);
}
