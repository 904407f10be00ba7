/*
 * Owns the open ticket gates and answers the visitors' requests about them. A visitor first
 * reserves a place and learns its path, then joins the queue on arrival, asks for the gate's data
 * at the head and finally reports its check-in, which frees the place and tells the others to move
 * up. Changes to the player's gates arrive as broadcasts that raise a gate's level or open new
 * ones. The sign at the gate is redrawn after a reservation request and after a check-in.
 */
#include "game/modules/EntryGateModule.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/ticketConfig.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "framework/DravoBigInt.h"
#include "framework/MessageManager.h"
#include "framework/messages/AddVisitorToEntryQueueApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"
#include "framework/messages/AddVisitorToEntryQueueReply.h"
#include "framework/messages/BroadcastForwardOneStepInQueue.h"
#include "framework/messages/EntryGateCheckInCDFinshedApply.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetEntryGateDataApply.h"
#include "framework/messages/GetEntryGateDataReply.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/LittleSceneUI.h"

namespace {

using Id = GameMessageDefine;

// A gate missing from the table stops the caller with an exception, so the reference returned is
// to a real row.
const Config::ticketCell& TicketRow(int gateID) {
    const Config::ticketCell* row = Config::ticketConfig::getInstace().getCell(gateID);
    if (row == nullptr) throw std::out_of_range(fmt::format("ticket table has no gate {}", gateID));
    return *row;
}

// The marker of gate `gateID` in the zoo scene, or null while the scene has none.
engine::Transform* GateMarker(int gateID) {
    // The gate id is the index into the scene's markers. The range test lets callers pass any id,
    // including the -1 that stands for no gate.
    const auto& markers =
        GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData.EntrySubscriptGB;
    if (gateID < 0 || static_cast<size_t>(gateID) >= markers.size()) return nullptr;
    return markers[static_cast<size_t>(gateID)].get();
}

}  // namespace

// playerData is set first because InitEntryData reads the gate list through it, and the gates
// exist before any request can be heard.
void EntryGateModule::Init() {
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    InitEntryData();
    subscriptions_.Listen(
        this,
        Subscriptions::On<&EntryGateModule::OnAddVisitorToEntryQueuePlaceHolderApply>(
            Id::AddVisitorToEntryQueuePlaceHolderApply),
        Subscriptions::On<&EntryGateModule::OnAddVisitorToEntryQueueApply>(Id::AddVisitorToEntryQueueApply),
        Subscriptions::On<&EntryGateModule::OnGetEntryGateDataApply>(Id::GetEntryGateDataApply),
        Subscriptions::On<&EntryGateModule::OnEntryGateCheckInCDFinshedApply>(
            Id::EntryGateCheckInCDFinshedApply),
        Subscriptions::On<&EntryGateModule::OnBroadcastEntryGatePureLevelOfPlayerData>(
            Id::BroadcastEntryGatePureLevelOfPlayerData),
        Subscriptions::On<&EntryGateModule::OnBroadcastEntryGateNumOfPlayerData>(
            Id::BroadcastEntryGateNumOfPlayerData));
}

void EntryGateModule::Release() {
    subscriptions_.Drop();
    isRandomEntry = true;
    isOnlyOneEntry = false;
    for (auto& gate : entryGates)
        gate->Release();
    entryGates.clear();
    // idleGates holds plain pointers into entryGates, so it must not outlive the gates cleared
    // above.
    idleGates.clear();
}

// Opens the gates at their saved levels. The pools are stocked last, since their size is the sum
// of the places of all open gates.
void EntryGateModule::InitEntryData() {
    entryNum = static_cast<int>(playerData->playerZoo.entryGateList.size());
    for (const EntryGateData& data : playerData->playerZoo.entryGateList)
        AddEntryGate(data.entryID, data.level);
    StockQueueMessages();
}

void EntryGateModule::StockQueueMessages() const {
    // Each of these is sent once per visitor joining a queue, reaching its head or checking in, and
    // is back in its pool by the end of the next bus drain. Only a visitor holding a queue place
    // sends them, so no more than the open gates' places are out at once (a reply is made while
    // its request is still out, but each pool is its own).
    std::size_t places = 0;
    // A negative limit counts as 0, matching the number of slots EntryGate makes. Two gates of 8
    // and 6 places stock 14 messages in each pool.
    for (const auto& gate : entryGates)
        places += static_cast<std::size_t>(std::max(gate->maxNumOfQueue, 0));
    AddVisitorToEntryQueueApply::Stock(places);
    AddVisitorToEntryQueueReply::Stock(places);
    GetEntryGateDataApply::Stock(places);
    GetEntryGateDataReply::Stock(places);
    EntryGateCheckInCDFinshedApply::Stock(places);
    EntryGateCheckInCDFinshedReply::Stock(places);
    BroadcastForwardOneStepInQueue::Stock(places);
}

