/*
 * Turns the level table's row for LittleController::CurrentLevel into scene objects and reward
 * figures. Templates and instances come from ResourceData, and the results collect in the
 * currentLevel lists, which the clearing methods empty. Cars go round in a loop: InitLevelCar
 * stores the model, GetCar hands out a cached car or a new copy of the model, and SaveCar switches
 * a car off and caches it for the next GetCar. The table pointer is fetched on first need, so the
 * table readers also work before Start has run.
 */
#include "minigame/LittleGameInit.h"

#include <stdexcept>

#include "config/globalConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/scene/BoxCollider.h"
#include "minigame/Cage.h"
#include "minigame/LevelData.h"
#include "minigame/LittleController.h"
#include "minigame/ResourceData.h"
#include "minigame/Road.h"
#include "minigame/Utility.h"

void LittleGameInit::Start() {
    FetchData();
    cacheCar.clear();
}

void LittleGameInit::FetchData() {
    dataDic = &Config::gamechapterConfig::getInstace().AllData;
}

// Returns a reference into the table, not a copy, so a changed CurrentLevel needs a new call.
const Config::gamechapterCell& LittleGameInit::CurrentRow() {
    if (dataDic == nullptr) FetchData();
    const Config::gamechapterCell* row = dataDic->Find(std::to_string(LittleController::CurrentLevel));
    if (row == nullptr)
        throw std::runtime_error("no mini-game level " + std::to_string(LittleController::CurrentLevel));
    return *row;
}

// This is the row count; it equals the highest level only while the table's keys run from 1
// without gaps.
int LittleGameInit::GetMaxLevel() {
    if (dataDic == nullptr) FetchData();
    return dataDic->Count();
}

// Looks up the level passed in, not CurrentLevel, and throws when the table has no such row.
int LittleGameInit::GetCurrentLevelAnimalsNum(int level) {
    if (dataDic == nullptr) FetchData();
    const Config::gamechapterCell* row = dataDic->Find(std::to_string(level));
    if (row == nullptr) throw std::runtime_error("no mini-game level " + std::to_string(level));
    return row->animalnum;
}

// A cage that cannot be had is skipped, so the list may end up shorter than animalmax, and it
// stays empty without ResourceData.
void LittleGameInit::InitLevelCage() {
    currentLevelCage.clear();
    const Config::gamechapterCell& row = CurrentRow();
    ResourceData* res = ResourceData::Instance();
    for (int i = 0; i < row.animalmax && res != nullptr; ++i) {
        engine::GameObject* cage = res->GetCage(0);
        if (cage == nullptr) continue;
        currentLevelCage.emplace_back(cage->transform());
        cage->AddComponent<Cage>();
    }
}

// Walks the running sum of the weights until it exceeds r. With weights 2, 3, 5 the bounds are 2,
// 5 and 10: draws 0 and 1 give one lane, 2 to 4 give two, 5 to 9 give three. Weights missing from
// a short list count as 0.
int LittleGameInit::LaneCountFor(int r, const std::vector<int>& w) {
    auto weight = [&](size_t i) { return i < w.size() ? w[i] : 0; };
    // Each lane count takes exactly its weight's share of the ten draws.
    int bound = 0;
    for (size_t i = 0; i < 5; ++i) {
        bound += weight(i);
        if (r < bound) return static_cast<int>(i) + 1;
    }
    // Six lanes take whatever the first five weights leave over, and a sixth weight is never read.
    // With 1, 2, 3 the bound stops at 6, so draws 6 to 9 land here.
    return 6;
}

void LittleGameInit::InitLevelRoad() {
    currentLevelRood.clear();
    const Config::gamechapterCell& row = CurrentRow();
    for (int i = 0; i < row.roadnum; ++i)
        InitRood(LaneCountFor(engine::Random::Range(0, 10), row.laneweight), row);
}

// A missing road template throws, where a missing cage is merely skipped.
void LittleGameInit::InitRood(int laneCount, const Config::gamechapterCell& row) {
    ResourceData* res = ResourceData::Instance();
    engine::GameObject* road = res != nullptr ? res->GetRood(laneCount) : nullptr;
    if (road == nullptr)
        throw std::runtime_error("no road template of " + std::to_string(laneCount) + " lanes");
    currentLevelRood.emplace_back(road->transform());
    Road* r = road->AddComponent<Road>();
    // Drawn once, so this value belongs to the road; GetRandomCarSpeed draws anew from the same
    // range on each call.
    r->speed = static_cast<float>(engine::Random::Range(row.speedstar, row.speedend));
    r->roodTemplate = road;
    // One car per lane: a road of four lanes asks for four.
    r->needCarNum = laneCount;
    r->minInterval = static_cast<float>(row.Intervalstar);
    r->maxInterval = static_cast<float>(row.Intervalend);
}

