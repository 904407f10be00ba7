/*
 * Runs a round of the herd game: lays out animals, roads, car lanes and checkpoints, then walks
 * the herd from one checkpoint to the next. After OnGameStart, Update reads touches and handles
 * hits, and LateUpdate closes a finished stretch or wins the round. An animal goes from
 * currentAnimalsList (waiting) to moveList (walking) to tempMoveGroupList (arrived), and back to
 * waiting at a checkpoint. currentAddToMoveListIndex + 1 is the number sent, and must follow
 * deaths just as currentAnimalsCount does. isBusy blocks touches, and levelEpoch_ keeps a delayed
 * release from reaching a later round.
 */
#include "minigame/LittleController.h"

#include <algorithm>
#include <string>

#include "config/globalConfig.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "minigame/Animals.h"
#include "minigame/CameraController.h"
#include "minigame/EventManager.h"
#include "minigame/LittleGameData.h"
#include "minigame/LittleGameDefine.h"
#include "minigame/LittleGameInit.h"
#include "minigame/LittleGameLogic.h"
#include "minigame/MoveUtility.h"
#include "minigame/ResourceData.h"
#include "minigame/Road.h"
#include "minigame/StartPage.h"
#include "minigame/ToolEventName.h"
#include "minigame/UICompentEventName.h"
#include "minigame/Utility.h"
#include "ui/PageMgr.h"

namespace {
// Used for both the turn and the wait that releases isBusy, so the two end together.
constexpr float kTurnSeconds = 0.5f;
const engine::Vector3 kForward{0.0f, 0.0f, 1.0f};

// Adds a box when the object has none, so the layout code can read a size without a check; null
// comes back only for a null object.
engine::BoxCollider* BoxOf(engine::GameObject* go) {
    if (go == nullptr) return nullptr;
    engine::BoxCollider* box = go->GetComponent<engine::BoxCollider>();
    return box != nullptr ? box : go->AddComponent<engine::BoxCollider>();
}

// Erases the first entry that refers to the item and tells whether there was one. AnimalsBeHit
// uses the answer to learn which state a dead animal was in.
template <class List, class T>
bool RemoveFrom(List& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& ref) { return ref.get() == item; });
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}
}  // namespace

// ---- lifecycle -------------------------------------------------------------------------------------

void LittleController::Awake() {
    instance_ = this;
    resObj = engine::GameObject::Create("LevelRes");
    carObj = engine::GameObject::Create("car", resObj->transform());
    roadObj = engine::GameObject::Create("rood", resObj->transform());
    animalsObj = engine::GameObject::Create("animals", resObj->transform());
    ornamentalObj = engine::GameObject::Create("ornamental", resObj->transform());
    // If the scene has no StartPos object, gameStartPos keeps the value it had.
    if (engine::GameObject* start = engine::GameObject::Find("StartPos"))
        gameStartPos = start->transform()->position();
    // The herd's parent stands at the start, so the local positions given in InitAnimals are
    // offsets from the start.
    animalsObj->transform()->set_position(gameStartPos);
    tempMoveGroupList.clear();
    littleGameInit = gameObject()->AddComponent<LittleGameInit>();
    littleGameLogic = gameObject()->AddComponent<LittleGameLogic>();
    checkPointObj = engine::GameObject::Create("chechPointObj")->transform();
}

void LittleController::Start() {
    PageMgr::ShowPage<StartPage>();
    EventManager::Add(ToolEventName::CarCollideEvent, this, &LittleController::OnCarHitAnimals);
    EventManager::Add(ToolEventName::LittleGameStart, this, &LittleController::OnGameStart);
    registered_ = true;
}

void LittleController::OnDestroy() {
    Unregister();
    if (instance_.get() == this) instance_.reset();
}

// registered_ makes a repeated call harmless.
void LittleController::Unregister() {
    if (!registered_) return;
    EventManager::Remove(ToolEventName::CarCollideEvent, this, &LittleController::OnCarHitAnimals);
    EventManager::Remove(ToolEventName::LittleGameStart, this, &LittleController::OnGameStart);
    registered_ = false;
}

void LittleController::Update() {
    const CameraController* camera = CameraController::GetInstance();
    // Touches and hits both wait while the camera glides. Hits reported meanwhile stay in
    // animalBeHitList until the glide ends.
    if (!isGameRunning || (camera != nullptr && camera->isCameraMoving)) return;
    if (!isBusy) ChechTouch();
    // Not tied to isBusy: an animal can be hit while the herd turns or closes up.
    if (isAnimalBeHit) AnimalsBeHit();
}