// The row is looked up first, so an unknown gate throws before anything is added.
void EntryGateModule::AddEntryGate(int entryID, int level) {
    const Config::ticketCell& row = TicketRow(entryID);
    entryGates.push_back(std::make_unique<EntryGate>(entryID, level, GetCheckinCDValMs(entryID, level),
                                                     row.touristwalkinto, row.maxnumofperqueue));
}

// Returns null for a gate that is not open; callers must handle that. The module keeps ownership,
// and the pointer holds until Release.
EntryGate* EntryGateModule::GetEntryGate(int entryID) const {
    for (const auto& gate : entryGates)
        if (gate->entryID == entryID) return gate.get();
    return nullptr;
}

// Reserves a place at one gate that has room and tells the visitor which path to walk. The request
// is answered whether or not there was room, so a refused visitor hears of it too.
void EntryGateModule::OnAddVisitorToEntryQueuePlaceHolderApply(
    const AddVisitorToEntryQueuePlaceHolderApply& msg) {
    const int entityID = msg.entityID;
    // The list is built anew for each request, as a gate with room last time may be full now.
    idleGates.clear();
    int gateID = -1;
    auto look = [&](EntryGate* gate) {
        if (!gate->IsQueueFull()) idleGates.push_back(gate);
        // Remembers the last gate looked at even when it is full. If no gate has room, the reply
        // carries false, an empty path and this id, or -1 when no gate is open.
        gateID = gate->entryID;
    };
    if (isOnlyOneEntry) {
        // With a single entry only gate 1 is considered, even if others are open.
        EntryGate* only = GetEntryGate(1);
        if (only == nullptr) throw std::out_of_range("the only entry gate 1 is not open");
        look(only);
    } else {
        for (auto& gate : entryGates)
            look(gate.get());
    }

    bool result = false;
    std::string_view pathName;
    if (!idleGates.empty()) {
        const int count = static_cast<int>(idleGates.size());
        // Without the random choice the first gate with room in opening order gets the visitor, so
        // later gates fill only once earlier ones are full.
        EntryGate* picked =
            idleGates[static_cast<size_t>(isRandomEntry ? engine::Random::Range(0, count) : 0)];
        // The place is reserved now, while the visitor still has to walk, so visitors on their way
        // cannot outnumber the places.
        picked->AddVisitorPlaceHolder(entityID);
        result = true;
        // This is a view of the gate's own string, not a copy. Gates are held by pointer, so it
        // stays valid when entryGates grows, but not after the gate is destroyed.
        pathName = picked->pathName;
        gateID = picked->entryID;
    }
    AddVisitorToEntryQueuePlaceHolderReply::Send(result, entityID, pathName, gateID);
    AlterValue(gateID);
}

void EntryGateModule::OnAddVisitorToEntryQueueApply(const AddVisitorToEntryQueueApply& apply) {
    EntryGate* gate = GetEntryGate(apply.entryID);
    // An apply for a gate that is not open gets no reply.
    if (gate == nullptr) return;
    // The reply carries the visitor's position in the queue, or -1 when no reservation was left to
    // take.
    AddVisitorToEntryQueueReply::Send(apply.entityID, gate->AddVisitorToQueue(apply.entityID));
}

// Unlike the other applies this one is answered even for a gate that is not open, with a null gate
// in the reply.
void EntryGateModule::OnGetEntryGateDataApply(const GetEntryGateDataApply& apply) {
    GetEntryGateDataReply::Send(apply.entityID, GetEntryGate(apply.entryID));
}

// Frees the place before anyone is told, so whoever reacts to the messages finds the queue already
// shortened. The visitor gets its own reply first, then the broadcast names it and its gate for
// those still queueing.
void EntryGateModule::OnEntryGateCheckInCDFinshedApply(const EntryGateCheckInCDFinshedApply& apply) {
    EntryGate* gate = GetEntryGate(apply.entryID);
    if (gate == nullptr) return;
    gate->RemoveVisitorFromQueue(apply.entityID);
    EntryGateCheckInCDFinshedReply::Send(apply.entityID);
    BroadcastForwardOneStepInQueue::Send(Id::BroadcastForwardOneStepInEntryGateQueue, apply.entityID,
                                         apply.entryID);
    AlterValue(apply.entryID);
}