// Clears the cache together with the old model; otherwise GetCar would go on handing out cars
// copied from the previous level's model.
void LittleGameInit::InitLevelCar() {
    ClearLevelCars();
    ResourceData* res = ResourceData::Instance();
    if (engine::GameObject* car = res != nullptr ? res->GetCar() : nullptr) currentLevelCar.emplace_back(car);
}

// Returns null when the cache yields nothing and no model is available, so callers have to check.
engine::GameObject* LittleGameInit::GetCar() {
    engine::GameObject* car = nullptr;
    // Each entry is popped before it is tested, so dead references drop out and the loop ends.
    // With a dead entry, A and B cached, A is returned and B stays.
    while (!cacheCar.empty() && car == nullptr) {
        engine::Transform* t = cacheCar.front().get();
        cacheCar.pop_front();
        if (t != nullptr) car = t->gameObject();
    }
    if (car == nullptr) {
        if (currentLevelCar.empty()) return nullptr;
        const int pick = engine::Random::Range(0, static_cast<int>(currentLevelCar.size()));
        engine::GameObject* model = currentLevelCar[static_cast<size_t>(pick)].get();
        if (model == nullptr) return nullptr;
        car = engine::Engine::Get().Instantiate(model, nullptr, true);
    }
    // Reused and new cars both pass through here, and tag and scale are in place before the car
    // becomes active.
    car->set_tag("Car");
    car->transform()->set_localScale({0.6f, 0.6f, 0.6f});
    car->SetActive(true);
    return car;
}

// The car is switched off even if it is already cached. A second cache entry would let two GetCar
// calls give the same car to two lanes.
void LittleGameInit::SaveCar(engine::GameObject* car) {
    if (car == nullptr) return;
    car->SetActive(false);
    // Cached once: a car that reaches its lane's end as the level ends is handed back twice.
    for (const auto& cached : cacheCar)
        if (cached.get() == car->transform()) return;
    cacheCar.emplace_back(car->transform());
}

float LittleGameInit::GetRandomCarSpeed() {
    const Config::gamechapterCell& row = CurrentRow();
    return static_cast<float>(engine::Random::Range(row.speedstar, row.speedend));
}

float LittleGameInit::GetRandomCarFlushInterval() {
    const Config::gamechapterCell& row = CurrentRow();
    return static_cast<float>(engine::Random::Range(row.Intervalstar, row.Intervalend));
}

engine::GameObject* LittleGameInit::GetSceneTerrain(int) {
    ResourceData* res = ResourceData::Instance();
    engine::GameObject* terrain = res != nullptr ? res->GetSceneTerrain() : nullptr;
    if (terrain != nullptr) terrain->SetActive(true);
    return terrain;
}

engine::GameObject* LittleGameInit::GetOrnamental(int index) {
    ResourceData* res = ResourceData::Instance();
    return res != nullptr ? res->GetOrnamental(index) : nullptr;
}

// Gives 0 when the strip is not in the scene. A collider added here stays on the strip, so later
// calls find it.
float LittleGameInit::GetSceneRoadWidth() {
    engine::GameObject* strip = engine::GameObject::Find("LevelRes/scene/Little_scene01_a");
    if (strip == nullptr) return 0.0f;
    engine::BoxCollider* box = strip->GetComponent<engine::BoxCollider>();
    if (box == nullptr) box = strip->AddComponent<engine::BoxCollider>();
    return box->size().x;
}

// Covers roads and cages only; the car model and cached cars go through ClearLevelCars.
void LittleGameInit::ClearLastLevelRes() {
    Utility::ClearList(currentLevelRood);
    Utility::ClearList(currentLevelCage);
    engine::Debug::Log("清理完成");
}

// A car still out on a lane is in neither list, so it has to pass through SaveCar first to be
// covered.
void LittleGameInit::ClearLevelCars() {
    Utility::ClearList(currentLevelCar);
    Utility::ClearList(cacheCar);
}

// Fills the static LevelData fields from the current row. The diamond amount is drawn at random,
// so another call may change it; readers should use LevelData::RMB rather than draw again.
void LittleGameInit::InitLevelReWard(int) {
    const Config::gamechapterCell& row = CurrentRow();
    LevelData::firstGoldReward = row.firstgoldreward;
    LevelData::repeatGoldReward = row.repeatgoldreward;
    LevelData::firstDropWard = row.firstdropward;
    LevelData::firstDropNum = row.firstdropnum;
    LevelData::repeatDropWard = row.repeatdropward;
    LevelData::wardDouble = row.warddouble;
    LevelData::RMB = Config::DiamondRewardRange::Parse(row.diamondreward).Draw();
}
