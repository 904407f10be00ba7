/*
 * Turns the saved enclosure levels into runtime enclosures with seats and answers visitors by
 * message: a visitor asks for an enclosure, then for a seat, and its end-of-visit message frees
 * that seat. Opening and level broadcasts lead to ModifyLittleZooMap for the numbers, to
 * LoadLittleZoo for the scene model, or to both. The saved player data is the source and
 * littleZooMap is derived from it, so the save must hold a new level before its broadcast arrives.
 * The id and weight vectors are scratch buffers, refilled as each choice is made. Loaded models,
 * ground parts and the exit are registered in ZooGameSceneData, where later calls look them up.
 */
#include "game/modules/LittleZooModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "config/resourceConfig.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Resources.h"
#include "framework/DravoBigInt.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleAnimation.h"
#include "framework/SimpleParticle.h"
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/LittleZooData.h"
#include "framework/messages/LittleZooDataReply.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/VisitorGetRandomLittleZooApply.h"
#include "framework/messages/VisitorGetRandomLittleZooReply.h"
#include "framework/messages/VisitorGetVisitSeatApply.h"
#include "framework/messages/VisitorGetVisitSeatReply.h"
#include "framework/messages/VisitorVisitCDFinshed.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/LittleZooBuildinPos.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/PathManager.h"
#include "game/entities/PathWander.h"
#include "game/modules/LittleSceneUI.h"

namespace {

using Id = GameMessageDefine;
constexpr int kFirstShownLittleZoo = 1001;

// Throws for an unknown id, so callers use the row without a check.
const Config::buildupCell& BuildupRow(int littleZooID) {
    const Config::buildupCell* row = Config::buildupConfig::getInstace().getCell(littleZooID);
    if (row == nullptr)
        throw std::out_of_range(fmt::format("enclosure table has no enclosure {}", littleZooID));
    return *row;
}

// May return null, unlike BuildupRow; the callers treat a group without a row as one that adds no
// ground.
const Config::groupCell* GroupRow(int groupID) {
    return Config::groupConfig::getInstace().getCell(groupID);
}

// Dereferences the scene data unchecked, so it must exist before a handler or tick gets here.
ZooGameSceneData& SceneData() {
    return *GlobalDataManager::GetInstance()->zooGameSceneData;
}

}  // namespace

// --- set-up ---------------------------------------------------------------------

void LittleZooModule::Init() {
    // The map is filled before the handlers are registered, so the first request already finds the
    // enclosures of the save.
    InitLittleZooData();
    subscriptions_.Listen(
        this, Subscriptions::On<&LittleZooModule::OnLittleZooData>(Id::LittleZooData),
        Subscriptions::On<&LittleZooModule::OnVisitorVisitCDFinshed>(Id::VisitorVisitCDFinshed),
        Subscriptions::On<&LittleZooModule::OnBroadcastOpenNewLittleZoo>(Id::BroadcastOpenNewLittleZoo),
        Subscriptions::On<&LittleZooModule::OnBroadcastLittleZooTicketsLevelPlayerData>(
            Id::BroadcastLittleZooTicketsLevelPlayerData),
        Subscriptions::On<&LittleZooModule::OnBroadcastLittleZooVisitorLocationLevelOfPlayerData>(
            Id::BroadcastLittleZooVisitorLocationLevelOfPlayerData),
        Subscriptions::On<&LittleZooModule::OnBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData>(
            Id::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData),
        Subscriptions::On<&LittleZooModule::OnVisitorGetRandomLittleZooApply>(
            Id::VisitorGetRandomLittleZooApply),
        Subscriptions::On<&LittleZooModule::OnVisitorGetVisitSeatApply>(Id::VisitorGetVisitSeatApply));
}

