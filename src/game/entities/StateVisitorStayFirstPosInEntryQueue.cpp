/*
 * Checks in the visitor at the head of a gate queue. Enter asks for the gate's data, the reply
 * starts a countdown, and Tick runs it down while filling the gate's image. At its end the coin
 * effect plays and the gate is told; the gate's answer starts the walk into the zoo, whose arrival
 * raises the exit flag. isRecvCDVal and isSendCDFinshed keep this order, because the handlers
 * listen from the start.
 */
#include "game/entities/StateVisitorStayFirstPosInEntryQueue.h"

#include <algorithm>

#include "config/globalConfig.h"
#include "engine/scene/Transform.h"
#include "framework/Const.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleParticle.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/EntryGateCheckInCDFinshedApply.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetEntryGateDataApply.h"
#include "framework/messages/GetEntryGateDataReply.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/LogicTableGroup.h"
#include "game/core/loop/ZooGuide.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"
#include "game/modules/EntryGate.h"
#include "game/modules/EntryGateModule.h"

namespace {

constexpr int kEntrySquareID = 1000;

// Read afresh on each call, so a guide that ends during a check-in is noticed by the next Tick.
bool IsGuide() {
    return GlobalDataManager::GetInstance()->playerData->playerZoo.isGuide;
}

}  // namespace

void StateVisitorStayFirstPosInEntryQueue::AddAllConvertCond() {
    AddConvertCond(VisitorState::ChoseLittleZoo, &isToVisitorStateChoseLittleZoo);
}

void StateVisitorStayFirstPosInEntryQueue::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    EntityVisitor* v = Visitor();
    v->PlayActionAnim(Config::globalConfig::getInstace().VisitorIdle);
    isToVisitorStateChoseLittleZoo = false;
    accumulativeUpdateUITime = 0;
    // The countdown object is kept between check-ins, so one still running from before is stopped
    // here.
    if (checkInCD) checkInCD->Stop();
    isRecvCDVal = false;
    isSendCDFinshed = false;
    // A widget fetched at an earlier check-in belongs to that gate and that visit.
    visitCDSceneObject.reset();
    image_VisitCD.reset();
    subscriptions_.Listen(
        this,
        Subscriptions::On<&StateVisitorStayFirstPosInEntryQueue::OnGetEntryGateDataReply>(
            GameMessageDefine::GetEntryGateDataReply),
        Subscriptions::On<&StateVisitorStayFirstPosInEntryQueue::OnEntryGateCheckInCDFinshedReply>(
            GameMessageDefine::EntryGateCheckInCDFinshedReply),
        Subscriptions::OnFor<&StateVisitorStayFirstPosInEntryQueue::OnArrived>(VelmoraBuildinMessage::Arrived,
                                                                               VisitorID()));
    ZooGuide::OnVisitorAtQueueHead();
    // Comes last because the reply sets isRecvCDVal and starts the countdown; resetting after it
    // would lose both.
    GetEntryGateDataApply::Send(v->entityID, v->zooEntryID);
}

void StateVisitorStayFirstPosInEntryQueue::OnGetEntryGateDataReply(const GetEntryGateDataReply& reply) {
    if (reply.entityID != Visitor()->entityID) return;
    // A missing gate means no wait.
    int wait = reply.entryGate != nullptr ? reply.entryGate->checkInCDVal : 0;
    const float boost = GlobalDataManager::GetInstance()->playerData->playerZoo.buffEntryGateCDVal;
    // The boost can shorten the wait but not lengthen it: with 3000 from the gate, a boost that
    // converts to 2000 gives 2000, and one that converts to 5000 leaves 3000. Invalid_Float means
    // there is no boost.
    if (boost != Const::Invalid_Float) wait = std::min(wait, Math_F::FloatToInt1000(boost));
    if (checkInCD)
        checkInCD->ResetOrg(wait);
    else
        checkInCD = std::make_unique<IntCD>(wait);
    // During the guide the fetch is left to Tick.
    if (!IsGuide()) FetchWidget();
    checkInCD->Run();
    isRecvCDVal = true;
}

// The widget, its child or the image may be absent. The pointers then stay empty, users test them,
// and the countdown runs without a display.
void StateVisitorStayFirstPosInEntryQueue::FetchWidget() {
    visitCDSceneObject = EntryGateModule::GetVisitCDObject(Visitor()->zooEntryID);
    image_VisitCD.reset();
    if (!visitCDSceneObject) return;
    if (engine::Transform* skill = visitCDSceneObject->transform()->Find("Text_UI/Image_Skill"))
        image_VisitCD = skill->gameObject()->GetComponent<engine::Image>();
    if (image_VisitCD) image_VisitCD->set_fillAmount(0.0f);
}

