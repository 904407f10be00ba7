/*
 * Counts visitors, cars, check-ins, visits, purchases and tick times while the zoo runs, and hands
 * the totals to the run report. Attach hooks the entity registry, the game tick and the message
 * bus; the static hooks reach the instance through current_, while the bus handlers belong to the
 * instance itself. A zoo load starts a tick count that leads to two snapshots of the game's state.
 * Fill joins the counters with figures read from the live managers, so it has to run while those
 * still exist.
 */
#include "app/RunStats.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "app/RunReport.h"
#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "framework/EntityMovable.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShip.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/EntityVisitorCar.h"
#include "game/modules/BuffModule.h"
#include "ui/PageMgr.h"
#include "ui/UIPage.h"

namespace {

// Tick after a zoo load at which the late snapshot is taken and the counting ends. It has to stay
// above 2, or the early and late snapshots would no longer be two.
constexpr int kLaterTicks = 600;

// The test is a range with both ends included, so it relies on the order of EntityFuncType: a
// visitor type declared outside the range would not be counted.
bool IsVisitor(int type) {
    return type >= static_cast<int>(EntityFuncType::Visitor_From_Car) &&
           type <= static_cast<int>(EntityFuncType::Visitor_From_GroundParking);
}

// Relies on the order of the enum in the same way as IsVisitor.
bool IsCar(int type) {
    return type >= static_cast<int>(EntityFuncType::VisitorCar_EnterZoo) &&
           type <= static_cast<int>(EntityFuncType::GroundParkingCar);
}

}  // namespace

RunStats::RunStats() = default;

RunStats::~RunStats() {
    Detach();
}

// Repeated calls do nothing. The observers and current_ are static, so one instance at a time can
// collect.
void RunStats::Attach() {
    if (attached_) return;
    attached_ = true;
    current_ = this;
    EntityManager::liveObserver = &RunStats::OnLiveChanged;
    GameManager::tickTimeObserver = &RunStats::OnTickTime;
    using Id = GameMessageDefine;
    subscriptions_.Listen(
        this, Subscriptions::On<&RunStats::OnCheckIn>(Id::EntryGateCheckInCDFinshedApply),
        Subscriptions::On<&RunStats::OnVisitFinished>(Id::VisitorVisitCDFinshed),
        Subscriptions::On<&RunStats::OnCoin>(Id::BroadcastCoinOfPlayerData),
        Subscriptions::On<&RunStats::OnTicketBought>(Id::BroadcastEntryGateLevelOfPlayerData),
        Subscriptions::On<&RunStats::OnGateBought>(Id::BroadcastEntryGatePureLevelOfPlayerData),
        Subscriptions::On<&RunStats::OnNewGateBought>(Id::BroadcastEntryGateNumOfPlayerData),
        Subscriptions::On<&RunStats::OnProfitBought>(Id::BroadcastParkingProfitLevelOfPlayerData),
        Subscriptions::On<&RunStats::OnSpacesBought>(Id::BroadcastParkingSpaceLevelOfPlayerData),
        Subscriptions::On<&RunStats::OnCarSpawnBought>(Id::BroadcastParkingEnterCarSpawnLevelOfPlayerData),
        Subscriptions::On<&RunStats::OnZooLoaded>(Id::LoadZooSceneFinished));
}

// Does nothing unless attached, so the destructor can follow an explicit Detach. The counters keep
// their values for a later Fill.
void RunStats::Detach() {
    if (!attached_) return;
    attached_ = false;
    if (current_ == this) current_ = nullptr;
    EntityManager::liveObserver = nullptr;
    GameManager::tickTimeObserver = nullptr;
    subscriptions_.Drop();
}

// An entity already in the registry at Attach was not counted as spawned or arrived, yet it counts
// when it leaves, so the leaving count can exceed the joining one.
void RunStats::OnLiveChanged(const EntityMovable* entity, bool joined) {
    if (current_ == nullptr) return;
    if (IsVisitor(entity->entityFuncType)) ++(joined ? current_->visitorsSpawned : current_->visitorsLeft);
    if (IsCar(entity->entityFuncType)) ++(joined ? current_->carsArrived : current_->carsLeft);
}