void LittleZooModule::Release() {
    // Subscriptions go first, so no message reaches a half-cleared map. Clearing the map destroys
    // the enclosures, and pointers obtained from GetLittleZoo must not be used afterwards.
    subscriptions_.Drop();
    for (auto& [id, zoo] : littleZooMap)
        zoo->Realse();
    littleZooMap.clear();
    openedLittleZooIDs.clear();
    wouldGotoLittleZooIDs.clear();
    wouldGotoWeights.clear();
    Stop();
}

void LittleZooModule::InitLittleZooData() {
    const auto& datas = GlobalDataManager::GetInstance()->playerData->playerZoo.littleZooModuleDatas;
    // A ticket level of at least 1 marks an enclosure as opened; one at level 0 gets no runtime
    // object, and GetLittleZoo returns null for it.
    for (const LittleZooModuleData& data : datas)
        if (data.littleZooTicketsLevel >= 1) ModifyLittleZooMap(data.littleZooID);
}

// Both levels are read from the saved record, whichever of them changed. An existing object is
// updated in place and not replaced, because visitors keep pointers to it.
void LittleZooModule::ModifyLittleZooMap(int littleZooID) {
    const LittleZooModuleData& data = PlayerData::GetLittleZooModuleData(littleZooID);
    const int seats = OpenVisitPosNumber(littleZooID, data.littleZooVisitorSeatLevel);
    // Visitors per minute of the spawn level, turned into the time one visitor sits.
    const float perMinute = GetVisitDurationMS(littleZooID, data.littleZooEnterVisitorSpawnLevel);
    // With 20 visitors per minute a visit lasts 60 / 20 * 1000 = 3000 ms; with 7 it lasts 8571 ms,
    // the fraction being cut off. The rate has to be above zero.
    const int visitMS = static_cast<int>(60.0f / perMinute * 1000.0f);

    auto found = littleZooMap.find(littleZooID);
    if (found == littleZooMap.end()) {
        LittleZooBuildinPos* pos =
            LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(littleZooID);
        littleZooMap.emplace(littleZooID, std::make_unique<LittleZoo>(littleZooID, pos, visitMS, seats));
        return;
    }
    // A visit already running keeps its time; seated visitors keep their seats.
    found->second->visitCDValue = visitMS;
    found->second->GrowSeats(seats);
}

// The map keeps ownership. Null means the enclosure has no runtime object: the data and
// end-of-visit handlers throw on it, while the seat handler answers with a refusal.
LittleZoo* LittleZooModule::GetLittleZoo(int littleZooID) const {
    auto found = littleZooMap.find(littleZooID);
    return found == littleZooMap.end() ? nullptr : found->second.get();
}

void LittleZooModule::Tick(int deltaTimeMS) {
    // While CouldRun is false the time is dropped, not saved up, so the mark's timer resumes where
    // it stood.
    if (!CouldRun()) return;
    temporaryTime -= static_cast<float>(deltaTimeMS);
    TickOpenNewLittleZooFlag(deltaTimeMS);
    LittleSceneUI::Get()->SettleFlutterTexts();
}

// --- visitors -------------------------------------------------------------------

void LittleZooModule::OnLittleZooData(const LittleZooData& request) {
    LittleZoo* zoo = GetLittleZoo(request.littleZooID);
    if (zoo == nullptr) throw std::runtime_error(fmt::format("没找到动物栏信息 {0}", request.littleZooID));
    LittleZooDataReply::Send(request.entityID, zoo);
}

void LittleZooModule::OnVisitorVisitCDFinshed(const VisitorVisitCDFinshed& done) {
    LittleZoo* zoo = GetLittleZoo(done.littleZooID);
    if (zoo == nullptr) throw std::runtime_error(fmt::format("查不到LittleZoo {0}", done.littleZooID));
    // The seat is freed before the reply goes out, so a seat request that follows from the reply
    // can already get it. A visitor found in no seat still receives its reply, and the effect uses
    // the seat index from the message.
    zoo->RemoveVisitorFromVisitQueue(done.entityID);
    VisitorVisitCDFinshedReply::Send(done.entityID, done.indexInVisitQueue, done.littleZooID);
    PlayEffect(*zoo, done.indexInVisitQueue);
}

