/*
 * Runs one visit on a seat as an exchange of requests and replies. Enter clears what the last
 * visit left and asks for the enclosure's data; the reply sets the countdown, fetches the widget
 * and picks the animation. Tick then fills the widget until the countdown ends and reports that
 * through Finish, and the reply to the report raises the flag that sends the visitor on to choose
 * again. Until the first reply arrives isRevCDVal holds Tick back.
 */
#include "game/entities/StateVisitorStayVisitSeat.h"

#include <algorithm>

#include "config/globalConfig.h"
#include "framework/Const.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/LittleZooData.h"
#include "framework/messages/LittleZooDataReply.h"
#include "framework/messages/VisitorVisitCDFinshed.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/ZooGuide.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/VisitorState.h"
#include "game/modules/LittleZoo.h"
#include "game/modules/LittleZooModule.h"

namespace {

bool IsGuide() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide;
}

}  // namespace

void StateVisitorStayVisitSeat::AddAllConvertCond() {
    AddConvertCond(VisitorState::ChoseLittleZoo, &isToVisitorStateChoseLittleZoo);
    AddConvertCond(VisitorState::LeaveNonLittleZoo, &isToStateVisitorLeaveNonLittleZoo);
}

void StateVisitorStayVisitSeat::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToVisitorStateChoseLittleZoo = false;
    isToStateVisitorLeaveNonLittleZoo = false;
    effGo.reset();
    effTrans.reset();
    effID = Const::Invalid_Int;
    isRevCDVal = false;
    // The countdown object outlives the visit, so it is stopped here and gets its new length in
    // OnLittleZooDataReply.
    if (visitCD) visitCD->Stop();
    // A widget fetched at an earlier visit belongs to that seat.
    visitCDSceneObject.reset();
    image_VisitCD.reset();
    EntityVisitor* v = Visitor();
    v->LookAt(LittleZooPosManager::GetInstance()->GetPos(v->stayBuildingID));
    // Listening starts before the request is sent at the end of Enter, so the reply finds its
    // handler however soon it is delivered.
    subscriptions_.Listen(this,
                          Subscriptions::On<&StateVisitorStayVisitSeat::OnLittleZooDataReply>(
                              GameMessageDefine::LittleZooDataReply),
                          Subscriptions::On<&StateVisitorStayVisitSeat::OnVisitorVisitCDFinshedReply>(
                              GameMessageDefine::VisitorVisitCDFinshedReply));
    ZooGuide::OnVisitorSeated();
    LittleZooData::Send(v->entityID, v->stayBuildingID);
}

// Falls back on the visitor's own position when it has no path follower.
engine::Vector3 StateVisitorStayVisitSeat::SeatPos() const {
    // The seat is where the visitor's last walk went.
    EntityVisitor* v = Visitor();
    return v->followPath ? v->followPath->nextPos : v->position();
}

// Turns the enclosure's data into a running countdown. A boost can only shorten the visit: with a
// visitCDValue of 8000 and a boost that converts to 2500 the countdown runs 2500, while one that
// converts to 9000 leaves 8000. A reply without an enclosure counts as a visit of 0.
void StateVisitorStayVisitSeat::OnLittleZooDataReply(const LittleZooDataReply& reply) {
    if (reply.entityID != Visitor()->entityID) return;
    int visit = reply.littleZoo != nullptr ? reply.littleZoo->visitCDValue : 0;
    const float boost = GlobalDataManager::GetInstance()->playerData->playerZoo.buffVisitCDVal;
    if (boost != Const::Invalid_Float) visit = std::min(visit, Math_F::FloatToInt1000(boost));
    if (visitCD)
        visitCD->ResetOrg(visit);
    else
        visitCD = std::make_unique<IntCD>(visit);
    // During the guide the widget is left to Tick, which asks again on each tick until it gets
    // one.
    if (!IsGuide()) FetchWidget();
    visitCD->Run();
    isRevCDVal = true;
    PlayVisitAnimation(visit);
}

