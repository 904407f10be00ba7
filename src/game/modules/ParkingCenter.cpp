/*
 * Keeps the car park's counts in step with the cars and visitors passing through. Tick turns
 * elapsed time into arriving cars, messages report what those cars and the visitors do next, and
 * the handlers adjust counts, spaces and the sign. Two kinds of count run side by side:
 * numGroundParkingCar and numUnderParkingCar steer spawning and drop when a visitor is given a way
 * out, while numShowParking follows cars as they park and depart and feeds just the sign. Init has
 * to come first, since the handlers rely on the player data and ground spaces it sets.
 */
#include "game/modules/ParkingCenter.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "config/globalConfig.h"
#include "config/parkingConfig.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Timer.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleAnimation.h"
#include "framework/SimpleParticle.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageArrivedEx.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "framework/messages/VisitorWhereLeaveFromApply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitorCar.h"
#include "game/entities/FollowPathRightAngles.h"
#include "game/entities/FollowPathVendralSimply.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/PathManager.h"
#include "game/entities/ResType.h"
#include "game/modules/LittleZooModule.h"

namespace {

using Id = GameMessageDefine;

// A missing row throws instead of returning null, so callers can use the reference without a test.
const Config::parkingCell& ParkingRow() {
    const Config::parkingCell* row = Config::parkingConfig::getInstace().getCell(1);
    if (row == nullptr) throw std::out_of_range("parking table has no row 1");
    return *row;
}

bool IsGuide() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide;
}

std::runtime_error NoSuchCar(EntityFuncType type) {
    return std::runtime_error(fmt::format("car 没有这种功能类型{0}", EntityFuncTypeName(type)));
}

// Swaps the visible child: with 3 showing and 7 wanted, child 3 is hidden, child 7 is shown and
// `last` becomes 7. A digit without a child shows nothing but is still remembered. A missing sign
// leaves `last` alone.
void ShowDigit(engine::GameObject* sign, int32_t& last, int digit) {
    if (sign == nullptr) return;
    engine::Transform* t = sign->transform();
    if (last >= 0 && last < t->childCount()) t->GetChild(last)->gameObject()->SetActive(false);
    if (digit < t->childCount()) t->GetChild(digit)->gameObject()->SetActive(true);
    last = digit;
}

}  // namespace

// --- set-up ---------------------------------------------------------------------

void ParkingCenter::Init() {
    // Set before the rest because SavedSpaceLevel reads the saved level through it.
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    subscriptions_.Listen(
        this, Subscriptions::On<&ParkingCenter::OnLoadZooSceneFinished>(Id::LoadZooSceneFinished),
        Subscriptions::On<&ParkingCenter::OnLetGroundParingCarLeave>(Id::LetGroundParingCarLeave),
        Subscriptions::On<&ParkingCenter::OnVisitorWhereLeaveFromApply>(Id::VisitorWhereLeaveFromApply),
        Subscriptions::On<&ParkingCenter::OnParkingCarInGroundParking>(Id::ParkingCarInGroundParking),
        Subscriptions::On<&ParkingCenter::OnArrivedRightAngle>(VelmoraBuildinMessage::ArrivedRightAngle),
        Subscriptions::On<&ParkingCenter::OnSpawnVisitorCarLeaveZoo>(Id::SpawnVisitorCarLeaveZoo),
        Subscriptions::On<&ParkingCenter::OnBroadcastParkingProfitLevelOfPlayerData>(
            Id::BroadcastParkingProfitLevelOfPlayerData),
        Subscriptions::On<&ParkingCenter::OnDirectMinusOneUnderParkingNum>(Id::DirectMinusOneUnderParkingNum),
        Subscriptions::On<&ParkingCenter::OnBroadcastParkingSpaceLevelOfPlayerData>(
            Id::BroadcastParkingSpaceLevelOfPlayerData),
        Subscriptions::On<&ParkingCenter::OnBroadcastParkingEnterCarSpawnLevelOfPlayerData>(
            Id::BroadcastParkingEnterCarSpawnLevelOfPlayerData));

    groundParking = std::make_unique<GroundParking>();
    groundParking->Init(SavedSpaceLevel());
    // Turns cars per minute into milliseconds between cars: a rate of 20 gives 3000.
    enterCarSpawnInterval = 60000 / GetParkingEnterCarSpawn(-1);
    numMaxParking = GetParkingSpace(-1);
}

