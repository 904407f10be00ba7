#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/IntCD.h"
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class GetEntryGateDataReply;
class EntryGateCheckInCDFinshedReply;

// Checks in at the head of the queue while the gate's countdown widget fills, then walks into
// the zoo.
class StateVisitorStayFirstPosInEntryQueue : public StateVisitorBase {
  public:
    StateVisitorStayFirstPosInEntryQueue(int stateName, FSMMachine* fsmCtr)
        : StateVisitorBase(stateName, fsmCtr) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;

    void OnGetEntryGateDataReply(const GetEntryGateDataReply& reply);
    void OnEntryGateCheckInCDFinshedReply(const EntryGateCheckInCDFinshedReply& msg);
    void OnArrived(const MessageArrived& msg);

    // Made on first use and reused by later check-ins.
    std::unique_ptr<IntCD> checkInCD;
    engine::Ref<engine::GameObject> visitCDSceneObject;
    engine::Ref<engine::Image> image_VisitCD;
    bool isToVisitorStateChoseLittleZoo = false;
    bool isRecvCDVal = false;
    bool isSendCDFinshed = false;
    int maxUpdateUIDuration = 100;
    int accumulativeUpdateUITime = 0;

  private:
    void FetchWidget();
    void ShowTicketCoinEffect();
    void Finish();
};
