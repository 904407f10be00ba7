/*
 * Runs a request and then a walk. Enter sends the request, the reply names the enclosure and
 * selects the path, and one or two arrivals bring the visitor there. A visitor who is not yet at
 * the start of the path walks to it first. The chosen ids wait in this state and replace the
 * visitor's own only on arrival. A refusal leads to one of two leave states instead.
 */
#include "game/entities/StateVisitorChoseLittleZoo.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/VisitorGetRandomLittleZooApply.h"
#include "framework/messages/VisitorGetRandomLittleZooReply.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"

void StateVisitorChoseLittleZoo::AddAllConvertCond() {
    AddConvertCond(VisitorState::EnterLittleZooApply, &isToEnterLittleZooApply);
    AddConvertCond(VisitorState::LeaveNonLittleZoo, &isToStateVisitorLeaveNonLittleZoo);
    AddConvertCond(VisitorState::LeaveFromZooEntry, &isToStateVisitorLeaveFromZooEntry);
}

void StateVisitorChoseLittleZoo::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    subscriptions_.Listen(this,
                          Subscriptions::On<&StateVisitorChoseLittleZoo::OnVisitorGetRandomLittleZooReply>(
                              GameMessageDefine::VisitorGetRandomLittleZooReply),
                          Subscriptions::OnFor<&StateVisitorChoseLittleZoo::OnArrived>(
                              VelmoraBuildinMessage::Arrived, VisitorID()));
    isToEnterLittleZooApply = false;
    isToStateVisitorLeaveNonLittleZoo = false;
    isToStateVisitorLeaveFromZooEntry = false;
    isArrivedLittleZoo = false;
    // Straight from the gate the visitor stands where the paths out of the entry square start.
    const bool fromGate = preStateName == VisitorState::StayFirstPosInEntryQueue;
    isArrivedStartOfPath = fromGate;
    // Sent last, so a reply delivered within this call finds its listener registered, and the
    // flags it sets are not cleared afterwards.
    VisitorGetRandomLittleZooApply::Send(Visitor()->entityID, fromGate);
}

void StateVisitorChoseLittleZoo::OnVisitorGetRandomLittleZooReply(
    const VisitorGetRandomLittleZooReply& reply) {
    EntityVisitor* v = Visitor();
    // Unlike the arrival subscription, the one for replies is not tied to a receiver id, so
    // replies meant for other visitors have to be dropped here.
    if (reply.entityID != v->entityID) return;
    if (!reply.result) {
        // The state the visitor came from decides the way out: straight from the gate it leaves by
        // the zoo entry, otherwise by LeaveNonLittleZoo.
        if (preStateName == VisitorState::StayFirstPosInEntryQueue)
            isToStateVisitorLeaveFromZooEntry = true;
        else
            isToStateVisitorLeaveNonLittleZoo = true;
        return;
    }
    stayBuildingID = reply.littleZooID;
    stayGroupID = reply.groupID;
    // The path is looked up from the visitor's current stayBuildingID to the new one, so the
    // visitor must still hold the old id here.
    const std::string* path = EntityVisitor::GetPath(v->stayBuildingID, reply.littleZooID);
    if (path == nullptr)
        throw std::runtime_error(fmt::format("{0}没有找到路{1} -> {2} !!!!!!!!!!", v->entityID,
                                             v->stayBuildingID, reply.littleZooID));
    pathOfGotoLittleZoo = *path;
    if (isArrivedStartOfPath)
        EntityVisitor::GodownPath(v, pathOfGotoLittleZoo, false);
    else
        EntityVisitor::GotoStartOfPath(v, pathOfGotoLittleZoo);
}

void StateVisitorChoseLittleZoo::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    // For a visitor who had to walk to the path first, this arrival is only at its start. Going
    // from enclosure 1 to 2 thus takes two arrivals, the first starting the path and the second
    // ending it; straight from the gate, one is enough.
    if (!isArrivedStartOfPath) {
        isArrivedStartOfPath = true;
        EntityVisitor::GodownPath(v, pathOfGotoLittleZoo, false);
        return;
    }
    if (isArrivedLittleZoo) return;
    isArrivedLittleZoo = true;
    // Copied before the flag goes up, because StateVisitorEnterLittleZooApply asks for a seat at
    // the visitor's stayBuildingID.
    v->stayBuildingID = stayBuildingID;
    v->stayGroupID = stayGroupID;
    isToEnterLittleZooApply = true;
}

void StateVisitorChoseLittleZoo::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