void ParkingCenter::Release() {
    // The handlers use groundParking, so they are unhooked before it is freed.
    subscriptions_.Drop();
    groundParking.reset();
    Stop();
}

int ParkingCenter::SavedSpaceLevel() const {
    return playerData->playerZoo.parkingCenterData.parkingSpaceLevel;
}

// --- arriving cars --------------------------------------------------------------

void ParkingCenter::Tick(int deltaTimeMS) {
    if (!CouldRun()) return;
    // No time is collected while every space is taken.
    if (numGroundParkingCar + numUnderParkingCar >= numMaxParking) return;
    enterCarAccumulativeTime += deltaTimeMS;
    // What is left over the interval carries into the next wait: 2990 collected plus a tick of 16,
    // against an interval of 3000, leaves 6. Until a first car has been made the interval is not
    // waited for, so a first tick of 16 stores -2984 and goes on to spawn.
    const int32_t rest = enterCarAccumulativeTime - enterCarSpawnInterval;
    if (rest < 0 && isSpawnEnterCar) return;
    enterCarAccumulativeTime = rest;

    // Ground spaces are filled before the garage. The counts rise after the spawn call returns, so
    // a spawn that throws leaves them unchanged.
    if (ParkingSpace* space = groundParking->GetFreeParkingSpace()) {
        SpawnInGroundParkingCar(EntityFuncType::GroundParkingCar, *space);
        ++numGroundParkingCar;
        isSpawnEnterCar = true;
    } else if (numMaxParking > GetGroundParkingNumber(SavedSpaceLevel())) {
        // The garage takes what the total has beyond the ground spaces: a total of 12 with 8 on
        // the ground leaves room for 4. Where the two are equal, no car is made here.
        SpawnVisitorCar(EntityFuncType::VisitorCar_EnterZoo);
        ++numUnderParkingCar;
        isSpawnEnterCar = true;
    }
}

// Sends a garage car along a configured path, inwards or outwards depending on the type. The car
// counts are left to the callers, because the two directions change them differently.
void ParkingCenter::SpawnVisitorCar(EntityFuncType type) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    // Checked before a car is taken from the registry, so a refused type costs no entity.
    const std::string* pathName = nullptr;
    if (type == EntityFuncType::VisitorCar_EnterZoo) pathName = &global.NaturalVisitorInto;
    if (type == EntityFuncType::VisitorCar_LeaveZoo) pathName = &global.NaturalVisitorOut_2;
    if (pathName == nullptr) throw NoSuchCar(type);

    EntityManager* entities = EntityManager::GetInstance();
    auto* car = dynamic_cast<EntityVisitorCar*>(entities->GetRandomEntity(ResType::Car, type));
    if (car == nullptr) throw NoSuchCar(type);
    entities->AddToEntityMovables(car);
    // Cars are reused, so the animation and path follower are created on a car's first trip and
    // just initialised again on later ones.
    if (!car->anim) car->anim = std::make_unique<SimpleAnimation>();
    car->anim->Init(car->mainSceneObject.get());
    if (!car->followPath) car->followPath = std::make_unique<FollowPathRightAngles>();
    car->moveSpeed = global.ZooCarSpeed;

    PathListPtr points = PathManager::GetInstance()->GetPath(*pathName, false);
    // The start position is the path's first point, so an empty path has to be refused before
    // front() is called.
    if (!points || points->empty()) throw std::runtime_error(fmt::format("路 {0} 数据异常", *pathName));
    car->set_position(points->front());
    car->followPath->Init(car, *pathName, points, points->front(), 0, car->moveSpeed);
    // Activated last, when position, speed and path are already those of the new trip.
    car->Active();
}

