/*
 * Sends a refused visitor away with a pulsing bubble above it. Enter starts the walk at once for
 * car and ship visitors, but one from ground parking stands still until the reply tells where it
 * leaves from. The reply may change its type or space, and OnArrived uses what is then stored to
 * choose the car message. The bubble is borrowed from a pool, so Leave has to stop its tween and
 * give it back.
 */
#include "game/entities/StateVisitorLeaveZooEntryQueueFull.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/Const.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/VisitorWhereLeaveFromApply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/messages/MessageArrived.h"

using GP = GroundParingSpacePathManager;

void StateVisitorLeaveZooEntryQueueFull::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    v->moveSpeed = global.ZooVisitorBackSpeed;
    subscriptions_.Listen(
        this,
        Subscriptions::OnFor<&StateVisitorLeaveZooEntryQueueFull::OnArrived>(VelmoraBuildinMessage::Arrived,
                                                                             VisitorID()),
        Subscriptions::On<&StateVisitorLeaveZooEntryQueueFull::OnVisitorWhereLeaveFromReply>(
            GameMessageDefine::VisitorWhereLeaveFromReply));

    switch (static_cast<EntityFuncType>(v->entityFuncType)) {
        case EntityFuncType::Visitor_From_Car:
            MessageInt::Send(GameMessageDefine::DirectMinusOneUnderParkingNum, v->entityID);
            // The visitor stands at the end of the observe path, so it takes the same path
            // backwards.
            EntityVisitor::GodownReversePath(v, global.EntryQueueObservePath, false);
            break;
        case EntityFuncType::Visitor_From_GroundParking:
            // It walks once the car park says where its car is.
            VisitorWhereLeaveFromApply::Send(v->entityID);
            break;
        case EntityFuncType::Visitor_From_Ship:
            EntityVisitor::GodownPath(v, global.AdvertVisitorOut, false);
            break;
        default:
            throw std::runtime_error(fmt::format("没有这种游客类型{0}", FuncTypeText()));
    }
    ShowBubble();
}

// If the pool gives no object, expGo stays empty; Tick and Leave test for that and the visitor
// walks without a bubble.
void StateVisitorLeaveZooEntryQueueFull::ShowBubble() {
    const auto& global = Config::globalConfig::getInstace();
    expGo = PoolManager::GetInstance()->GetSceneObjectPool(AngryBubbleResID)->New();
    if (!expGo) return;
    expTrans = expGo->transform();
    expTrans->set_position(Visitor()->position());
    const float org = global.ExpressionScaleOrg;
    expTrans->set_localScale({org, org, org});
    // The cast drops a fraction: 3.2 seconds at 0.5 per pulse gives 6 loops. Yoyo loops alternate
    // between growing and shrinking, so an even count ends at the starting scale.
    const int pulses = static_cast<int>(global.ExpressionDuration / global.ExpressionScaleDuration);
    // The callbacks hold this reference rather than the state, and test it before they write a
    // scale.
    engine::Ref<engine::Transform> bubble = expTrans;
    // After the last loop the scale is set to zero, which hides the bubble while the state still
    // holds it until Leave.
    expTween = engine::Tween::Float(org, global.ExpressionScaleMax, global.ExpressionScaleDuration,
                                    [bubble](float s) {
                                        if (bubble) bubble->set_localScale({s, s, s});
                                    })
                   .SetEase(engine::Ease::InSine)
                   .SetLoops(pulses, engine::LoopType::Yoyo)
                   .OnComplete([bubble] {
                       if (bubble) bubble->set_localScale({0.0f, 0.0f, 0.0f});
                   });
}

void StateVisitorLeaveZooEntryQueueFull::Tick(int) {
    if (!expGo) return;
    expPos = Visitor()->position();
    // The bubble follows the visitor in x and z, but its height is fixed by the configuration.
    expPos.y = Config::globalConfig::getInstace().ExpressionPosY;
    expTrans->set_position(expPos);
}

void StateVisitorLeaveZooEntryQueueFull::OnVisitorWhereLeaveFromReply(
    const VisitorWhereLeaveFromReply& reply) {
    EntityVisitor* v = Visitor();
    if (reply.entityID != v->entityID) return;
    // A reference to the visitor's own list, so the edits below change the path it will walk.
    PathList& path = *v->pathList;
    // Not leaving from a ground space turns the visitor into a car visitor, whose arrival spawns a
    // leaving car.
    if (!reply.isFromGround) {
        v->entityFuncType = static_cast<int>(EntityFuncType::Visitor_From_Car);
        v->groundParkingGroupID = Const::Invalid_Int;
        v->groundParkingIdx = Const::Invalid_Int;
        const engine::Vector3 here = v->position();
        const std::string& observe = Config::globalConfig::getInstace().EntryQueueObservePath;
        if (!PathManager::GetInstance()->GetReversePath(observe, path))
            throw std::runtime_error(fmt::format("路 {0} 数据异常", observe));
        // Put in front after the list is filled, so the walk starts where the visitor stands
        // instead of at the observe path's end.
        path.insert(path.begin(), here);
        EntityVisitor::GodownPath(v, v->pathList, false);
        return;
    }
    GroundParingSpacePathUnit* unit = GP::GetInstance()->GetPathUnit(reply.groupID, reply.idx);
    // A space whose visitor never set off has no walk yet: made as the arrival state makes it.
    if (!GP::IsExist(unit->entryObservePath))
        GP::AddPath(GroundParingSpacePathType::EntryObservePath, unit,
                    GP::GenObservePath(reply.groupID, reply.idx), nullptr);
    // Reversed into the visitor's list, leaving the space's stored path as it is: A, B, C becomes
    // C, B, A.
    path.assign(unit->entryObservePath->rbegin(), unit->entryObservePath->rend());
    // For its own space the visitor already stands at the end of that walk. For another space it
    // must first get there, so its position goes in front. The new ids must be stored as well,
    // since OnArrived uses them to tell which car leaves.
    if (reply.groupID != v->groundParkingGroupID || reply.idx != v->groundParkingIdx) {
        v->groundParkingGroupID = reply.groupID;
        v->groundParkingIdx = reply.idx;
        path.insert(path.begin(), v->position());
    }
    EntityVisitor::GodownPath(v, v->pathList, true);
}

void StateVisitorLeaveZooEntryQueueFull::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    // Reads the type as the reply left it, not as it was on entry.
    switch (static_cast<EntityFuncType>(v->entityFuncType)) {
        case EntityFuncType::Visitor_From_GroundParking:
            MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave,
                                            v->groundParkingGroupID, v->groundParkingIdx);
            break;
        case EntityFuncType::Visitor_From_Car:
            MessageManager::GetInstance()->Send(GameMessageDefine::SpawnVisitorCarLeaveZoo);
            break;
        // A ship visitor has no car to send off and is just removed.
        default:
            break;
    }
    EntityManager::GetInstance()->RemoveFromEntityMovables(v);
}

void StateVisitorLeaveZooEntryQueueFull::Leave() {
    subscriptions_.Drop();
    expTween.Kill();
    // An empty tween replaces the killed one, so no handle to it is kept into the next visit.
    expTween = engine::Tween();
    if (expGo) {
        // Moved out of sight before it goes back, so a pooled bubble does not linger in the scene.
        expTrans->set_position(Const::Invisible_Postion);
        // If the pool no longer exists, only the references are dropped.
        if (SceneObjectPool* pool = PoolManager::GetInstance()->IsBelongSceneObjectPool(AngryBubbleResID))
            pool->Delete(expGo);
        expGo.reset();
        expTrans.reset();
    }
    FSMState::Leave();
}