void LittleZooModule::OnVisitorGetVisitSeatApply(const VisitorGetVisitSeatApply& apply) {
    LittleZoo* zoo = GetLittleZoo(apply.littleZooID);
    // Set by IsFreeVisitQueue when it finds a seat; the null test before that call keeps it from
    // running without an enclosure.
    int seat = -1;
    // An enclosure that is not open has no seat either; the visitor then chooses again.
    if (zoo == nullptr || !zoo->IsFreeVisitQueue(seat)) {
        VisitorGetVisitSeatReply::Send(apply.entityID, false, -1, -1);
        return;
    }
    // IsFreeVisitQueue has just reported this seat free and nothing runs in between, which meets
    // the demand that the seat be empty.
    zoo->AddVisitorToVisitQueue(apply.entityID, seat);
    VisitorGetVisitSeatReply::Send(apply.entityID, true, apply.littleZooID, seat);
}

void LittleZooModule::OnVisitorGetRandomLittleZooApply(const VisitorGetRandomLittleZooApply& apply) {
    ChooseLittleZoo(apply.entityID, apply.isFirstApply);
}

// Walks the groups from a starting group until one has an open enclosure the visitor has not
// visited, then draws one of those by weight. If both open enclosures of the starting group are
// visited, the next group is tried. Every return path sends one reply, so the visitor is not left
// waiting.
void LittleZooModule::ChooseLittleZoo(int entityID, bool isFirstApply) {
    // Static, so the empty list outlives this call whatever the reply keeps of it.
    static const std::vector<int> kNoCross;
    auto fail = [&] { VisitorGetRandomLittleZooReply::Send(entityID, false, -1, -1, false, kNoCross); };
    // The cast gives null both for an unknown entity id and for an entity that is not a visitor.
    auto* visitor = dynamic_cast<EntityVisitor*>(EntityManager::GetInstance()->GetEntityMovable(entityID));
    if (visitor == nullptr) return fail();

    const LogicTableGroup& groups = *GlobalDataManager::GetInstance()->logicTableGroup;
    // A first request ignores stayGroupID and starts at the front of the sorted groups, which must
    // not be empty; later requests continue from the group the visitor is in.
    int groupID = isFirstApply ? groups.sortedGroupID.front() : visitor->stayGroupID;
    GetOpenedLittleZooIDs(groupID, openedLittleZooIDs);
    if (openedLittleZooIDs.empty()) return fail();
    GetWouldGotoLittleZooIDs(visitor, groupID, openedLittleZooIDs, wouldGotoLittleZooIDs);
    while (wouldGotoLittleZooIDs.empty()) {
        // groupID is both the place to search from and the result, so each round moves on from the
        // group just tried.
        if (!groups.GetNextGroupID(groupID, groupID)) return fail();
        GetOpenedLittleZooIDs(groupID, openedLittleZooIDs);
        // A group with nothing open ends the walk; groups behind it are not tried.
        if (openedLittleZooIDs.empty()) return fail();
        GetWouldGotoLittleZooIDs(visitor, groupID, openedLittleZooIDs, wouldGotoLittleZooIDs);
    }
    GetWouldGotoWeights(groupID, wouldGotoLittleZooIDs, wouldGotoWeights);
    if (wouldGotoWeights.empty()) return fail();
    int picked = -1;
    // The drawn number is a position in the weights and is used as a position in the ids, so the
    // two lists must run parallel. With ids {1002, 1004} and weights {30, 10}, picked = 1 means
    // enclosure 1004.
    if (Math_F::TableProbability(wouldGotoWeights, picked) < 0 || picked < 0 ||
        static_cast<size_t>(picked) >= wouldGotoLittleZooIDs.size())
        return fail();
    const int littleZooID = wouldGotoLittleZooIDs[static_cast<size_t>(picked)];
    // The enclosure counts as visited from the moment it is chosen, so the record does not depend
    // on whether a seat is found there.
    EntityVisitor::RecordVisitedLittleZoo(visitor, groupID, littleZooID);
    VisitorGetRandomLittleZooReply::Send(entityID, true, groupID, littleZooID, false, kNoCross);
}