// Sends a car to one particular ground space and locks that space for it. The caller passes a free
// space and raises the count afterwards.
void ParkingCenter::SpawnInGroundParkingCar(EntityFuncType type, ParkingSpace& space) {
    if (type != EntityFuncType::GroundParkingCar) throw NoSuchCar(type);
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    EntityManager* entities = EntityManager::GetInstance();
    auto* car = dynamic_cast<EntityGroundParkingCar*>(entities->GetRandomEntity(ResType::Car, type));
    if (car == nullptr) throw NoSuchCar(type);
    entities->AddToEntityMovables(car);
    if (!car->anim) car->anim = std::make_unique<SimpleAnimation>();
    car->anim->Init(car->mainSceneObject.get());
    if (!car->followPath) car->followPath = std::make_unique<FollowPathVendralSimply>();
    car->moveSpeed = global.ZooCarSpeed;
    // Group and index together are the key by which GetSpace later finds this space again, when a
    // message reports the car parked or gone.
    car->groundParkingGroupID = space.groupID;
    car->groundParkingIdx = space.idx;

    // The space's way in is generated once and shared by every later car of the space.
    GroundParingSpacePathUnit* unit =
        GroundParingSpacePathManager::GetInstance()->GetPathUnit(space.groupID, space.idx);
    if (!GroundParingSpacePathManager::IsExist(unit->inPath)) {
        // The side comes from the table by group number; at() throws if the table has no entry for
        // the group.
        const int side = ParkingRow().openseatdir.at(static_cast<size_t>(space.groupID));
        GroundParingSpacePathManager::AddPath(
            GroundParingSpacePathType::InPath, unit,
            GroundParingSpacePathManager::GenInPath(
                space.groupID, space.idx, global.GroundParkingFristSpaceOffset, global.GroundParkingSpace,
                global.GroundParkingSpacePosOffset, side),
            nullptr);
    }
    const engine::Vector3 start = unit->inPath->front();
    car->set_position(start);
    car->followPath->Init(car, space.groupID, space.idx, unit->inPath, start, 0, car->moveSpeed);
    car->Active();
    // From here the space is no longer free, although the car has yet to drive in. It turns to
    // Parking in OnParkingCarInGroundParking.
    space.SetBeLocked(car);

    if (IsGuide()) {
        // The tutorial is checked when the timer fires and not now, because it may have moved on
        // in between. The raw car pointer stays usable since pooled entities aren't destroyed
        // during play.
        engine::Timer::Once(GuideFollowCarDelay, [car] {
            if (!GuidePageReady()) return;
            Presentation& screens = Presentation::Current();
            if (screens.GuideProcedure() <= 1 && screens.GuideNumber() == 0) screens.GuideFollow(car);
        });
    }
}

bool ParkingCenter::GuidePageReady() {
    const Presentation& screens = Presentation::Current();
    // Without a tutorial page there is no tutorial to drive.
    return screens.HasTutorial() && screens.HasGuidePage();
}

void ParkingCenter::OnArrivedRightAngle(const MessageArrivedEx& msg) {
    auto* mover = dynamic_cast<FollowPathRightAngles*>(msg.followPath);
    // Messages from other kinds of path follower, and those sent before the end of the path, are
    // ignored.
    if (mover == nullptr || !mover->isArrivedEnd || mover->ownerEntity == nullptr) return;
    EntityMovable* car = mover->ownerEntity;
    switch (static_cast<EntityFuncType>(car->entityFuncType)) {
        case EntityFuncType::VisitorCar_EnterZoo:
            EntityManager::GetInstance()->RemoveFromEntityMovables(car);
            // The sign drops on arrival, whereas numUnderParkingCar already rose when the car was
            // spawned. With 10 spaces, a car under way leaves the sign at 10, and reaching the
            // garage makes it 9.
            --numShowParking;
            ShowLeftParkingNum(numShowParking);
            SpawnVisitorFromCar::Send(VisitorStage::GotoZoo, EntityFuncType::Visitor_From_Car);
            break;
        case EntityFuncType::VisitorCar_LeaveZoo:
            // The sign was already raised when this car set out, so it just leaves the scene here.
            EntityManager::GetInstance()->RemoveFromEntityMovables(car);
            break;
        default:
            break;
    }
}