// Runs after Update, so the deaths handled there have already lowered currentAnimalsCount when the
// arrivals are compared with it.
void LittleController::LateUpdate() {
    if (isGameRunning) UpdateEndPosition();
}

// ---- layout ----------------------------------------------------------------------------------------

void LittleController::OnGameStart(int hardLevel) {
    isGameRunning = true;
    InitGameData(hardLevel);
}

// Resets the round's state and builds the new level. The order matters: the animals are counted
// before the roads are spaced, the roads are placed before the checkpoints are derived from them,
// and the lanes exist before their car routines start.
void LittleController::InitGameData(int level) {
    engine::Debug::Log("初始化游戏");
    // A ClearBusyAfter still waiting from the previous round now finds a different epoch and
    // leaves isBusy alone.
    ++levelEpoch_;
    currentLevelcarPosDic.clear();
    deadAnimalsDic.clear();
    checkPos.clear();
    animalBeHitList.clear();
    currentCageIndexDic.clear();
    moveList.clear();
    currentTurnPos.clear();
    tempMoveGroupList.clear();
    // CalculatorCarPos increments before it stores, so -1 gives the first lane key 0.
    currentLevelcarPosDicIndex = -1;
    currentCageIndex = createCageNum = 0;
    isLongTouch = isTouch = isBusy = false;
    isAnimalBeHit = false;
    isAllMoveDone = false;
    isCurrentTouchMoveDown = true;
    timer = 0.0f;
    currentAddToMoveListIndex = -1;
    gameEndPos = {};
    // Must come before InitAndMoveCarData drops the handles; an old routine left running would
    // find the new lane under its index and send cars there too.
    StopLastLevelCar();

    CurrentLevel = level;
    LittleGameData::LastLevelAnimalsNumber = littleGameInit->GetCurrentLevelAnimalsNum(level);
    InitAnimals();
    littleGameInit->InitLevelCage();
    littleGameInit->InitLevelRoad();
    littleGameInit->InitLevelCar();
    currentLevelRoadNum = static_cast<int32_t>(littleGameInit->currentLevelRood.size());

    // The previous level's terrain goes with it.
    if (terrain_) engine::Object::Destroy(terrain_.get());
    if (engine::GameObject* terrain = littleGameInit->GetSceneTerrain(level)) {
        terrain_ = terrain;
        engine::Transform* first =
            terrain->transform()->childCount() > 0 ? terrain->transform()->GetChild(0) : nullptr;
        engine::BoxCollider* box = first != nullptr ? BoxOf(first->gameObject()) : nullptr;
        terrain->transform()->SetParent(resObj->transform(), false);
        terrain->set_name("scene");
        // Moves the terrain forward by half the depth of its first child's box, or leaves it at z
        // 0 when it has no child.
        terrain->transform()->set_position({0.0f, -4.5f, box != nullptr ? box->size().z * 0.5f : 0.0f});
    }

    CalculatorRoadPos();
    CalculatorCheckPos();
    currentTargetCheckPosIndex = 0;
    currentStartPos = gameStartPos;
    currentEndPos = checkPos.empty() ? gameEndPos : checkPos[0];
    // With a single road, checkPos holds just the destination, so the first stretch is also the
    // last.
    readyToEndGame = checkPos.size() == 1;
    currentCheckPointIndex = 0;
    currentArriveCheckPosInedx = 0;
    if (CameraController* camera = CameraController::GetInstance()) camera->SetCameraToDefaultPos();
    engine::Debug::Log("当前是第" + std::to_string(level) + "关");
    InitAndMoveCarData();
    EventManager::Trigger(UICompentEventName::LevelText, level);
}

