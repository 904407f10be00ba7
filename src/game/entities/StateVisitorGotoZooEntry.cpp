/*
 * Brings an arriving visitor to a gate in two walks. Enter picks the first walk by the visitor's
 * type, and its arrival asks for a placeholder in a queue. The reply either starts the second walk
 * or, if refused, raises the flag for leaving. The second arrival raises the flag for the entry
 * queue. isArrivedObservePos separates the two arrivals, which come as the same message.
 */
#include "game/entities/StateVisitorGotoZooEntry.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/core/loop/ZooGuide.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"

using GP = GroundParingSpacePathManager;

void StateVisitorGotoZooEntry::AddAllConvertCond() {
    AddConvertCond(VisitorState::EntryQueue, &isToVisitorStateEntryQueue);
    AddConvertCond(VisitorState::LeaveZooEntryQueueFull, &isToVisitorStateLeaveZooEntryQueueFull);
}

void StateVisitorGotoZooEntry::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToVisitorStateEntryQueue = false;
    isToVisitorStateLeaveZooEntryQueueFull = false;
    isArrivedObservePos = false;
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    v->Reset();
    v->PlayActionAnim(global.VisitorWalk);
    // The handlers are in place before a walk starts, so its arrival cannot be missed.
    subscriptions_.Listen(
        this,
        Subscriptions::On<&StateVisitorGotoZooEntry::OnAddVisitorToEntryQueuePlaceHolderReply>(
            GameMessageDefine::AddVisitorToEntryQueuePlaceHolderReply),
        Subscriptions::OnFor<&StateVisitorGotoZooEntry::OnArrived>(VelmoraBuildinMessage::Arrived,
                                                                   VisitorID()),
        Subscriptions::On<&StateVisitorGotoZooEntry::OnBroadcastForwardOneStepInEntryGateQueue>(
            GameMessageDefine::BroadcastForwardOneStepInEntryGateQueue));

    switch (static_cast<EntityFuncType>(v->entityFuncType)) {
        case EntityFuncType::Visitor_From_Car:
            EntityVisitor::GodownPath(v, global.EntryQueueObservePath, true);
            break;
        case EntityFuncType::Visitor_From_Ship:
            EntityVisitor::GodownPath(v, global.AdvertVisitorInto_2, true);
            break;
        case EntityFuncType::Visitor_From_GroundParking: {
            GroundParingSpacePathUnit* unit =
                GP::GetInstance()->GetPathUnit(v->groundParkingGroupID, v->groundParkingIdx);
            // The space's path is generated once and kept on its unit for later visitors.
            if (!GP::IsExist(unit->entryObservePath))
                GP::AddPath(GroundParingSpacePathType::EntryObservePath, unit,
                            GP::GenObservePath(v->groundParkingGroupID, v->groundParkingIdx), nullptr);
            *v->pathList = *unit->entryObservePath;
            EntityVisitor::GodownPath(v, v->pathList, true);
            ZooGuide::OnGroundVisitorSetOff(v);
            break;
        }
        default:
            throw std::runtime_error(fmt::format("没有这种游客类型{0}", FuncTypeText()));
    }
}

void StateVisitorGotoZooEntry::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    if (!isArrivedObservePos) {
        isArrivedObservePos = true;
        // No walk is started here, so the visitor waits until the reply comes.
        AddVisitorToEntryQueuePlaceHolderApply::Send(Visitor()->entityID);
        return;
    }
    isToVisitorStateEntryQueue = true;
}

void StateVisitorGotoZooEntry::OnAddVisitorToEntryQueuePlaceHolderReply(
    const AddVisitorToEntryQueuePlaceHolderReply& reply) {
    EntityVisitor* v = Visitor();
    if (reply.entityID != v->entityID) return;
    // The gate is stored even when the place is refused.
    v->zooEntryID = reply.entryID;
    if (!reply.result) {
        isToVisitorStateLeaveZooEntryQueueFull = true;
        return;
    }
    isHold = true;
    const auto type = static_cast<EntityFuncType>(v->entityFuncType);
    // A car visitor follows the whole named path, while the other two types go straight to its
    // last point. If the path is A, B, C and the visitor stands at P, the car visitor gets A, B, C
    // and the others get P, C.
    if (type == EntityFuncType::Visitor_From_Car) {
        EntityVisitor::GodownPath(v, reply.pathName, true);
        return;
    }
    if (type != EntityFuncType::Visitor_From_Ship && type != EntityFuncType::Visitor_From_GroundParking)
        throw std::runtime_error(fmt::format("没有这种游客类型{0}", FuncTypeText()));
    engine::Vector3 last{0.0f, 0.0f, 0.0f};
    // A path without a last position makes the scene origin the target.
    if (!PathManager::GetInstance()->GetPathLastPos(reply.pathName, last)) last = {0.0f, 0.0f, 0.0f};
    const engine::Vector3 here = v->position();
    v->pathList->clear();
    v->pathList->push_back(here);
    v->pathList->push_back(last);
    EntityVisitor::GodownPath(v, v->pathList, type == EntityFuncType::Visitor_From_GroundParking);
}

void StateVisitorGotoZooEntry::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