// A car comes out of the garage, so the sign goes up. numUnderParkingCar is left alone: it is
// lowered separately, when a visitor is directed to the garage or by
// OnDirectMinusOneUnderParkingNum.
void ParkingCenter::OnSpawnVisitorCarLeaveZoo(Message*) {
    ++numShowParking;
    ShowLeftParkingNum(numShowParking);
    SpawnVisitorCar(EntityFuncType::VisitorCar_LeaveZoo);
}

// There is no floor at zero, which is why the draw in OnVisitorWhereLeaveFromApply clamps the
// count first.
void ParkingCenter::OnDirectMinusOneUnderParkingNum(Message*) {
    --numUnderParkingCar;
}

// --- ground spaces and the way out ----------------------------------------------

void ParkingCenter::OnVisitorWhereLeaveFromApply(const VisitorWhereLeaveFromApply& msg) {
    const int entityID = msg.entityID;
    const int ground = numGroundParkingCar;
    const int garage = std::max(numUnderParkingCar, 0);
    // 0 / 0 gives not-a-number, which no draw exceeds.
    const float share = ground + garage == 0
                            ? std::numeric_limits<float>::quiet_NaN()
                            : static_cast<float>(ground) / static_cast<float>(ground + garage);
    const float draw = engine::Random::value();
    // The chance of a ground car matches its share: 3 on the ground and 1 in the garage give 0.75,
    // so a draw of 0.6 asks for a parked car and 0.8 goes to the garage. When no parked car can be
    // had, as while the ground cars are still driving in, the visitor is sent to the garage too.
    ParkingSpace* space = draw > share ? nullptr : groundParking->GetParkingSpace();
    if (space == nullptr) {
        --numUnderParkingCar;
        VisitorWhereLeaveFromReply::Send(entityID, false, 0, 0);
        return;
    }
    // The count drops at the claim, but the space stays locked until the car has driven off, so no
    // new car is sent there meanwhile.
    --numGroundParkingCar;
    // Claimed, so no second visitor takes the same car.
    space->SetBeLocked();
    VisitorWhereLeaveFromReply::Send(entityID, true, space->groupID, space->idx);
}

void ParkingCenter::OnParkingCarInGroundParking(const MessageGroundParkingSpace& parked) {
    ParkingSpace* space = groundParking->GetSpace(parked.groupID, parked.idx);
    // A key that matches no space changes neither a state nor the sign.
    if (space == nullptr) return;
    space->SetParking();
    --numShowParking;
    ShowLeftParkingNum(numShowParking);
}

void ParkingCenter::OnLetGroundParingCarLeave(const MessageGroundParkingSpace& left) {
    ++numShowParking;
    ShowLeftParkingNum(numShowParking);
    // This makes the space available to arriving cars again. numGroundParkingCar isn't touched, as
    // it was lowered when the visitor claimed the car.
    if (ParkingSpace* space = groundParking->GetSpace(left.groupID, left.idx)) space->SetFree();
    // The first ground car to drive off ends the tutorial.
    if (IsGuide() && GuidePageReady()) {
        Presentation& screens = Presentation::Current();
        screens.SetGuideProcedure(GuideEndProcedure);
        screens.ClickGuideDialogBox();
    }
}

// --- sign and levels ------------------------------------------------------------

void ParkingCenter::OnLoadZooSceneFinished(Message*) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    // The sign objects belong to the scene, so they can't be looked up in Init. Until they are
    // found, ShowDigit does nothing.
    parkingCarNum0 = engine::GameObject::Find(global.ParkingNumber0);
    parkingCarNum1 = engine::GameObject::Find(global.ParkingNumber1);
    numShowParking = numMaxParking;
    ShowLeftParkingNum(numShowParking);
}