// Builds the column and fills currentAnimalsList from front to back. Each animal gets the parts
// the round relies on: Animals for its place, MoveUtility for walking, a collider and a body for
// the car's trigger, and a tag to be matched.
void LittleController::InitAnimals() {
    currentAnimalsList.clear();
    Utility::DestoryAllChild(animalsObj->transform());
    ResourceData* res = ResourceData::Instance();
    for (int i = 0; i < LittleGameData::LastLevelAnimalsNumber && res != nullptr; ++i) {
        engine::GameObject* animal = res->GetAnimal();
        if (animal == nullptr) break;
        animal->SetActive(true);
        animal->transform()->SetParent(animalsObj->transform(), false);
        Animals* a = animal->AddComponent<Animals>();
        a->id = i;
        // A counter, not the clock: two animals made in one frame must differ.
        a->animalsName = "animals" + std::to_string(animalSerial_++);
        animal->set_name(a->animalsName);
        animal->AddComponent<MoveUtility>();
        currentAnimalsList.emplace_back(animal->transform());
        // Animal 0 stands on the start and animal i stands i widths behind it.
        animal->transform()->set_localPosition(LittleGameDefine::AnimalWidth * static_cast<float>(-i));
        animal->transform()->set_localEulerAngles({0.0f, 0.0f, 0.0f});
        if (animal->GetComponent<engine::BoxCollider>() == nullptr)
            animal->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
        if (animal->GetComponent<engine::Rigidbody>() == nullptr)
            animal->AddComponent<engine::Rigidbody>()->set_useGravity(false);
        animal->set_tag("Player");
    }
    // Counted from the list rather than the requested number, because the loop stops early when no
    // animal can be supplied. A count too high would leave the round waiting for animals that
    // don't exist.
    currentAnimalsCount = static_cast<int32_t>(currentAnimalsList.size());
}

// Gives the divisor that CalculatorRoadPos applies to a road's depth, by number of lanes. 0 means
// that nothing is added, and the caller tests for it before dividing.
float LittleController::GetOffset(int number) {
    switch (number) {
        case 1:
        case 2:
        case 3:
            return 1.5f;
        case 4:
            return 1.8f;
        case 5:
        case 6:
            return 2.0f;
        default:
            return 0.0f;
    }
}

// Places the roads one after another along z, each at a distance worked out from the road before
// it, and ends with the destination. Without roads it returns early and gameEndPos stays at zero.
void LittleController::CalculatorRoadPos() {
    auto& roads = littleGameInit->currentLevelRood;
    const int N = static_cast<int>(roads.size());
    if (N == 0) return;
    const engine::Vector3 start = gameStartPos;
    engine::Transform* first = roads[0].get();
    first->SetParent(roadObj->transform(), true);
    // Keeps the first road between one and six road widths from the start, whatever index it
    // reports.
    const int k = std::clamp(Utility::CheckCurrentRoadIndex(first->gameObject()) - 1, 1, 6);
    Road* firstRoad = first->gameObject()->GetComponent<Road>();
    firstRoad->SetRoadPos({start.x, start.y, start.z + LittleGameDefine::RoadWidth * static_cast<float>(k)});
    first->gameObject()->SetActive(true);
    CalculatorCarPos(first);
    // Runs one step past the last road: step i places road i from road i - 1, and step N places
    // the destination from the last road.
    for (int i = 1; i <= N; ++i) {
        engine::Transform* prev = roads[static_cast<size_t>(i - 1)].get();
        Road* p = prev->gameObject()->GetComponent<Road>();
        const float s = BoxOf(prev->gameObject())->size().z;
        const int L = p->needCarNum;
        // The fewer lanes the previous road has, the larger the gap. With a depth s of 6, one lane
        // gives 12 + 6 / 1.5 = 16, two give 6 + 4 = 10 and five give 3 + 6 / 2 = 6, each on top of
        // the length of the whole herd.
        const float a = L == 1 ? 2.0f * s : (L == 2 ? s : s / 2.0f);
        const float offset = GetOffset(L);
        const float z = p->RoadPos().z +
                        LittleGameDefine::AnimalWidth.z * static_cast<float>(currentAnimalsCount) + a +
                        (offset > 0.0f ? s / offset : 0.0f);
        if (i < N) {
            engine::Transform* road = roads[static_cast<size_t>(i)].get();
            Road* r = road->gameObject()->GetComponent<Road>();
            r->SetRoadPos({start.x, start.y, z});
            road->SetParent(roadObj->transform(), true);
            road->gameObject()->SetActive(true);
            CalculatorCarPos(road);
            // The last road gets no ornaments. The second argument is the distance from the
            // previous road to this one.
            if (i < N - 1) CalCulatorOrnamentalPos({start.x, start.y, z}, r->RoadPos().z - p->RoadPos().z);
        } else {
            gameEndPos = {start.x, start.y, z + s};
            if (ResourceData* res = ResourceData::Instance()) {
                if (engine::GameObject* destination = res->GetDestination(0)) {
                    destination->transform()->SetParent(resObj->transform(), false);
                    destination->set_name("destinationObj");
                    destination->transform()->set_position(gameEndPos);
                    destination->SetActive(true);
                }
            }
        }
    }
}

