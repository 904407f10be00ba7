/*
 * Asks for a seat at the enclosure the visitor has reached and walks it straight to the seat named
 * in the reply. A refusal leads back to ChoseLittleZoo, which asks for an enclosure again.
 * Arriving at the seat turns the visitor towards the scene's forward direction and leads to
 * StayVisitSeat.
 */
#include "game/entities/StateVisitorEnterLittleZooApply.h"

#include <fmt/format.h>

#include <stdexcept>

#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/VisitorGetVisitSeatApply.h"
#include "framework/messages/VisitorGetVisitSeatReply.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/VisitorState.h"
#include "game/messages/MessageArrived.h"

void StateVisitorEnterLittleZooApply::AddAllConvertCond() {
    AddConvertCond(VisitorState::ChoseLittleZoo, &isToStateChoseLittleZoo);
    AddConvertCond(VisitorState::StayVisitSeat, &isToStateStayVisitSeat);
}

void StateVisitorEnterLittleZooApply::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToStateChoseLittleZoo = false;
    isToStateStayVisitSeat = false;
    subscriptions_.Listen(this,
                          Subscriptions::On<&StateVisitorEnterLittleZooApply::OnVisitorGetVisitSeatReply>(
                              GameMessageDefine::VisitorGetVisitSeatReply),
                          Subscriptions::OnFor<&StateVisitorEnterLittleZooApply::OnArrived>(
                              VelmoraBuildinMessage::Arrived, VisitorID()));
    EntityVisitor* v = Visitor();
    // The flags are cleared and the listeners registered by now, so a reply delivered within this
    // call is handled and keeps its effect.
    VisitorGetVisitSeatApply::Send(v->entityID, 0, v->stayBuildingID);
}

void StateVisitorEnterLittleZooApply::OnVisitorGetVisitSeatReply(const VisitorGetVisitSeatReply& reply) {
    EntityVisitor* v = Visitor();
    // The reply subscription has no receiver id, so each visitor in this state must pick out its
    // own reply.
    if (reply.entityID != v->entityID) return;
    if (!reply.result) {
        isToStateChoseLittleZoo = true;
        return;
    }
    v->indexInVisitQueue = reply.idxOfQueue;
    const LittleZooBuildinPos* seats =
        LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(v->stayBuildingID);
    // Tested before the list is indexed below, because operator[] does no range check. With 4
    // seats, 0 to 3 pass while -1 and 4 throw, as does an enclosure without seat data.
    if (seats == nullptr || reply.idxOfQueue < 0 ||
        reply.idxOfQueue >= static_cast<int>(seats->visitPosList.size()))
        throw std::out_of_range(
            fmt::format("enclosure {0} has no visit seat {1}", v->stayBuildingID, reply.idxOfQueue));
    // The walk is a straight line of two points, from where the visitor stands to the seat; the
    // points of any earlier walk are cleared from the visitor's list first.
    const engine::Vector3 here = v->position();
    v->pathList->clear();
    v->pathList->push_back(here);
    v->pathList->push_back(seats->visitPosList[static_cast<size_t>(reply.idxOfQueue)]);
    EntityVisitor::GodownPath(v, v->pathList, false);
}

void StateVisitorEnterLittleZooApply::OnArrived(const MessageArrived& msg) {
    // The subscription already selects by the visitor's id; this check also requires the mover to
    // be at the end of its path.
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    // LookAt is given a point, not a direction, so the forward vector is added to the position.
    // The vector alone would name a point near the world origin.
    v->LookAt(v->position() + GlobalDataManager::GetInstance()->SceneForward());
    isToStateStayVisitSeat = true;
}

void StateVisitorEnterLittleZooApply::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
