#pragma once
#include <deque>
#include <string>
#include <vector>

#include "config/gamechapterConfig.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

// Builds the pieces of a level from the level table's row of the current difficulty: roads with
// their lane counts, cages, the car model, the terrain, and the level's reward.
class LittleGameInit : public engine::ScriptBehaviour {
  public:
    std::vector<engine::Ref<engine::Transform>> currentLevelRood;
    std::vector<engine::Ref<engine::Transform>> currentLevelCage;
    std::vector<engine::Ref<engine::GameObject>> currentLevelCar;
    std::deque<engine::Ref<engine::Transform>> cacheCar;
    const Config::OrderedTable<Config::gamechapterCell>* dataDic = nullptr;

    void Start() override;
    unsigned framePasses() const override { return 0; }

    int GetMaxLevel();
    int GetCurrentLevelAnimalsNum(int level);
    void InitLevelCage();
    void InitLevelRoad();
    void InitRood(int laneCount, const Config::gamechapterCell& row);
    void InitLevelCar();
    engine::GameObject* GetCar();
    void SaveCar(engine::GameObject* car);
    float GetRandomCarSpeed();
    float GetRandomCarFlushInterval();
    engine::GameObject* GetSceneTerrain(int level);
    engine::GameObject* GetOrnamental(int index);
    float GetSceneRoadWidth();
    void ClearLastLevelRes();
    void InitLevelReWard(int level);
    // The level's car models and the cached cars: destroyed when a level ends, so that nothing of
    // one level is kept into the next.
    void ClearLevelCars();

    // The lane count for a draw r in [0, 10) with the row's weights.
    static int LaneCountFor(int r, const std::vector<int>& weights);
    // The row of the current difficulty; throws when the table has none.
    const Config::gamechapterCell& CurrentRow();

  private:
    void FetchData();
};