// Sets a waiting point before each road but the first, then adds the destination. Three roads give
// three entries: before the second road, before the third, and the end.
void LittleController::CalculatorCheckPos() {
    Utility::DestoryAllChild(checkPointObj.get());
    auto& roads = littleGameInit->currentLevelRood;
    for (size_t i = 1; i < roads.size(); ++i) {
        engine::Transform* road = roads[i].get();
        const engine::Vector3 rp = road->position();
        const int lanes = road->gameObject()->GetComponent<Road>()->needCarNum;
        const engine::Vector3 point{rp.x, rp.y,
                                    rp.z - (LittleGameDefine::AnimalWidth.z * 0.5f +
                                            LittleGameDefine::RoadWidth * static_cast<float>(lanes) / 1.5f)};
        // Stands before the road by half an animal plus a share of its lanes. With an animal depth
        // of 1, a road width of 3 and two lanes, that is 0.5 + 3 * 2 / 1.5 = 4.5.
        checkPos.push_back(point);
        engine::GameObject* marker = engine::GameObject::Create("checkPoint", checkPointObj.get());
        marker->transform()->set_position(point);
        auto* cube = marker->AddComponent<engine::MeshPrimitive>();
        cube->shape = engine::PrimitiveShape::Box;
        // A flat marker on the ground where the herd waits.
        cube->size = {3.0f, 0.05f, 0.4f};
        cube->center = {0.0f, 0.0f, 1.2f};
        cube->color = engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
    }
    // The destination must stay last: UpdateEndPosition recognises the final stretch by reaching
    // this value.
    checkPos.push_back(gameEndPos);
}

// Records a start, an end and a direction for each lane of the road. Keys run on across roads
// without gaps, so roads with two and three lanes take 0 to 1 and 2 to 4; InitAndMoveCarData
// counts on this when it starts one routine per index.
void LittleController::CalculatorCarPos(engine::Transform* road) {
    engine::Transform* left = road->Find("CarStartPos/LeftPos");
    engine::Transform* right = road->Find("CarStartPos/RightPos");
    if (left == nullptr || right == nullptr) return;
    const int lanes = road->gameObject()->GetComponent<Road>()->needCarNum;
    for (int i = 0; i < lanes; ++i) {
        const int r = engine::Random::Range(0, 10);
        ++currentLevelcarPosDicIndex;
        const engine::Vector3 shift = kForward * (static_cast<float>(i) * LittleGameDefine::RoadWidth);
        CarTargetPosition lane;
        // Up to 5 the cars run from right to left with dir 1, above that from left to right with
        // dir -1. The sign later picks the car's heading.
        if (r <= 5) {
            lane = {right->position() + shift, left->position() + shift, 1};
        } else {
            lane = {left->position() + shift, right->position() + shift, -1};
        }
        currentLevelcarPosDic[currentLevelcarPosDicIndex] = lane;
    }
}

// Tries one ornament on each side of the road and places it half of offset beyond the given
// position.
void LittleController::CalCulatorOrnamentalPos(engine::Vector3 position, float offset) {
    for (int side : {1, -1}) {
        const int k = engine::Random::Range(0, 4);
        // A roll of 0 leaves this side empty.
        if (k == 0) continue;
        engine::GameObject* ornament = littleGameInit->GetOrnamental(k);
        if (ornament == nullptr) continue;
        const float b = BoxOf(ornament)->size().x;
        const float w = littleGameInit->GetSceneRoadWidth();
        ornament->transform()->SetParent(ornamentalObj->transform(), false);
        // Half the ornament's own width is added so that its inner edge lies at w. With w = 10 and
        // b = 4 the centres are at 12 and -12 from the middle.
        ornament->transform()->set_position(
            {position.x + static_cast<float>(side) * (w + b / 2.0f), position.y, position.z + offset / 2.0f});
        ornament->SetActive(true);
    }
}

// Starts one endless car routine per lane and keeps the handles, which StopLastLevelCar needs.
void LittleController::InitAndMoveCarData() {
    carRoutines_.clear();
    for (int i = 0; i < static_cast<int>(currentLevelcarPosDic.size()); ++i)
        carRoutines_.push_back(StartCoroutine(StartMoveCar(i)));
    StartCoroutine(DelayledExecute());
}

