/*
 * Takes a visitor from the building it stays in to the entry square and out of the zoo, one stage
 * per arrival. Ship visitors go straight on from the square. Car and ground parking visitors first
 * ask where they leave from, and the reply either hands over to the ground parking state or starts
 * the last walk. That reply may rewrite the visitor's type, on which the final arrival depends.
 */
#include "game/entities/StateVisitorLeaveFromZooEntry.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/Const.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/VisitorWhereLeaveFromApply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"

namespace {

// The check-in state writes the same number into stayBuildingID, so the two constants must stay
// equal.
constexpr int kEntrySquareID = 1000;

}  // namespace

void StateVisitorLeaveFromZooEntry::AddAllConvertCond() {
    AddConvertCond(VisitorState::GotoGroundParking, &isToStateVisitorGotoGroundParking);
}

void StateVisitorLeaveFromZooEntry::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    // A stage flag left true from an earlier run would skip a walk.
    isArrivedStartOfPathTo1000 = false;
    isArrivedEndOfPathTo1000 = false;
    isToStateVisitorGotoGroundParking = false;
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    v->moveSpeed = global.ZooVisitorBackSpeed;
    subscriptions_.Listen(this,
                          Subscriptions::OnFor<&StateVisitorLeaveFromZooEntry::OnArrived>(
                              VelmoraBuildinMessage::Arrived, VisitorID()),
                          Subscriptions::On<&StateVisitorLeaveFromZooEntry::OnVisitorWhereLeaveFromReply>(
                              GameMessageDefine::VisitorWhereLeaveFromReply));
    // Used only if the reply names no ground parking space.
    pathOfLeaveZoo = global.NaturalVisitorOut_1;

    // With the start flag already set, the next arrival counts as reaching the end of the way to
    // the square. A car visitor that leaves by car thus has two arrivals from here, against three
    // from building 5: path start, path end and the final one.
    if (v->stayBuildingID == kEntrySquareID) {
        // It never reached an enclosure: straight out of the entry square.
        isArrivedStartOfPathTo1000 = true;
        EntityVisitor::GodownPath(v, global.EntryGoBackPath, false);
        return;
    }
    const std::string* path = EntityVisitor::GetPath(v->stayBuildingID, kEntrySquareID);
    if (path == nullptr)
        throw std::runtime_error(fmt::format("StateVisitorLeaveNonLittleZoo 没找到{0}->{1}的路!!!!",
                                             v->stayBuildingID, kEntrySquareID));
    pathOfTo1000 = *path;
    // The visitor may stand away from the path, so it first walks to its start; the path itself
    // follows on arrival.
    EntityVisitor::GotoStartOfPath(v, pathOfTo1000);
}

void StateVisitorLeaveFromZooEntry::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    const auto type = static_cast<EntityFuncType>(v->entityFuncType);
    if (!isArrivedStartOfPathTo1000) {
        isArrivedStartOfPathTo1000 = true;
        EntityVisitor::GodownPath(v, pathOfTo1000, false);
        return;
    }
    if (!isArrivedEndOfPathTo1000) {
        isArrivedEndOfPathTo1000 = true;
        switch (type) {
            case EntityFuncType::Visitor_From_Car:
            case EntityFuncType::Visitor_From_GroundParking:
                // The visitor stands still from here until the reply arrives.
                VisitorWhereLeaveFromApply::Send(v->entityID);
                return;
            case EntityFuncType::Visitor_From_Ship:
                EntityVisitor::GodownPath(v, Config::globalConfig::getInstace().AdvertVisitorLeavePath,
                                          false);
                return;
            default:
                throw std::runtime_error(fmt::format("没有这种游客类型{0}", FuncTypeText()));
        }
    }
    // Reached after the last walk. A ground parking visitor does not belong here, because its
    // reply changes the state instead of starting that walk.
    switch (type) {
        case EntityFuncType::Visitor_From_Car:
            EntityManager::GetInstance()->RemoveFromEntityMovables(v);
            MessageManager::GetInstance()->Send(GameMessageDefine::SpawnVisitorCarLeaveZoo);
            return;
        case EntityFuncType::Visitor_From_Ship:
            EntityManager::GetInstance()->RemoveFromEntityMovables(v);
            return;
        default:
            throw std::runtime_error(fmt::format("这里不可能出现这种游客类型{0}", FuncTypeText()));
    }
}

void StateVisitorLeaveFromZooEntry::OnVisitorWhereLeaveFromReply(const VisitorWhereLeaveFromReply& reply) {
    EntityVisitor* v = Visitor();
    if (reply.entityID != v->entityID) return;
    if (reply.isFromGround) {
        // The answer overrides how the visitor came: one that arrived by car can leave from a
        // ground space, and the other way round.
        v->entityFuncType = static_cast<int>(EntityFuncType::Visitor_From_GroundParking);
        v->groundParkingGroupID = reply.groupID;
        v->groundParkingIdx = reply.idx;
        isToStateVisitorGotoGroundParking = true;
        return;
    }
    v->entityFuncType = static_cast<int>(EntityFuncType::Visitor_From_Car);
    // Clears the old space so that the visitor no longer refers to it.
    v->groundParkingGroupID = Const::Invalid_Int;
    v->groundParkingIdx = Const::Invalid_Int;
    EntityVisitor::GodownPath(v, pathOfLeaveZoo, false);
}

void StateVisitorLeaveFromZooEntry::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