// Clears the buffer first, so an unknown group gives an empty list, which ChooseLittleZoo reads as
// nothing open.
void LittleZooModule::GetOpenedLittleZooIDs(int groupID, std::vector<int>& result) {
    result.clear();
    const auto& groups = GlobalDataManager::GetInstance()->logicTableGroup->weightStartIDMaps;
    auto group = groups.find(groupID);
    if (group == groups.end()) return;
    for (int id : group->second.littleZooIDs) {
        int idx = -1;
        if (PlayerData::GetOpenedLittleZooIDIndexOfData(id, idx)) result.push_back(id);
    }
}

void LittleZooModule::GetWouldGotoLittleZooIDs(EntityVisitor* visitor, int groupID,
                                               const std::vector<int>& opened, std::vector<int>& result) {
    result.clear();
    // Opened {1001, 1002, 1003} with visited {1002} leaves {1001, 1003}, in the same order. An
    // empty result is what sends ChooseLittleZoo on to the next group.
    const std::vector<int>* visited = EntityVisitor::GetVisitedLittleZooIDs(visitor, groupID);
    for (int id : opened)
        if (visited == nullptr || std::find(visited->begin(), visited->end(), id) == visited->end())
            result.push_back(id);
}

void LittleZooModule::GetWouldGotoWeights(int groupID, const std::vector<int>& littleZooIDs,
                                          std::vector<int>& result) {
    result.clear();
    const auto& groups = GlobalDataManager::GetInstance()->logicTableGroup->weightStartIDMaps;
    auto group = groups.find(groupID);
    if (group == groups.end()) return;
    const LittleZooWeight& weights = group->second;
    // A row with ids {1001, 1002, 1003} and weights {50, 30, 20}, asked for {1001, 1003}, gives
    // {50, 20}. An id outside the row is skipped and would shift the later positions;
    // ChooseLittleZoo passes only ids taken from the same row.
    for (int id : littleZooIDs) {
        auto at = std::find(weights.littleZooIDs.begin(), weights.littleZooIDs.end(), id);
        if (at != weights.littleZooIDs.end())
            result.push_back(weights.weights[static_cast<size_t>(at - weights.littleZooIDs.begin())]);
    }
}

void LittleZooModule::PlayEffect(LittleZoo& littleZoo, int seatIdx) {
    LittleZooBuildinPos* pos = littleZoo.buildinPos;
    // The particle and the seat position come from separate lists, so the index has to fit both;
    // otherwise no effect is played.
    if (pos == nullptr || seatIdx < 0 || static_cast<size_t>(seatIdx) >= pos->visitCoinSpList.size() ||
        static_cast<size_t>(seatIdx) >= pos->visitPosList.size())
        return;
    SimpleParticle& sp = *pos->visitCoinSpList[static_cast<size_t>(seatIdx)];
    if (!sp.isInit()) {
        const Config::globalConfig& global = Config::globalConfig::getInstace();
        engine::GameObject* effect = ResourceManager::GetInstance()->LoadSceneObject(global.CoinEffectRes);
        const engine::Vector3 seat = pos->visitPosList[static_cast<size_t>(seatIdx)];
        // The height comes from the configuration and only x and z from the seat. It is set once,
        // since later visits replay the same particle.
        effect->transform()->set_position({seat.x, global.LittleZooCoinEffectOffsetY, seat.z});
        sp.Init(effect);
    }
    sp.Play();
}