engine::Routine LittleController::DelayledExecute() {
    co_await engine::WaitForSeconds{1.0f};
    EventManager::Trigger(ToolEventName::IsInitGameDone);
}

// Sends cars down one lane until it is stopped, the lane is gone or no car can be had. The wait
// comes first, so a lane starts out empty, and a new interval is drawn for each car.
engine::Routine LittleController::StartMoveCar(int index) {
    while (true) {
        co_await engine::WaitForSeconds{littleGameInit->GetRandomCarFlushInterval()};
        // Looked up after the wait, since the dictionary may have been cleared or refilled
        // meanwhile.
        auto lane = currentLevelcarPosDic.find(index);
        if (lane == currentLevelcarPosDic.end()) co_return;
        engine::GameObject* car = littleGameInit->GetCar();
        if (car == nullptr) co_return;
        MoveUtility* mover = car->GetComponent<MoveUtility>();
        if (mover == nullptr) mover = car->AddComponent<MoveUtility>();
        // The heading must be set before forward() is read for StartMove below.
        car->transform()->set_eulerAngles({0.0f, lane->second.dir == -1 ? 90.0f : -90.0f, 0.0f});
        car->transform()->set_position(lane->second.startPos);
        car->transform()->SetParent(carObj->transform(), true);
        car->SetActive(true);
        mover->isEnd = false;
        LittleGameInit* init = littleGameInit;
        // On arrival the car is handed back to LittleGameInit, which also supplies the cars.
        mover->StartMove(
            littleGameInit->GetRandomCarSpeed() * 0.02f, lane->second.endPos,
            [init](engine::GameObject* arrived) { init->SaveCar(arrived); }, car->transform()->forward());
    }
}

// Ends the spawning only; cars already driving are not touched here.
void LittleController::StopLastLevelCar() {
    for (const engine::RoutineHandle& handle : carRoutines_)
        StopCoroutine(handle);
    carRoutines_.clear();
}

// ---- the herd --------------------------------------------------------------------------------------

void LittleController::OnCarHitAnimals(engine::GameObject* animal) {
    if (animal == nullptr) return;
    // The hit is just noted here, because the event arrives in the middle of a trigger callback.
    // AnimalsBeHit changes the lists later, from Update.
    isAnimalBeHit = true;
    if (MoveUtility* mover = animal->GetComponent<MoveUtility>()) mover->needCheckIsHasSpace = true;
    animalBeHitList.emplace_back(animal);
}

// Gives an animal's place at the current goal: index 0 on the goal itself, the others behind it.
// With a goal at z 20 and a spacing of 2, index 3 stands at 14. A negative index, as dead animals
// have, gives the zero vector.
engine::Vector3 LittleController::CalculatorEndPos(int index) const {
    if (index < 0) return {};
    return currentEndPos - LittleGameDefine::AnimalWidth * static_cast<float>(index);
}

// A press sends one animal at once; holding it sends more, one each time the timer reaches
// touchStartMoveTime. The timer is cleared on release, so the next press starts from zero.
void LittleController::ChechTouch() {
    const float dt = engine::Time::deltaTime();
    if (isTouch) {
        if (!isLongTouch) {
            timer += dt;
            if (timer >= touchStartMoveTime && isCurrentTouchMoveDown) timer = 0.0f;
        }
        timer += dt;
        if (timer >= touchStartMoveTime) {
            timer = 0.0f;
            isLongTouch = true;
            StartLongMove();
        }
    }
    if (engine::Input::GetMouseButtonDown(0) && isCurrentTouchMoveDown) {
        if (isTouch || isLongTouch) return;
        isAllMoveDone = false;
        isTouch = true;
        StartMove();
    }
    if (engine::Input::GetMouseButtonUp(0)) {
        isTouch = false;
        if (isLongTouch) {
            // Set before the call, since UpdateLastAnimalsPos may release it right away. The
            // column closes up only now because StartLongMove leaves the gaps open during the
            // hold.
            isBusy = true;
            UpdateLastAnimalsPos();
            timer = 0.0f;
            isLongTouch = false;
        }
        timer = 0.0f;
    }
}