void RunStats::OnTickTime(double milliseconds) {
    if (current_ == nullptr) return;
    current_->tickMs_.Add(milliseconds);
    // Two ticks on, the entities the load queued have joined the registry; ten seconds on (at the
    // fixed step), the zoo has run its first cars and visitors.
    if (current_->ticksSinceLoad_ < 0) return;
    // A load sets the count to 0, so the snapshots fall on ticks 2 and 600. The count then goes to
    // -1, and this part rests until the next load.
    const int ticks = ++current_->ticksSinceLoad_;
    if (ticks == 2 || ticks == kLaterTicks) {
        RunReport::ZooLoad load = current_->Snapshot();
        load.ticksAfterLoad = ticks;
        current_->zooLoads_.push_back(std::move(load));
    }
    if (ticks == kLaterTicks) current_->ticksSinceLoad_ = -1;
}

// A load that comes within 600 ticks of an earlier one restarts the count, so the earlier one gets
// no late snapshot.
void RunStats::OnZooLoaded(Message*) {
    ticksSinceLoad_ = 0;
}

// Reads the state as it is at this moment. A manager, player record or scene that is absent leaves
// its fields at their defaults.
RunReport::ZooLoad RunStats::Snapshot() const {
    RunReport::ZooLoad load;
    load.frame = engine::Time::frameCount();
    if (EntityManager* entities = EntityManager::GetInstanceIfAny()) {
        // The map groups the entities and yields the types in ascending order: types 7, 3, 7
        // become (3, 1) and (7, 2).
        std::map<int, int64_t> byType;
        for (const auto& [id, entity] : entities->entityMovables) {
            ++load.entitiesAlive;
            ++byType[entity->entityFuncType];
        }
        load.entitiesByType.assign(byType.begin(), byType.end());
    }
    if (GlobalDataManager* hub = GlobalDataManager::GetInstanceIfAny(); hub != nullptr && hub->playerData) {
        load.gold = hub->playerData->playerZoo.coin;
        load.stars = hub->playerData->playerZoo.star;
        load.diamonds = hub->playerData->playerZoo.diamond;
    }
    if (engine::Scene* scene = engine::SceneManager::GetActiveScene()) load.sceneRoots = scene->rootCount();
    for (const UIPage* page : PageMgr::GetActivePages())
        load.pages.push_back(page->name);
    return load;
}

void RunStats::OnCheckIn(Message*) {
    ++checkedIn;
}

void RunStats::OnVisitFinished(Message*) {
    ++visits;
}

// Keeps the delta of the latest gold change, whatever caused it. Bought takes it as the price, so
// no other gold broadcast may come between a payment and its purchase message.
void RunStats::OnCoin(const BroadcastValueOfPlayerData& coin) {
    lastPaid_ = coin.bigIntDeltaVal.ToString();
}

void RunStats::Bought(const char* what, int level) {
    purchases.push_back({what, level, lastPaid_});
}

namespace {
// Points into the live record, so use it at once and do not keep it. Null when there is no data
// manager or it holds no player data.
const PlayerZoo* Saved() {
    GlobalDataManager* hub = GlobalDataManager::GetInstanceIfAny();
    return hub != nullptr && hub->playerData ? &hub->playerData->playerZoo : nullptr;
}
}  // namespace

void RunStats::OnTicketBought(const BroadcastValueOfPlayerData& level) {
    Bought("ticket", level.currVal);
}

void RunStats::OnGateBought(const SetDetailValueOfPlayerData& bought) {
    // The message carries the gate's index, so the level is read from the saved record as it
    // stands now. Index 2 in a list of four gives "gate2" with that gate's level; in a list of two
    // it gives level 0.
    const int gate = bought.detailVal;
    const PlayerZoo* zoo = Saved();
    const bool known = zoo != nullptr && gate >= 0 && static_cast<size_t>(gate) < zoo->entryGateList.size();
    // The temporary string lives until the call ends, and Bought copies the text into the purchase
    // before that.
    Bought(("gate" + std::to_string(gate)).c_str(),
           known ? zoo->entryGateList[static_cast<size_t>(gate)].level : 0);
}