void StateVisitorStayFirstPosInEntryQueue::Tick(int deltaTimeMS) {
    if (!isRecvCDVal) return;
    // Tried again on each tick until the widget is there.
    if (IsGuide() && !visitCDSceneObject) FetchWidget();
    checkInCD->Tick(deltaTimeMS);
    accumulativeUpdateUITime += deltaTimeMS;
    if (!checkInCD->IsFinish()) {
        // Redrawn at most every maxUpdateUIDuration.
        if (accumulativeUpdateUITime >= maxUpdateUIDuration) {
            // The fill grows from 0 to 1 as the time runs out: with org 3000 and cd 750 left it is
            // 1 - 0.25 = 0.75. The test on org prevents a division by zero.
            if (image_VisitCD && checkInCD->org > 0)
                image_VisitCD->set_fillAmount(1.0f - static_cast<float>(checkInCD->cd) /
                                                         static_cast<float>(checkInCD->org));
            accumulativeUpdateUITime = 0;
        }
        return;
    }
    // A finished countdown is stopped below, so later ticks end here and the effect and the
    // message to the gate happen once per check-in.
    if (!checkInCD->isRunning) return;
    if (image_VisitCD) image_VisitCD->set_fillAmount(0.0f);
    if (visitCDSceneObject) visitCDSceneObject->transform()->set_position(Const::Invisible_Postion);
    ShowTicketCoinEffect();
    checkInCD->Stop();
    Finish();
}

void StateVisitorStayFirstPosInEntryQueue::ShowTicketCoinEffect() {
    const int gate = Visitor()->zooEntryID;
    if (image_VisitCD) image_VisitCD->set_fillAmount(0.0f);
    EntryGateModule::GetFlutterTextObject(gate);
    auto& scene = GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData;
    // The gate id doubles as the list index; one outside the list gets no coin effect.
    if (gate < 0 || static_cast<size_t>(gate) >= scene.entryCoinSpList.size()) return;
    SimpleParticle* coin = scene.entryCoinSpList[static_cast<size_t>(gate)];
    if (coin == nullptr) return;
    // The effect is loaded at a gate's first check-in and kept in the scene data, so later ones
    // only play it again.
    if (!coin->isInit()) {
        const auto& global = Config::globalConfig::getInstace();
        engine::GameObject* effect = ResourceManager::GetInstance()->LoadSceneObject(global.CoinEffectRes);
        // x and z come from the gate and the height from the configuration. Without an entry for
        // the gate the effect stays where it was loaded.
        if (static_cast<size_t>(gate) < scene.entryGatesVector.size()) {
            const engine::Vector3 at = scene.entryGatesVector[static_cast<size_t>(gate)];
            effect->transform()->set_position({at.x, global.TicketEffectOffsetY, at.z});
        }
        coin->Init(effect);
    }
    coin->Play();
}

void StateVisitorStayFirstPosInEntryQueue::Finish() {
    EntityVisitor* v = Visitor();
    EntryGateCheckInCDFinshedApply::Send(v->entityID, v->zooEntryID);
    // From here on an arrival is accepted as the end of the walk that the gate's reply starts.
    isSendCDFinshed = true;
    ZooGuide::OnCheckInFinished();
}

void StateVisitorStayFirstPosInEntryQueue::OnEntryGateCheckInCDFinshedReply(
    const EntryGateCheckInCDFinshedReply& msg) {
    if (msg.entityID != Visitor()->entityID) return;
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    v->PlayActionAnim(global.VisitorWalk);
    const engine::Vector3 here = v->position();
    // The scene origin stands in if the first zoo path has no start.
    engine::Vector3 first{0.0f, 0.0f, 0.0f};
    if (!PathManager::GetInstance()->GetPathFirstPos(global.FirstPathOfZoo, first))
        first = {0.0f, 0.0f, 0.0f};
    v->pathList->clear();
    v->pathList->push_back(here);
    // The middle point makes the visitor walk straight ahead by ZooFirstPosOffset before it turns
    // towards the start of the zoo path.
    v->pathList->push_back(here +
                           GlobalDataManager::GetInstance()->SceneForward() * global.ZooFirstPosOffset);
    v->pathList->push_back(first);
    EntityVisitor::GodownPath(v, v->pathList, false);
}

void StateVisitorStayFirstPosInEntryQueue::OnArrived(const MessageArrived& msg) {
    // An arrival before the countdown has started and finished does not belong to the walk into
    // the zoo.
    if (!IsOwnArrival(msg) || !isRecvCDVal || !isSendCDFinshed) return;
    EntityVisitor* v = Visitor();
    isToVisitorStateChoseLittleZoo = true;
    // Until it reaches an enclosure the visitor counts as being in the entry square, which the
    // leaving state uses to send it straight out.
    v->stayBuildingID = kEntrySquareID;
    const auto& groups = GlobalDataManager::GetInstance()->logicTableGroup->sortedGroupID;
    // The search for an enclosure begins with the first group in sorted order, or with an invalid
    // id when there are no groups.
    v->stayGroupID = groups.empty() ? Const::Invalid_Int : groups.front();
}

void StateVisitorStayFirstPosInEntryQueue::Leave() {
    subscriptions_.Drop();
    Visitor()->PlayActionAnim(Config::globalConfig::getInstace().VisitorWalk);
    FSMState::Leave();
}