// Limits what is drawn, not the count: n below zero shows 0 and n above the configured maximum
// shows the maximum, while numShowParking keeps its real value. 37 puts 7 on the ones sign and 3
// on the tens sign.
void ParkingCenter::ShowLeftParkingNum(int n) {
    const int shown = n < 0 ? 0 : std::min(n, Config::globalConfig::getInstace().MaxParkingNumber);
    ShowDigit(parkingCarNum0.get(), lastParkingCarNum0, shown % 10);
    ShowDigit(parkingCarNum1.get(), lastParkingCarNum1, shown / 10);
}

void ParkingCenter::OnBroadcastParkingEnterCarSpawnLevelOfPlayerData(Message*) {
    // The time collected so far carries on.
    enterCarSpawnInterval = 60000 / GetParkingEnterCarSpawn(-1);
}

void ParkingCenter::OnBroadcastParkingSpaceLevelOfPlayerData(const BroadcastValueOfPlayerData& broadcast) {
    const std::vector<int>& stages = ParkingRow().openlv;
    // The level before the change is worked back from the message. With stages 10, 25 and 50,
    // going from 10 to 11 moves from index 0 to 1 and rebuilds the scene, while 11 to 12 stays at
    // 1 and doesn't.
    const int before = FindLevelRangIndex(stages, broadcast.currVal - broadcast.deltaVal);
    const int now = FindLevelRangIndex(stages, broadcast.currVal);
    if (before != now) LoadParkingScene(now);

    const int old = numMaxParking;
    numMaxParking = GetParkingSpace(-1);
    // The sign moves by the added capacity, so cars already inside stay counted: growing from 10
    // to 12 spaces turns a sign of 4 into 6.
    numShowParking += numMaxParking - old;
    ShowLeftParkingNum(numShowParking);
    groundParking->AddGroupsUpTo(SavedSpaceLevel());
}

// Scans from the front, so the thresholds have to be in ascending order. With 10, 25 and 50, level
// 10 gives 0, level 11 gives 1 and level 60 gives 2. An empty list has no last index to fall back
// on and throws.
int ParkingCenter::FindLevelRangIndex(const std::vector<int>& thresholds, int level) {
    if (thresholds.empty()) throw std::invalid_argument("FindLevelRangIndex: no thresholds");
    for (size_t i = 0; i < thresholds.size(); ++i)
        if (thresholds[i] >= level) return static_cast<int>(i);
    return static_cast<int>(thresholds.size()) - 1;
}

void ParkingCenter::LoadParkingScene(int index) {
    engine::GameObject* mount = GlobalDataManager::GetInstance()->zooGameSceneData->ParckingSencePos.get();
    if (mount == nullptr) throw std::runtime_error("报错：停车场挂点资源对象为  null");
    engine::Transform* at = mount->transform();
    // Hidden at once: destroyed objects stay until the end of the frame, and the effect below
    // must not play what is going.
    for (int i = at->childCount() - 1; i >= 0; --i) {
        engine::GameObject* old = at->GetChild(i)->gameObject();
        old->SetActive(false);
        engine::Object::Destroy(old);
    }
    // The stage index picks the resource, so openggroup needs an entry for every index of openlv;
    // at() throws otherwise. The entry is text and must start with a number for stoi.
    const std::string& piece = ParkingRow().openggroup.at(static_cast<size_t>(index));
    engine::GameObject* building = LittleZooModule::LoadResource(std::stoi(piece));
    building->transform()->set_position({0.0f, 0.0f, 0.0f});
    // Passing false keeps the local values, so the zero position set above places the building at
    // the mount's own origin.
    building->transform()->SetParent(at, false);
    engine::GameObject* effect =
        ResourceManager::GetInstance()->LoadSceneObject(Config::globalConfig::getInstace().ParkingUpEffect);
    effect->transform()->set_position({0.0f, 0.0f, 0.0f});
    effect->transform()->SetParent(at, false);
    // Every particle system under the mount plays once, the effect's among them.
    static SimpleParticle upgrade;
    // The player is shared by all calls, so what it held from the previous upgrade is let go
    // before it takes in the mount's present children.
    upgrade.UnInit();
    upgrade.Init(mount);
    upgrade.Play();
}