// --- levels ---------------------------------------------------------------------

void LittleZooModule::OnBroadcastLittleZooTicketsLevelPlayerData(
    const BroadcastDetailValueOfPlayerData& broadcast) {
    const std::vector<int>& stages = BuildupRow(broadcast.detailVal).lvmodel;
    // The level before the change is rebuilt from the delta. With stages {0, 25, 50}, going from
    // 24 to 25 moves the index from 1 to 2 and swaps the model, while 23 to 24 stays at 1 and
    // loads nothing.
    const int before = FindLevelRangIndex(stages, broadcast.currVal - broadcast.deltaVal);
    const int now = FindLevelRangIndex(stages, broadcast.currVal);
    // isNew is true here as well, but the showcase also needs stage 1; a rise from level 1 or more
    // that changes the stage lands beyond it.
    if (before != now) LoadLittleZoo(broadcast.detailVal, now, nullptr, true);
}

void LittleZooModule::OnBroadcastLittleZooVisitorLocationLevelOfPlayerData(
    const BroadcastDetailValueOfPlayerData& msg) {
    // detailVal is the enclosure id; the new level is read from the save, not from the message.
    ModifyLittleZooMap(msg.detailVal);
}

void LittleZooModule::OnBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData(
    const BroadcastDetailValueOfPlayerData& msg) {
    ModifyLittleZooMap(msg.detailVal);
}

// --- opening --------------------------------------------------------------------

void LittleZooModule::OnBroadcastOpenNewLittleZoo(const BroadcastOpenNewLittleZoo& opened) {
    // The runtime enclosure and its model come first, then the animal, the ground part and the
    // closed neighbours, so listeners of the final broadcast find all of them in place.
    const int id = opened.littleZooID;
    ModifyLittleZooMap(id);
    LoadLittleZoo(id, 1, nullptr, true);
    const Config::buildupCell& row = BuildupRow(id);
    if (!row.animalid.empty()) LoadAnimal(id, row.animalid.front(), 0.0f, row.animalwanderoffset);

    float offset = 0.0f;
    // Counted beforehand because the distance LoadExtendGroup returns does not tell whether a part
    // was added; a part already present gives the same distance.
    const int partsBefore = SceneData().GetExtendLoadGroupCount();
    if (opened.triggerLoadGroupID != -1) offset = LoadExtendGroup(opened.triggerLoadGroupID);
    for (int closed : opened.triggerLoadLittleZooIDs)
        LoadLittleZoo(closed, 0, SceneData().littleZooParentNode.get(), true);
    // Only an opening that adds a group part moves the exit; without one it stays after the last part.
    if (SceneData().GetExtendLoadGroupCount() > partsBefore) MoveExitGate(offset);
    // Sent for every opening that gets this far, also when no ground part was added.
    MessageManager::GetInstance()->Send(Id::BroadcastAfterExtendSceneAndModifiedPath);
}

float LittleZooModule::LoadExtendGroup(int groupID) {
    float sum = 0.0f;
    // Sums the ground in front of the group. If the groups before it have no part, 40 and 30, the
    // new part is placed 70 forward, and with its own ground of 20 the result is 90.
    for (int before : GlobalDataManager::GetInstance()->logicTableGroup->sortedGroupID) {
        if (before == groupID) break;
        const Config::groupCell* row = GroupRow(before);
        if (row != nullptr && row->zoopartresID >= 1 && row->groundsize > 0.0f) sum += row->groundsize;
    }
    const Config::groupCell* row = GroupRow(groupID);
    // A group without a scene part takes up no ground, so its end is where it would have begun.
    if (row == nullptr || row->zoopartresID < 1) return sum;
    ZooGameSceneData& scene = SceneData();
    if (!scene.IsExtendGroupContains(groupID)) {
        engine::GameObject* part = LoadResource(row->zoopartresID);
        const engine::Vector3 forward = GlobalDataManager::GetInstance()->SceneForward();
        // The distance is added to the place the template gives the fresh copy, so a template need
        // not sit at the origin.
        part->transform()->set_position(part->transform()->position() + forward * sum);
        part->set_name("ExtendPart_" + std::to_string(groupID));
        // Registering the part keeps it from being loaded twice and raises the count that decides
        // whether the exit moves.
        scene.AddExtendLoadGroup(groupID, part);
    }
    return sum + row->groundsize;
}

