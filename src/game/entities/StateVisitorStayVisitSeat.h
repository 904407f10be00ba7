#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "framework/IntCD.h"
#include "framework/Message.h"
#include "game/entities/StateVisitorBase.h"

class LittleZooDataReply;
class VisitorVisitCDFinshedReply;

// Sits on the visit seat for the enclosure's visit time, playing an action, while the seat's
// countdown widget fills; then pays and chooses again.
class StateVisitorStayVisitSeat : public StateVisitorBase {
  public:
    StateVisitorStayVisitSeat(int stateName, FSMMachine* fsmCtr) : StateVisitorBase(stateName, fsmCtr) {}

    void AddAllConvertCond() override;
    void Enter(int preStateName) override;
    void Tick(int deltaTimeMS) override;
    void Leave() override;

    void OnLittleZooDataReply(const LittleZooDataReply& reply);
    void OnVisitorVisitCDFinshedReply(const VisitorVisitCDFinshedReply& msg);

    bool isToVisitorStateChoseLittleZoo = false;
    bool isToStateVisitorLeaveNonLittleZoo = false;
    // Made on first use and reused by later visits.
    std::unique_ptr<IntCD> visitCD;
    engine::Ref<engine::GameObject> visitCDSceneObject;
    engine::Ref<engine::Image> image_VisitCD;
    bool isRevCDVal = false;
    engine::Ref<engine::GameObject> effGo;
    engine::Ref<engine::Transform> effTrans;
    engine::Vector3 effPos;
    int effID = -1;

  private:
    void FetchWidget();
    void PlayVisitAnimation(int visitMS);
    void Finish();
    engine::Vector3 SeatPos() const;
};
