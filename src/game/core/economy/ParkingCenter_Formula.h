#pragma once
#include "framework/BigInteger.h"

// The car park's share of the economy. Every level argument may be -1 for the matching saved
// level. ParkingCenter derives from this class, so callers read ParkingCenter::...(...).
class ParkingCenter_Formula {
  public:
    // Cars per minute.
    static int GetParkingEnterCarSpawn(int level);
    static int GetParkingEnterCarSpawn(int level, int n);
    static int GetParkingSpace(int level);
    static int GetParkingSpace(int level, int n);
    // Spaces in use on the ground, up to the ground groups' capacity.
    static int GetGroundParkingNumber(int level);
    // Percent.
    static int GetParkingProfit(int level);
    static int GetParkingProfit(int level, int n);

    // Costs of the next level, asked with the current one.
    static BigInteger GetUpGradeEnterCarSpawnConsumption(int level);
    static BigInteger GetUpGradeNumberConsumption(int level);
    static BigInteger GetUpGradeParkingProfitConsumption(int level);
    static int ParkingEnterCarSpawnExpectLevel(int level);
    static int ParkingSpaceExpectLevel(int level);
    static int ParkingProfitExpectLevel(int level);
};