// Sends the first waiting animal to its place at the goal. A busy animal stays in the list, and
// StartMove reads the unchanged length as nothing sent. A destroyed one is just dropped from the
// list.
void LittleController::SendFront(bool recheck) {
    engine::Transform* front = currentAnimalsList.front().get();
    if (front == nullptr) {
        currentAnimalsList.erase(currentAnimalsList.begin());
        return;
    }
    Animals* a = front->gameObject()->GetComponent<Animals>();
    if (a->isBusy) {
        engine::Debug::Log("当前小动物正在忙");
        return;
    }
    // This flag and the index below must be set before the walk starts: MoveCallback may run
    // inside that call, and it clears the flag and compares the index with the herd's size.
    a->isBusy = true;
    if (recheck) isCurrentTouchMoveDown = false;
    ++currentAddToMoveListIndex;
    engine::Vector3 target = CalculatorEndPos(a->id);
    if (target.z <= front->position().z) {
        engine::Debug::Log("坐标获取失败 重新获取");
        if (recheck) target = CalculatorEndPos(a->id);
    }
    front->gameObject()->GetComponent<MoveUtility>()->StartMove(
        Config::globalConfig::getInstace().LittleGameAnimalSpeed, target,
        [this](engine::GameObject* arrived) { MoveCallback(arrived); }, kForward);
    // The move may have ended at once (a target within reach); only a walking animal is listed.
    if (a->isBusy) {
        moveList.emplace_back(front);
        currentTurnPos[front] = target;
    }
    // Whether it is still walking or has arrived, the animal no longer waits.
    RemoveFrom(currentAnimalsList, front);
}

// Sends a single animal and lets the rest close up straight away.
void LittleController::StartMove() {
    if (isLongTouch || currentAnimalsList.empty()) return;
    const size_t before = currentAnimalsList.size();
    SendFront(true);
    if (currentAnimalsList.size() == before) return;  // busy: nothing was sent
    UpdateLastAnimalsPos();
    isCurrentTouchMoveDown = true;
}

void LittleController::StartLongMove() {
    if (currentAnimalsList.empty()) return;
    SendFront(false);
}

// Moves the waiting animals up so that the first stands on the current start and the others follow
// without gaps. Each call must end with isBusy released, either here or by a walk's callback,
// because ChechTouch sets the flag before calling.
void LittleController::UpdateLastAnimalsPos() {
    const std::vector<engine::Ref<engine::Transform>> waiting = currentAnimalsList;
    if (waiting.empty()) {
        // Nobody left to close up: nothing will clear the flag later.
        isBusy = false;
        return;
    }
    // Shared by the callbacks, which can run after this method has returned.
    auto moved = std::make_shared<size_t>(0);
    const size_t total = waiting.size();
    for (size_t i = 0; i < waiting.size(); ++i) {
        engine::Transform* animal = waiting[i].get();
        if (animal == nullptr) continue;
        if (animal->gameObject()->GetComponent<Animals>()->isBusy) continue;
        // checkPos[0] is the first point reached after the start, so after n checkpoints the herd
        // waits at entry n - 1.
        const engine::Vector3 base = currentCheckPointIndex == 0
                                         ? gameStartPos
                                         : checkPos[static_cast<size_t>(currentCheckPointIndex - 1)];
        engine::Vector3 slot = base - LittleGameDefine::AnimalWidth * static_cast<float>(i);
        // The small margin keeps an animal that stands on its slot from counting as past it
        // through rounding.
        if (animal->position().z >= slot.z + 1e-4f) {
            engine::Debug::Log("坐标获取失败 重新获取");
            slot = CalculatorEndPos(static_cast<int>(i));
        }
        ++*moved;
        animal->gameObject()->GetComponent<MoveUtility>()->StartMove(
            Config::globalConfig::getInstace().LittleGameAnimalSpeed, slot,
            [this, moved, total](engine::GameObject*) {
                // Holds once all walks have been started, so the first arrival after that frees
                // the touch. With three animals, a callback that runs while the second is being
                // started sees 2 and does nothing.
                if (*moved == total) isBusy = false;
            },
            kForward);
    }
    // If an animal was skipped, the count never reaches the total and no callback would release
    // the flag, so it is done here.
    if (*moved != total) isBusy = false;
}