void StateVisitorStayVisitSeat::PlayVisitAnimation(int visitMS) {
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    // A visit too short for an action animation shows the idle one and no effect.
    if (visitMS < Math_F::FloatToInt1000(global.VisitorMinAnimLen)) {
        v->PlayActionAnim(global.VisitorIdle);
        return;
    }
    const Config::npcactionCell* row = v->PlayActionAnim();
    if (row == nullptr || row->effectresid < 1) return;
    // effID is kept because Finish needs it to find the pool the effect goes back to.
    effID = row->effectresid;
    effGo = PoolManager::GetInstance()->GetSceneObjectPool(effID)->New();
    if (!effGo) return;
    effTrans = effGo->transform();
    effTrans->SetParent(GlobalDataManager::GetInstance()->zooGameSceneData->littleZooParentNode.get(), false);
    const engine::Vector3 here = v->position();
    // The effect stands at the visitor's x and z, but its height comes from the action's row. It
    // is placed after the parenting, so the parent does not shift it.
    effPos = {here.x, row->effectY, here.z};
    effTrans->set_position(effPos);
    effTrans->set_rotation(v->rotation());
}

void StateVisitorStayVisitSeat::FetchWidget() {
    EntityVisitor* v = Visitor();
    visitCDSceneObject =
        LittleZooModule::GetVisitCDObject(v->stayBuildingID, SeatPos(), v->indexInVisitQueue);
    // Cleared first, so a failed fetch or a widget without the image leaves no image of another
    // widget to be filled.
    image_VisitCD.reset();
    if (!visitCDSceneObject) return;
    if (engine::Transform* skill = visitCDSceneObject->transform()->Find("Text_UI/Image_Skill"))
        image_VisitCD = skill->gameObject()->GetComponent<engine::Image>();
}

void StateVisitorStayVisitSeat::Tick(int deltaTimeMS) {
    if (!isRevCDVal) return;
    visitCD->Tick(deltaTimeMS);
    if (IsGuide() && !visitCDSceneObject) FetchWidget();
    if (!visitCD->IsFinish()) {
        // The fill grows from 0 to 1: with org 4000 and cd 1000 left it is 0.75. The test on org
        // keeps a visit of 0 from dividing by zero.
        if (image_VisitCD && visitCD->org > 0)
            image_VisitCD->set_fillAmount(1.0f -
                                          static_cast<float>(visitCD->cd) / static_cast<float>(visitCD->org));
        return;
    }
    // The end is reported once. The countdown is stopped below in the same tick, and later ticks
    // return here while the state waits for the reply.
    if (!visitCD->isRunning) return;
    if (visitCDSceneObject) visitCDSceneObject->transform()->set_position(Const::Invisible_Postion);
    EntityVisitor* v = Visitor();
    LittleZooModule::GetFlutterTextObject(v->stayBuildingID, SeatPos(), v->indexInVisitQueue);
    visitCD->Stop();
    Finish();
}

// Reports the end of the visit, then hides the effect and gives it back to its pool. If no pool
// owns effID, the hidden effect stays referenced until the next Enter.
void StateVisitorStayVisitSeat::Finish() {
    EntityVisitor* v = Visitor();
    VisitorVisitCDFinshed::Send(v->entityID, v->indexInVisitQueue, v->stayBuildingID);
    if (effID == Const::Invalid_Int || !effGo) return;
    effTrans->set_position(Const::Invisible_Postion);
    if (SceneObjectPool* pool = PoolManager::GetInstance()->IsBelongSceneObjectPool(effID)) {
        pool->Delete(effGo);
        effGo.reset();
        effTrans.reset();
    }
}

// The finished-visit reply, not the end of the countdown, releases the visitor, so the report is
// handled before the machine may change state.
void StateVisitorStayVisitSeat::OnVisitorVisitCDFinshedReply(const VisitorVisitCDFinshedReply& msg) {
    if (msg.entityID != Visitor()->entityID) return;
    Visitor()->PlayActionAnim(Config::globalConfig::getInstace().VisitorWalk);
    if (effGo) effTrans->set_position(Const::Invisible_Postion);
    isToVisitorStateChoseLittleZoo = true;
}

// Without the drop, replies would still reach this state after the visitor has moved on.
void StateVisitorStayVisitSeat::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