void LittleZooModule::MoveExitGate(float) {
    // Where a restart puts it: from its template's own place, forward by the ground of every group
    // part now loaded. The zoo loader adds the exit with the first part, so the first opening that
    // loads one adds it too.
    ZooGameSceneData& scene = SceneData();
    // Added up afresh from the loaded parts, so calling this twice gives the same place.
    float ground = 0.0f;
    for (const auto& [groupID, part] : scene.extendLoadGroup) {
        const Config::groupCell* row = GroupRow(groupID);
        if (row != nullptr && part) ground += row->groundsize;
    }
    engine::Transform* exit = scene.endNode.get();
    if (exit == nullptr) {
        LoadExitGate(0, ground);
        return;
    }
    const Config::resourceCell* row =
        Config::resourceConfig::getInstace().getCell(Config::globalConfig::getInstace().EndPartResID);
    // The start is the template's place, not the exit's present one, which already includes
    // earlier ground: with parts of 40 and 30 the exit belongs at 70, not at 40 + 70. Without a
    // template the origin serves as the start.
    engine::GameObject* tmpl = row != nullptr ? engine::Resources::LoadTemplate(row->templatepath) : nullptr;
    const engine::Vector3 base = tmpl != nullptr ? tmpl->transform()->position() : engine::Vector3{};
    exit->set_position(base + GlobalDataManager::GetInstance()->SceneForward() * ground);
}

// --- opening mark ---------------------------------------------------------------

void LittleZooModule::TickOpenNewLittleZooFlag(int deltaTimeMS) {
    newLittleZooFlagAccumulate += deltaTimeMS;
    if (newLittleZooFlagAccumulate < newLittleZooFlagInterval) return;
    // Subtracting keeps the remainder: 990 + 16 = 1006 leaves 6 for the next round. A long frame
    // of 3000 ms causes one check now and leaves the rest to the following ticks.
    newLittleZooFlagAccumulate -= newLittleZooFlagInterval;

    const int id = PlayerData::GetFirstUnopenLittleZooID();
    if (id == -1) {
        if (newLittleZooFlagTrans) newLittleZooFlagTrans->gameObject()->SetActive(false);
        return;
    }
    // The amount is compared with the player's stars below.
    const int need = AddNewlittleZooCoin(id);
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    if (!newLittleZooFlagTrans)
        newLittleZooFlagTrans =
            ResourceManager::GetInstance()->LoadSceneObject(global.ExclamatoryEffectRes)->transform();
    engine::Transform* parent = SceneData().littleZooParentNode.get();
    // The lookup works because LoadLittleZoo names each model after its enclosure id; the closed
    // model must contain animation/close, or the check below throws.
    engine::Transform* close =
        parent != nullptr ? parent->Find(fmt::format("{0}/animation/close", id)) : nullptr;
    if (close == nullptr) throw std::runtime_error(fmt::format("报错：动物栏{0}下没有子对象close", id));
    // Mark and closed sign exclude each other. The comparison is strict, so with a need of 8 the
    // sign shows at 7 stars and the mark at 8.
    if (GlobalDataManager::GetInstance()->playerData->playerZoo.star < need) {
        newLittleZooFlagTrans->gameObject()->SetActive(false);
        close->gameObject()->SetActive(true);
        return;
    }
    newLittleZooFlagTrans->gameObject()->SetActive(true);
    close->gameObject()->SetActive(false);
    engine::Vector3 at = LittleZooPosManager::GetInstance()->GetPos(id);
    at.y = global.LittleZooExclamatoryEffectOffsetY;
    newLittleZooFlagTrans->set_position(at);
}