// Takes an animal from walking to arrived. While others still wait to be sent, it turns round to
// face them; once all the living have been sent, the whole herd turns forward.
void LittleController::MoveCallback(engine::GameObject* animal) {
    tempMoveGroupList.emplace_back(animal);
    Animals* a = animal->GetComponent<Animals>();
    a->isBusy = false;
    // The index starts at -1, so with five animals the fifth one sent makes it 4, and 4 + 1 equals
    // the count.
    if (currentAnimalsCount == currentAddToMoveListIndex + 1) {
        TurnHerd({0.0f, 0.0f, 0.0f});
        isAllMoveDone = true;
    } else {
        engine::Tween::Rotate(animal->transform(), {0.0f, 180.0f, 0.0f}, kTurnSeconds);
    }
    RemoveFrom(moveList, animal->transform());
    currentTurnPos.erase(animal->transform());
}

// Turns all children of the herd object, not just one list, and blocks touches for as long as the
// turn takes.
void LittleController::TurnHerd(engine::Vector3 euler) {
    isBusy = true;
    engine::Transform* herd = animalsObj->transform();
    for (int i = 0; i < herd->childCount(); ++i)
        engine::Tween::Rotate(herd->GetChild(i), euler, kTurnSeconds);
    // Released when the turn is over, whether or not every turned animal is still there.
    StartCoroutine(ClearBusyAfter(kTurnSeconds, levelEpoch_));
}

// epoch is the value from when the wait began. If the round has ended or been rebuilt since, the
// numbers differ and the newer round's flag is kept.
engine::Routine LittleController::ClearBusyAfter(float seconds, int epoch) {
    co_await engine::WaitForSeconds{seconds};
    if (epoch == levelEpoch_) isBusy = false;
}

// Ends a stretch when as many animals have arrived as are alive. On the last stretch that wins the
// round; otherwise the arrivals become the waiting column and the next checkpoint becomes the
// goal.
void LittleController::UpdateEndPosition() {
    if (readyToEndGame) {
        // Won only when every living animal stands at the destination.
        if (currentAnimalsList.empty() && moveList.empty() && currentAnimalsCount > 0 &&
            static_cast<int32_t>(tempMoveGroupList.size()) >= currentAnimalsCount) {
            EventManager::Trigger(UICompentEventName::ScheduleSlider, 1.0f);
            // Cleared before the clean-up and the event, so that neither Update nor LateUpdate
            // works on the emptied lists.
            isGameRunning = false;
            engine::Debug::Log("游戏胜利!!!!!!!!!!!!!!!!!!!!!");
            GameEndDispose();
            EventManager::Trigger(ToolEventName::LittleGameEndSuccess);
        }
        return;
    }
    if (currentAnimalsCount <= 0 || static_cast<int32_t>(tempMoveGroupList.size()) < currentAnimalsCount)
        return;
    engine::Debug::Log("移动完成");
    // A press still held must not go on sending animals from the new start; a fresh press is
    // needed.
    isLongTouch = isTouch = false;
    ++currentCheckPointIndex;
    // The new column takes the order of arrival, while each animal keeps the id that fixes its
    // place at the goal.
    for (const auto& arrived : tempMoveGroupList)
        if (arrived) currentAnimalsList.emplace_back(arrived->transform());
    tempMoveGroupList.clear();
    currentTurnPos.clear();
    // The sent count starts again from zero for the next stretch.
    currentAddToMoveListIndex = -1;
    currentStartPos = currentEndPos;
    ++currentTargetCheckPosIndex;
    // The index is held at the last entry. With three entries, the second checkpoint reached makes
    // it 2, which is the destination.
    currentEndPos = checkPos[static_cast<size_t>(
        std::min<int32_t>(currentTargetCheckPosIndex, static_cast<int32_t>(checkPos.size()) - 1))];
    if (currentEndPos == gameEndPos) {
        readyToEndGame = true;
        engine::Debug::Log("下一个是终点");
    }
    if (CameraController* camera = CameraController::GetInstance())
        camera->MoveCameraToTarget(currentStartPos);
    const float whole = engine::Vector3::Distance(gameStartPos, gameEndPos);
    engine::Transform* lead = nullptr;
    for (const auto& a : currentAnimalsList)
        if (a) {
            lead = a.get();
            break;
        }
    // Progress is the lead animal's distance from the start as a share of the whole way: 30 of 120
    // gives 0.25. The test on whole avoids a division by zero.
    if (lead != nullptr && whole > 0.0f)
        EventManager::Trigger(UICompentEventName::ScheduleSlider,
                              engine::Vector3::Distance(lead->position(), gameStartPos) / whole);
    TurnHerd({0.0f, 0.0f, 0.0f});
}

