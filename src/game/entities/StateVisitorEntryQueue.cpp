/*
 * Keeps a visitor moving up in a gate queue. Enter asks for a place, the reply turns the index
 * into a first walk, and step broadcasts are saved up on the visitor until Tick spends them one by
 * one. A step is spent once the first walk has arrived and no walk is running, so a broadcast does
 * not cut a walk short. An arrival with no places left to gain raises the flag for the next state.
 */
#include "game/entities/StateVisitorEntryQueue.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "framework/Const.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/AddVisitorToEntryQueueApply.h"
#include "framework/messages/AddVisitorToEntryQueueReply.h"
#include "framework/messages/BroadcastForwardOneStepInQueue.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"

void StateVisitorEntryQueue::AddAllConvertCond() {
    AddConvertCond(VisitorState::StayFirstPosInEntryQueue, &isToStayFirstPosInEntryQueue);
}

void StateVisitorEntryQueue::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    EntityVisitor* v = Visitor();
    isArrivedOrgPosOfQueue = false;
    v->indexInZooEntryQueue = Const::Invalid_Int;
    isToStayFirstPosInEntryQueue = false;
    stepOfToFirstPos = 0;
    isRecvIndexInQueue = false;
    subscriptions_.Listen(
        this,
        Subscriptions::On<&StateVisitorEntryQueue::OnAddVisitorToEntryQueueReply>(
            GameMessageDefine::AddVisitorToEntryQueueReply),
        Subscriptions::OnFor<&StateVisitorEntryQueue::OnArrived>(VelmoraBuildinMessage::Arrived, VisitorID()),
        Subscriptions::On<&StateVisitorEntryQueue::OnBroadcastForwardOneStepInEntryGateQueue>(
            GameMessageDefine::BroadcastForwardOneStepInEntryGateQueue));
    // Sent after the handlers and flags are set, so even a reply delivered during the call is
    // caught and not reset afterwards.
    AddVisitorToEntryQueueApply::Send(v->entityID, v->zooEntryID);
}

// Builds a straight two-point walk from the present position along the scene's forward direction,
// overwriting the visitor's pathList.
void StateVisitorEntryQueue::MoveForward(float distance) {
    EntityVisitor* v = Visitor();
    const engine::Vector3 here = v->position();
    const engine::Vector3 forward = GlobalDataManager::GetInstance()->SceneForward();
    v->pathList->clear();
    v->pathList->push_back(here);
    v->pathList->push_back(here + forward * distance);
    if (!v->followPath) v->followPath = std::make_unique<FollowPath>();
    // The queue has its own pace; the visitor's walking speed stays as it is.
    v->followPath->Init(v, v->pathList, here, 0, Config::globalConfig::getInstace().ZooVisitorQueueSpeed,
                        false);
    v->followPath->Run();
}

void StateVisitorEntryQueue::OnAddVisitorToEntryQueueReply(const AddVisitorToEntryQueueReply& reply) {
    EntityVisitor* v = Visitor();
    // This subscription is not filtered by visitor, so replies meant for others arrive here too.
    if (reply.entityID != v->entityID) return;
    v->indexInZooEntryQueue = reply.indexInQueue;
    stepOfToFirstPos = reply.indexInQueue;
    isRecvIndexInQueue = true;
    if (reply.indexInQueue < 0)
        throw std::runtime_error(fmt::format("{0} 初始排队位异常{1}", v->entityID, reply.indexInQueue));
    const Config::ticketCell* gate = Config::ticketConfig::getInstace().getCell(v->zooEntryID);
    const int maxPerQueue = gate != nullptr ? gate->maxnumofperqueue : 0;
    // Index 0 walks furthest. With 10 places per queue, index 3 walks the offset plus 7 and index
    // 0 the offset plus 10, so neighbours stand one unit apart, the same unit that Tick uses for a
    // step. Without a gate row the count is taken as 0.
    const float d = Config::globalConfig::getInstace().EntryQueueFirstPosOffset +
                    static_cast<float>(maxPerQueue - reply.indexInQueue);
    MoveForward(d);
}

void StateVisitorEntryQueue::OnBroadcastForwardOneStepInEntryGateQueue(
    const BroadcastForwardOneStepInQueue& step) {
    EntityVisitor* v = Visitor();
    if (!isRecvIndexInQueue || step.entryID != v->zooEntryID || step.entityID == v->entityID) return;
    // Only counted here; several broadcasts during one walk add up and are worked off later.
    ++v->numOfZooEntryQueueForwardOne;
}

void StateVisitorEntryQueue::Tick(int) {
    EntityVisitor* v = Visitor();
    const bool walking = v->followPath && v->followPath->isRunning;
    if (walking || !isArrivedOrgPosOfQueue || v->numOfZooEntryQueueForwardOne < 1) return;
    v->PlayActionAnim(Config::globalConfig::getInstace().VisitorWalk);
    MoveForward(1.0f);
    // A visitor given index 3 goes to 2, 1 and 0 over three steps, and the arrival after the third
    // one makes it first.
    --stepOfToFirstPos;
    --v->numOfZooEntryQueueForwardOne;
}

void StateVisitorEntryQueue::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    Visitor()->PlayActionAnim(Config::globalConfig::getInstace().VisitorIdle);
    isArrivedOrgPosOfQueue = true;
    // With index 0 this already holds when the first walk ends.
    if (stepOfToFirstPos == 0) isToStayFirstPosInEntryQueue = true;
}

void StateVisitorEntryQueue::Leave() {
    subscriptions_.Drop();
    Visitor()->PlayActionAnim(Config::globalConfig::getInstace().VisitorWalk);
    FSMState::Leave();
}