// detailVal is the gate's id and deltaVal the number of levels gained, so level 3 with a delta of
// 1 becomes 4. The check-in time is stored in the gate and has to be computed again, or visitors
// would keep getting the old one.
void EntryGateModule::OnBroadcastEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& broadcast) {
    EntryGate* gate = GetEntryGate(broadcast.detailVal);
    if (gate == nullptr) throw std::runtime_error(fmt::format("入口升级异常{0}", broadcast.detailVal));
    gate->level += broadcast.deltaVal;
    gate->checkInCDVal = GetCheckinCDValMs(gate->entryID, gate->level);
}

// Opens the gates the record lists that are not open yet, each at level 1. Gates already open keep
// their queues and levels, so a repeated broadcast adds nothing twice.
void EntryGateModule::OnBroadcastEntryGateNumOfPlayerData(const SetValueOfPlayerData& broadcast) {
    entryNum = playerData->playerZoo.numEntryGate;
    for (const EntryGateData& data : playerData->playerZoo.entryGateList)
        if (GetEntryGate(data.entryID) == nullptr) AddEntryGate(data.entryID, 1);
    // New gates bring new places, so the pools are stocked again for the larger total.
    StockQueueMessages();
    HideExitGateForbidObject(broadcast.channelID);
}

// Shows the child of the gate's sign that matches the places not taken by standing visitors;
// reservations do not count. With 8 places and 3 standing child 5 is shown. A gate that is not
// open, or a scene without its marker or sign, is passed over.
void EntryGateModule::AlterValue(int gateID) {
    EntryGate* gate = GetEntryGate(gateID);
    engine::Transform* marker = GateMarker(gateID);
    if (gate == nullptr || marker == nullptr) return;
    engine::Transform* sign = marker->Find("damen_shoufei/gewei");
    if (sign == nullptr) return;
    const auto& sorted = GlobalDataManager::GetInstance()->logicTableEntryGate->sortGateIDs;
    const int places = TicketRow(sorted.at(static_cast<size_t>(gateID))).maxnumofperqueue;
    const int standing = gate->numOfQueue;
    // All children are switched off first, so the one shown before does not stay lit beside the
    // new one.
    for (int i = 0; i < sign->childCount(); ++i)
        sign->GetChild(i)->gameObject()->SetActive(false);
    // With nobody standing child 8 is shown whatever the gate's limit is. An index outside the
    // sign's children leaves the sign blank.
    const int shown = standing >= 1 ? places - standing : 8;
    if (shown >= 0 && shown < sign->childCount()) sign->GetChild(shown)->gameObject()->SetActive(true);
}

// Swaps the barrier of a newly opened gate for its ticket booth. If the marker has no barrier the
// booth is left as it is.
void EntryGateModule::HideExitGateForbidObject(int gateID) {
    engine::Transform* marker = GateMarker(gateID);
    if (marker == nullptr) return;
    engine::Transform* barrier = marker->Find("jinzhitongxing");
    if (barrier == nullptr) return;
    barrier->gameObject()->SetActive(false);
    if (engine::Transform* booth = marker->Find("damen_shoufei")) booth->gameObject()->SetActive(true);
}

// Places the gate's countdown widget and resets it before handing it out, so a new check-in does
// not start from the fill of the last one. The position is looked up with at, so a gate id without
// an entry in the scene data throws.
engine::GameObject* EntryGateModule::GetVisitCDObject(int gateID) {
    engine::GameObject* countdown =
        LittleSceneUI::Get()->GetEntryUISceneObject(gateID, LittleSceneUI::KindCountdown);
    const auto& gates =
        GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData.entryGatesVector;
    countdown->transform()->set_position(gates.at(static_cast<size_t>(gateID)));
    LittleSceneUI::ResetCountdown(countdown);
    return countdown;
}

// Shows the ticket price as floating text at the gate and returns the object used.
engine::GameObject* EntryGateModule::GetFlutterTextObject(int gateID) {
    engine::GameObject* flutter =
        LittleSceneUI::Get()->GetEntryUISceneObject(gateID, LittleSceneUI::KindFlutterText);
    // The price is passed as a function, next to the ticket level and income ratio it belongs to,
    // so PriceDisplay can call it when it needs the value.
    const std::string& price = LittleSceneUI::PriceDisplay(
        LittleSceneUI::Get()->entryPriceText,
        GlobalDataManager::GetInstance()->playerData->playerZoo.entryTicketsLevel,
        PlayerDataModule_Formula::PlayerRatioCoinInComeAll(), [] { return GetEntryPrice(-1); });
    LittleSceneUI::ShowFlutterText(flutter, price);
    return flutter;
}