// --- seat widgets ---------------------------------------------------------------

engine::GameObject* LittleZooModule::GetVisitCDObject(int littleZooID, engine::Vector3 seatPos, int seatIdx) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    engine::GameObject* countdown =
        LittleSceneUI::Get()->GetLittleZooVisitSeatObject(littleZooID, seatIdx, LittleSceneUI::KindCountdown);
    // Position and progress are set again on every call, so a widget used for an earlier visitor
    // starts like a new one.
    countdown->transform()->set_position(
        seatPos + engine::Vector3{global.CdTimeOffset_x, global.CdTimeOffset_y, global.CdTimeOffset_z});
    LittleSceneUI::ResetCountdown(countdown);
    return countdown;
}

engine::GameObject* LittleZooModule::GetFlutterTextObject(int littleZooID, engine::Vector3, int seatIdx) {
    // The widget is looked up by enclosure and seat index alone; the seat position plays no part.
    engine::GameObject* flutter = LittleSceneUI::Get()->GetLittleZooVisitSeatObject(
        littleZooID, seatIdx, LittleSceneUI::KindFlutterText);
    const int level = PlayerData::GetLittleZooModuleData(littleZooID).littleZooTicketsLevel;
    LittleSceneUI* widgets = LittleSceneUI::Get();
    // The price formula is passed as a callback and runs only if PriceDisplay calls it. The text
    // slot belongs to the enclosure, so its seats share one.
    const std::string& price =
        LittleSceneUI::PriceDisplay(widgets->littleZooPriceTexts[littleZooID], level,
                                    PlayerDataModule_Formula::PlayerRatioCoinInComeAll(),
                                    [&] { return GetLittleZooPrice(littleZooID, level); });
    LittleSceneUI::ShowFlutterText(flutter, price);
    return flutter;
}

// --- scene loaders --------------------------------------------------------------

int LittleZooModule::FindLevelRangIndex(const std::vector<int>& thresholds, int level) {
    return PlayerDataModule_Formula::FindLevelRangIndex(thresholds, level);
}

engine::GameObject* LittleZooModule::LoadResource(int resourceID) {
    const Config::resourceCell* row = Config::resourceConfig::getInstace().getCell(resourceID);
    // Throws instead of returning null, so a wrong id in a table shows up with its number.
    if (row == nullptr) throw std::runtime_error(fmt::format("资源表没有这个资源 {0}", resourceID));
    return ResourceManager::GetInstance()->LoadSceneObject(row->templatepath);
}

engine::GameObject* LittleZooModule::LoadLittleZoo(int littleZooID, int idx, engine::Transform* parent,
                                                   bool isNew) {
    ZooGameSceneData& scene = SceneData();
    // The previous model is taken out first, so each enclosure id has one registered model and
    // lookups by name stay unambiguous.
    scene.RemoveLoadLittleZoo(littleZooID);
    const std::vector<int>& models = BuildupRow(littleZooID).loadresource;
    // The index is chosen from lvmodel but applied to loadresource, so the latter needs an entry
    // for each stage.
    if (idx < 0 || static_cast<size_t>(idx) >= models.size())
        throw std::out_of_range(fmt::format("enclosure {} has no model {}", littleZooID, idx));
    engine::GameObject* model = LoadResource(models[static_cast<size_t>(idx)]);
    model->set_name(std::to_string(littleZooID));
    model->transform()->SetParent(parent != nullptr ? parent : scene.littleZooParentNode.get(), false);
    // Set after parenting, so the anchor has the last word on where the model stands.
    model->transform()->set_position(LittleZooPosManager::GetInstance()->GetPos(littleZooID));
    scene.AddLoadLittleZoo(littleZooID, model);

    if (idx == 1 && isNew && littleZooID != kFirstShownLittleZoo) {
        // The model is stored before the showcase page opens, so the page can find it there.
        GlobalDataManager::GetInstance()->playerData->playerZoo.BuildShowTransform = model;
        Presentation& screens = Presentation::Current();
        screens.RefreshAndHideEnclosurePage();
        MessageString::Send(Id::UIMessage_ActiveButHidePart, "UIMainPage");
        screens.ShowShowcasePage(littleZooID);
        // A model without an animation component is shown without one.
        if (auto* animation = model->GetComponentInChildren<engine::Animation>(true))
            animation->Play(Config::globalConfig::getInstace().BuildClickAnim);
    }
    return model;
}

