#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/entities/EntityFuncType.h"
#include "game/modules/GameModule.h"
#include "game/modules/GroundParking.h"

class MessageArrivedEx;
class VisitorWhereLeaveFromApply;
class MessageGroundParkingSpace;
class BroadcastValueOfPlayerData;
class Message;
class PlayerData;

// The car park: produces arriving cars at the car-arrival rate, on a free ground space or into the
// garage; turns a car that reaches the garage into a visitor; tells a leaving visitor which way it
// leaves; sends cars away from the garage; keeps the free-space sign up to date and rebuilds the
// building when the space level crosses a stage.
class ParkingCenter : public GameModule, public ParkingCenter_Formula {
  public:
    std::unique_ptr<GroundParking> groundParking;
    int32_t enterCarAccumulativeTime = 0;
    int32_t enterCarSpawnInterval = 0;
    // Ground and garage spaces together.
    int32_t numMaxParking = 0;
    // Cars produced and not yet claimed by a leaving visitor.
    int32_t numGroundParkingCar = 0;
    // Can fall below zero: a garage visitor leaves without a car counted for it.
    int32_t numUnderParkingCar = 0;
    bool isSpawnEnterCar = false;
    // The ones and the tens digit of the free-space sign; child k shows the digit k.
    engine::Ref<engine::GameObject> parkingCarNum0;
    engine::Ref<engine::GameObject> parkingCarNum1;
    int32_t numShowParking = 0;
    int32_t lastParkingCarNum0 = 0;
    int32_t lastParkingCarNum1 = 0;
    PlayerData* playerData = nullptr;

    // The tutorial hands the camera to the first ground car this long after it is produced.
    static constexpr float GuideFollowCarDelay = 0.1f;
    static constexpr int GuideEndProcedure = 25;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int deltaTimeMS) override;

    void ShowLeftParkingNum(int n);
    void SpawnVisitorCar(EntityFuncType type);
    void SpawnInGroundParkingCar(EntityFuncType type, ParkingSpace& space);

    void OnLoadZooSceneFinished(Message* msg);
    void OnLetGroundParingCarLeave(const MessageGroundParkingSpace& left);
    void OnVisitorWhereLeaveFromApply(const VisitorWhereLeaveFromApply& msg);
    void OnParkingCarInGroundParking(const MessageGroundParkingSpace& parked);
    void OnArrivedRightAngle(const MessageArrivedEx& msg);
    void OnSpawnVisitorCarLeaveZoo(Message* msg);
    void OnBroadcastParkingProfitLevelOfPlayerData(Message*) {}
    void OnDirectMinusOneUnderParkingNum(Message* msg);
    void OnBroadcastParkingSpaceLevelOfPlayerData(const BroadcastValueOfPlayerData& broadcast);
    void OnBroadcastParkingEnterCarSpawnLevelOfPlayerData(Message* msg);

    // Replaces the car-park building by the one of model stage `index` and plays the upgrade
    // effect.
    static void LoadParkingScene(int index);
    // The smallest index whose threshold is at least the level; the last index when none is.
    static int FindLevelRangIndex(const std::vector<int>& thresholds, int level);

  private:
    int SavedSpaceLevel() const;
    // Whether there is a tutorial page to drive.
    static bool GuidePageReady();
};
