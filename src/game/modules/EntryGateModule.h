#pragma once
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/modules/EntryGate.h"
#include "game/modules/GameModule.h"

class AddVisitorToEntryQueuePlaceHolderApply;
class AddVisitorToEntryQueueApply;
class GetEntryGateDataApply;
class EntryGateCheckInCDFinshedApply;
class SetDetailValueOfPlayerData;
class SetValueOfPlayerData;
class Message;
class PlayerData;

// Keeps one runtime gate per open ticket gate and answers the visitors' queue requests: reserving a
// place, taking it, the gate's data and the end of the check-in. Redraws the free-place sign of a
// gate and follows the gate levels and the number of open gates. No per-frame work.
class EntryGateModule : public GameModule, public EntryGateModule_Formula {
  public:
    // In the order the gates were opened; the objects stay put, visitors hold on to them.
    std::vector<std::unique_ptr<EntryGate>> entryGates;
    // Scratch: the gates with room, rebuilt for each reservation.
    std::vector<EntryGate*> idleGates;
    // Reservations go to a random gate with room, else to the first.
    bool isRandomEntry = true;
    // Only the gate with id 1 takes reservations.
    bool isOnlyOneEntry = false;
    PlayerData* playerData = nullptr;
    // Open gates last seen.
    int entryNum = 0;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int) override {}

    void InitEntryData();
    // The gate of that id, or null.
    EntryGate* GetEntryGate(int entryID) const;

    void OnAddVisitorToEntryQueuePlaceHolderApply(const AddVisitorToEntryQueuePlaceHolderApply& msg);
    void OnAddVisitorToEntryQueueApply(const AddVisitorToEntryQueueApply& apply);
    void OnGetEntryGateDataApply(const GetEntryGateDataApply& apply);
    void OnEntryGateCheckInCDFinshedApply(const EntryGateCheckInCDFinshedApply& apply);
    void OnBroadcastEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& broadcast);
    void OnBroadcastEntryGateNumOfPlayerData(const SetValueOfPlayerData& broadcast);

    // Shows the gate's free places on its digit sign.
    void AlterValue(int gateID);
    // An opened gate loses its barrier and shows its ticket booth.
    void HideExitGateForbidObject(int gateID);

    // The gate's check-in countdown, placed at the gate with its progress emptied.
    static engine::GameObject* GetVisitCDObject(int gateID);
    // The gate's floating income text showing the entry price, its animation started.
    static engine::GameObject* GetFlutterTextObject(int gateID);

    // Stocks the pools of the queue's messages for as many as can be on the bus at once.
    void StockQueueMessages() const;

  private:
    void AddEntryGate(int entryID, int level);
};