void RunStats::OnNewGateBought(const SetValueOfPlayerData&) {
    const PlayerZoo* zoo = Saved();
    // For this purchase the level field holds the number of gates, not the level of one.
    Bought("gates", zoo != nullptr ? zoo->numEntryGate : 0);
}

void RunStats::OnProfitBought(const BroadcastValueOfPlayerData& level) {
    Bought("carParkProfit", level.currVal);
}

void RunStats::OnSpacesBought(const BroadcastValueOfPlayerData& level) {
    Bought("carParkSpaces", level.currVal);
}

void RunStats::OnCarSpawnBought(const BroadcastValueOfPlayerData& level) {
    Bought("carParkSpawn", level.currVal);
}

// Replaces the zoo, the load snapshots and the end snapshot, and leaves the report's frame and
// time figures alone. It changes nothing in the collector, so it can be called again.
void RunStats::Fill(RunReport& report) const {
    RunReport::Zoo zoo;
    zoo.visitorsSpawned = visitorsSpawned;
    zoo.visitorsCheckedIn = checkedIn;
    zoo.visits = visits;
    zoo.visitorsLeft = visitorsLeft;
    zoo.carsArrived = carsArrived;
    zoo.carsLeft = carsLeft;
    for (const Purchase& p : purchases)
        zoo.purchases.push_back({p.what, p.level, p.paid});
    if (EntityManager* entities = EntityManager::GetInstanceIfAny()) {
        // Counted from the registry and not as spawned minus left, so visitors from before Attach
        // are included.
        for (const auto& [id, entity] : entities->entityMovables) {
            ++zoo.entitiesAlive;
            if (IsVisitor(entity->entityFuncType)) ++zoo.visitorsAlive;
        }
    }
    // Each entity class has its own pool, so a new pooled class has to be added to this sum to be
    // counted.
    zoo.entitiesPooled = EntityVisitor::pool().GetCount() + EntityVisitorCar::pool().GetCount() +
                         EntityShip::pool().GetCount() + EntityShuttle::pool().GetCount() +
                         EntityGroundParkingCar::pool().GetCount() + EntityAnimalWander::pool().GetCount();
    if (PoolManager* pools = PoolManager::GetInstanceIfAny()) zoo.sceneObjectsPooled = pools->PooledCount();
    zoo.frameMsP50 = tickMs_.Percentile(0.50);
    zoo.frameMsP99 = tickMs_.Percentile(0.99);
    zoo.frameMsMax = tickMs_.max();
    if (GameModuleManager* modules = GameModuleManager::GetInstanceIfAny()) {
        // The cast picks the buff module out of the general list; without one, offlineSeconds
        // stays 0.
        for (const auto& module : modules->gameModules)
            if (const auto* buffs = dynamic_cast<const BuffModule*>(module.get()))
                zoo.offlineSeconds = buffs->offlineSecond;
    }
    // Without player data the levels stay 0 and the texts and lists empty, while the counters
    // above are still reported.
    if (GlobalDataManager* hub = GlobalDataManager::GetInstanceIfAny(); hub != nullptr && hub->playerData) {
        const PlayerZoo& saved = hub->playerData->playerZoo;
        zoo.gold = saved.coin;
        zoo.incomePerMinute = PlayerDataModule_Formula::LeaveEarnings().ToString();
        zoo.stars = saved.star;
        zoo.diamonds = saved.diamond;
        zoo.ticketLevel = saved.entryTicketsLevel;
        for (const EntryGateData& gate : saved.entryGateList)
            zoo.gateLevels.push_back(gate.level);
        zoo.carParkProfitLevel = saved.parkingCenterData.parkingProfitLevel;
        zoo.carParkSpaceLevel = saved.parkingCenterData.parkingSpaceLevel;
        zoo.carParkSpawnLevel = saved.parkingCenterData.parkingEnterCarSpawnLevel;
        for (const LittleZooModuleData& enclosure : saved.littleZooModuleDatas)
            zoo.enclosures.push_back({enclosure.littleZooID, enclosure.littleZooTicketsLevel,
                                      enclosure.littleZooVisitorSeatLevel,
                                      enclosure.littleZooEnterVisitorSpawnLevel});
    }
    report.zoo = std::move(zoo);
    report.zooLoads = zooLoads_;
    report.atEnd = Snapshot();
}