// Removes the animals hit since the last pass, corrects the two counts and closes the gaps among
// the walkers.
void LittleController::AnimalsBeHit() {
    int count = 0;
    int sent = 0;
    for (const auto& ref : animalBeHitList) {
        engine::GameObject* animal = ref.get();
        if (animal == nullptr) continue;
        // An animal reported more than once, by two cars for instance, must be counted once; its
        // name is the key.
        if (deadAnimalsDic.count(animal->name()) != 0) continue;
        engine::Transform* t = animal->transform();
        deadAnimalsDic[animal->name()] = t;
        // A dead animal is in no list any more: not walking, not arrived, not waiting.
        const bool walking = RemoveFrom(moveList, t);
        const bool arrived = RemoveFrom(tempMoveGroupList, animal);
        RemoveFrom(currentAnimalsList, t);
        currentTurnPos.erase(t);
        // Only animals already sent lower the sent count. With five animals and three sent (index
        // 2), losing one walker and one waiting leaves three alive and index 1, which means two
        // sent.
        if (walking || arrived) ++sent;
        if (Animals* a = animal->GetComponent<Animals>()) {
            a->isBusy = false;
            a->OnDestroy();  // leaves the space checks
        }
        // The object stays until GameEndDispose; being inactive is what marks it as dead for
        // UpdateAnimalsID.
        animal->SetActive(false);
        ++count;
    }
    currentAnimalsCount -= count;
    currentAddToMoveListIndex -= sent;
    animalBeHitList.clear();
    isAnimalBeHit = false;
    // With nobody left the round is lost, and GameEndFail has emptied the lists that the code
    // below would use.
    if (currentAnimalsCount < 1) {
        GameEndFail();
        return;
    }
    // The ids must be renewed before the new targets are worked out from them.
    UpdateAnimalsID();
    for (const auto& walking : moveList) {
        if (!walking) continue;
        Animals* a = walking->gameObject()->GetComponent<Animals>();
        // Walkers are redirected in mid-walk to their new places; animals that have already
        // arrived stay where they are.
        walking->gameObject()->GetComponent<MoveUtility>()->endPos = CalculatorEndPos(a->id);
    }
    // The front walkers may now be the last ones the herd waits for.
    if (currentAnimalsCount == currentAddToMoveListIndex + 1 && moveList.empty()) isAllMoveDone = true;
}

// Numbers the living from the front in child order and gives the dead -1. If the second of four
// dies, the ids become 0, -1, 1, 2.
void LittleController::UpdateAnimalsID() {
    engine::Transform* herd = animalsObj->transform();
    int next = 0;
    for (int i = 0; i < herd->childCount(); ++i) {
        engine::GameObject* child = herd->GetChild(i)->gameObject();
        Animals* a = child->GetComponent<Animals>();
        if (a == nullptr) continue;
        a->id = child->activeSelf() ? next++ : -1;
    }
}

// The event comes last, so its handlers find the round already stopped and cleared.
void LittleController::GameEndFail() {
    engine::Debug::Log("游戏结束!!!!!!!!!!!!!!!!!!!!!!!!!!");
    isGameRunning = false;
    GameEndDispose();
    EventManager::Trigger(ToolEventName::LittleGameEndFail);
}

// Clears a round after a win or a loss. The terrain is left standing until InitGameData replaces
// it.
void LittleController::GameEndDispose() {
    // isBusy is released below, so a ClearBusyAfter still waiting must no longer act.
    ++levelEpoch_;
    littleGameInit->ClearLastLevelRes();
    Utility::ClearList(currentAnimalsList);
    for (auto& a : tempMoveGroupList)
        if (a) engine::Object::Destroy(a.get());
    tempMoveGroupList.clear();
    moveList.clear();
    StopLastLevelCar();
    currentAddToMoveListIndex = -1;
    // Found by the name that CalculatorRoadPos gave it, so the two strings must match.
    if (engine::Transform* destination = resObj->transform()->Find("destinationObj"))
        engine::Object::Destroy(destination->gameObject());
    isAnimalBeHit = false;
    animalBeHitList.clear();
    currentTurnPos.clear();
    deadAnimalsDic.clear();
    isBusy = false;
    // Catches the animals that the lists above no longer hold, such as the dead and those still
    // walking.
    Utility::DestoryAllChild(animalsObj->transform());
    Utility::DestoryAllChild(ornamentalObj->transform());
    Utility::DestoryAllChild(checkPointObj.get());
}
