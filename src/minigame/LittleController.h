/*
 * Declares one component that holds the whole state of a running crossing level and is reached by
 * other code through a static instance. LittleGameInit builds the pieces for it, while
 * LittleGameLogic reads and writes its public fields when a level ends, so those fields are shared
 * state rather than private detail. The current level number is static and selects the level
 * table's row. Cars run as coroutines whose handles are kept here, next to an epoch counter for
 * timers that may outlast a level.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigame/CarTargetPosition.h"

// Forward declarations are enough for the pointers held here; a source file that reaches through
// littleGameInit has to include its header itself, as LittleGameLogic.cpp does.
class Cage;
class LittleGameInit;
class LittleGameLogic;

// The road-crossing game's controller: lays out a level when a difficulty is picked, sends cars
// along every lane, leads the herd from check point to check point on touch, removes animals that
// cars hit, and ends the level in a victory or a failure.
class LittleController : public engine::ScriptBehaviour {
  public:
    // Null while instance_ is empty, so callers test the result, as LittleGameLogic does.
    static LittleController* Instance() { return instance_.get(); }

    bool isGameRunning = false;
    bool isAnimalBeHit = false;
    std::vector<engine::Ref<engine::GameObject>> animalBeHitList;
    engine::Vector3 gameStartPos{};
    engine::Vector3 gameEndPos{};
    std::vector<engine::Vector3> checkPos;
    std::vector<engine::Ref<engine::GameObject>> tempMoveGroupList;
    // Turned into text and used as the key into the level table: 3 looks up "3". It has to name an
    // existing row, because LittleGameInit::CurrentRow throws otherwise.
    static inline int32_t CurrentLevel = 1;
    int32_t currentLevelRoadNum = 6;
    int32_t currentLevelCageNum = 3;
    int32_t currentCageIndex = 0;
    int32_t createCageNum = 0;
    std::map<int, Cage*> currentCageIndexDic;
    engine::Vector3 currentStartPos{};
    engine::Vector3 currentEndPos{};
    int32_t currentArriveCheckPosInedx = 0;
    int32_t currentTargetCheckPosIndex = 0;
    float timer = 0.0f;
    float touchStartMoveTime = 0.1f;
    bool isLongTouch = false;
    bool isTouch = false;
    std::vector<engine::Ref<engine::Transform>> currentAnimalsList;
    // Also written from outside: LittleGameLogic::GameEndFail sets it back to the table's number
    // for the level.
    int32_t currentAnimalsCount = 0;
    // Static, so a newly created controller does not reset it; -1 is only its value at program
    // start.
    static inline int32_t currentAddToMoveListIndex = -1;
    std::map<int, CarTargetPosition> currentLevelcarPosDic;
    int32_t currentLevelcarPosDicIndex = -1;
    int32_t currentCheckPointIndex = 0;
    bool readyToEndGame = false;
    bool isCurrentTouchMoveDown = true;
    bool isBusy = false;
    engine::Ref<engine::GameObject> resObj;
    engine::Ref<engine::GameObject> carObj;
    engine::Ref<engine::GameObject> animalsObj;
    engine::Ref<engine::GameObject> roadObj;
    engine::Ref<engine::GameObject> ornamentalObj;
    // Not owned. It must be set before a level can end, since LittleGameLogic goes through it
    // after testing only the controller.
    LittleGameInit* littleGameInit = nullptr;
    LittleGameLogic* littleGameLogic = nullptr;
    std::map<std::string, engine::Ref<engine::Transform>> deadAnimalsDic;
    bool isAllMoveDone = false;
    std::vector<engine::Ref<engine::Transform>> moveList;
    // The key is a bare address, which by itself cannot tell whether the transform still exists.
    std::map<const engine::Transform*, engine::Vector3> currentTurnPos;
    engine::Ref<engine::Transform> checkPointObj;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return kUpdatePass | kLateUpdatePass; }

    // Layout and traffic.
    void OnGameStart(int hardLevel);
    void InitGameData(int level);
    void InitAnimals();
    void CalculatorRoadPos();
    void CalculatorCheckPos();
    void CalculatorCarPos(engine::Transform* road);
    void CalCulatorOrnamentalPos(engine::Vector3 position, float offset);
    void InitAndMoveCarData();
    void StopLastLevelCar();
    static float GetOffset(int number);

    // The herd.
    void OnCarHitAnimals(engine::GameObject* animal);
    engine::Vector3 CalculatorEndPos(int index) const;
    void ChechTouch();
    void StartMove();
    void StartLongMove();
    void UpdateLastAnimalsPos();
    void MoveCallback(engine::GameObject* animal);
    void UpdateEndPosition();
    void AnimalsBeHit();
    void UpdateAnimalsID();
    void GameEndFail();
    void GameEndDispose();

    // The running car routines, one per lane.
    size_t carRoutineCount() const { return carRoutines_.size(); }
    engine::GameObject* terrain() const { return terrain_.get(); }

  private:
    engine::Routine StartMoveCar(int index);
    engine::Routine DelayledExecute();
    // The epoch is passed by value, so a waiting timer keeps the number it was started with after
    // levelEpoch_ has moved on.
    engine::Routine ClearBusyAfter(float seconds, int epoch);
    void SendFront(bool recheck);
    void TurnHerd(engine::Vector3 euler);
    void Unregister();

    static inline engine::Ref<LittleController> instance_;
    // Names the herd's animals: unique for the run.
    static inline int64_t animalSerial_ = 0;
    std::vector<engine::RoutineHandle> carRoutines_;
    engine::Ref<engine::GameObject> terrain_;
    bool registered_ = false;
    // A level's pending timers belong to that level only.
    int levelEpoch_ = 0;
};
