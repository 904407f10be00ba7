#pragma once
#include "framework/BigInteger.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/save/PlayerZooRecords.h"

// The enclosures' share of the economy: visit prices, seats, visitor rates, their upgrade costs,
// and the animals' bonus and training cost. Enclosure costs are asked with the level to be
// reached. LittleZooModule derives from this class, so callers read LittleZooModule::...(...).
class LittleZooModule_Formula {
  public:
    // The enclosure cost curve, used by every enclosure and animal cost.
    static BigInteger GetUpGradeBaseConsumption(int level);
    // The same curve before it is evaluated, for the costs that scale it by their table factors.
    static PowerCurve GetUpGradeBaseConsumptionCurve(int level);

    // Gold one visitor pays for a visit.
    static BigInteger GetLittleZooPrice(int littleZooID, int level);
    static BigInteger GetLittleZooPrice(int littleZooID, int level, int n);
    // The visit price into `out`, reusing its storage (paid on every visit).
    static void GetLittleZooPriceTo(BigInteger& out, int littleZooID, int level);
    // 1.07^(level-1), rounded down; 1 below level 2.
    static BigInteger GetLittleZooBaseTollPrice(int littleZooID, int level);

    static BigInteger GetUpGradeConsumption(int littleZooID, int level);
    static BigInteger GetUpGradeVisitorLocationLevelConsumption(int littleZooID, int level);
    static BigInteger GetUpGradeEnterVisitorSpawnLevelConsumption(int littleZooID, int level);
    static int GetUpLittleZooPriceExpectLevel(int littleZooID, int level);
    static int GetUpGradeVisitorLocationExpectLevel(int littleZooID, int level);
    static int GetUpVisitDurationExpectLevel(int littleZooID, int level);

    // Seats.
    static int OpenVisitPosNumber(int littleZooID, int level);
    static int OpenVisitPosNumber(int littleZooID, int level, int n);
    // Visitors per minute the enclosure takes in.
    static float GetVisitDurationMS(int littleZooID, int level);
    static float GetVisitDurationMS(int littleZooID, int level, int n);
    // Visitor rate times seats.
    static float GetLittleZooVisitorNumberMS(int littleZooID, const LittleZooModuleData& data);

    // The animals' part of the income ratio: 2 per owned animal plus the level sum / 100.
    static float GetAllAnimalsBuff();
    // The bonus the animal page shows for n animals; not part of the income ratio.
    static int GetAnimalsBuff(int n);

    // The figure the enclosure opening page shows.
    static BigInteger GetlittleZooShowExpenditure(int littleZooID, int level);
    // Stars needed to open the enclosure.
    static int AddNewlittleZooCoin(int littleZooID);

    static int GetAnimalExpectLevel(int animalID);
    // Cost of raising the animal one level.
    static BigInteger GetAnimalUpLevelPriceFormula(int animalID);
    // Position of the animal among the enclosure's animals; throws when it is not one of them.
    static int FindArrayRangIndex(int littleZooID, int animalID);
};