void LittleZooModule::LoadAnimal(int littleZooID, int animalID, float,
                                 const std::vector<float>& wanderOffset) {
    const Config::animalupCell* row = Config::animalupConfig::getInstace().getCell(animalID);
    if (row == nullptr) throw std::out_of_range(fmt::format("animal table has no animal {}", animalID));
    EntityManager* entities = EntityManager::GetInstance();
    auto* animal = dynamic_cast<EntityAnimalWander*>(
        entities->GenEntitySceneObject(row->resourceload, EntityFuncType::Animal_Wander));
    if (animal == nullptr) throw std::logic_error("the animal pool gave no wandering animal");
    animal->animalID = animalID;
    PlayerAnimal& owned = GlobalDataManager::GetInstance()->playerData->playerZoo.playerAnimal;
    // This comes before getPlayerAnimalCell, so the animal's record is in place when its entity id
    // is written.
    owned.SetPlayerAnimalDataAlreadyOpen(animalID, animal->entityID);
    // An animal owned already keeps its level, but its entity is the one placed now: the stored
    // id belongs to an earlier run.
    owned.getPlayerAnimalCell(animalID).animalEntityID = animal->entityID;
    if (wanderOffset.size() < 3)
        throw std::invalid_argument(fmt::format("enclosure {} has no wander offset", littleZooID));

    const int spot = FindArrayRangIndex(littleZooID, animalID);
    LittleZooBuildinPos* pos = LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(littleZooID);
    // A negative spot becomes a huge size_t, so this one comparison rejects both ends of the
    // range; the animal then keeps the position it came with.
    if (pos != nullptr && static_cast<size_t>(spot) < pos->animalPosList.size())
        animal->set_position(pos->animalPosList[static_cast<size_t>(spot)]);
    // Path and animation objects the animal already has are kept and initialised again; only
    // missing ones are created.
    if (!animal->pathWander) animal->pathWander = std::make_unique<PathWander>();
    animal->pathWander->Init(animal, PathManager::GetInstance()->GetPath(row->walkingpath),
                             row->animalwanderspeed, 0.0f);
    if (!animal->anim) animal->anim = std::make_unique<SimpleAnimation>();
    animal->anim->Init(animal->mainSceneObject.get());
    // Activated and handed to the movable entities last, when position, path and animation are
    // ready for updates.
    animal->Active();
    entities->AddToEntityMovables(animal);
}

engine::GameObject* LittleZooModule::LoadExitGate(int, float offset) {
    engine::GameObject* exit = LoadResource(Config::globalConfig::getInstace().EndPartResID);
    std::string name = exit->name();
    // Removes the seven characters of the copy suffix, so the exit carries its template's plain
    // name.
    if (const size_t clone = name.find("(Clone)"); clone != std::string::npos) name.erase(clone, 7);
    exit->set_name(name);
    const engine::Vector3 forward = GlobalDataManager::GetInstance()->SceneForward();
    exit->transform()->set_position(exit->transform()->position() + forward * offset);
    // Once registered here, the exit is found by MoveExitGate and moved instead of being loaded
    // again.
    SceneData().endNode = exit->transform();
    return exit;
}
