#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class MessageArrived;
class VisitorWhereLeaveFromReply;

// Every queue was full: the visitor walks back the way it came, with an angry bubble over its
// head, and disappears.
class StateVisitorLeaveZooEntryQueueFull : public StateVisitorBase {
  public:
    // The resource id of the angry bubble.
    static constexpr int AngryBubbleResID = 9301;

    using StateVisitorBase::StateVisitorBase;

    void AddAllConvertCond() override {}
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;

    void OnVisitorWhereLeaveFromReply(const VisitorWhereLeaveFromReply& reply);
    void OnArrived(const MessageArrived& msg);

    engine::Ref<engine::GameObject> expGo;
    engine::Ref<engine::Transform> expTrans;
    engine::Vector3 expPos;
    // The bubble's pulse; killed on leave so it cannot write into a bubble handed to someone else.
    engine::Tween expTween;

  private:
    void ShowBubble();
};
