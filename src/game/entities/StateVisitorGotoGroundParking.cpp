/*
 * Takes a visitor back to its parking space in two walks, first along the shared base path and
 * then along the path of its own space. Both end in the same arrival message, so
 * isFinishedBasePath tells them apart. The second arrival sends the car off and removes the
 * visitor.
 */
#include "game/entities/StateVisitorGotoGroundParking.h"

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/messages/MessageArrived.h"

using GP = GroundParingSpacePathManager;

void StateVisitorGotoGroundParking::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    subscriptions_.Listen(this, Subscriptions::OnFor<&StateVisitorGotoGroundParking::OnArrived>(
                                    VelmoraBuildinMessage::Arrived, VisitorID()));
    isFinishedBasePath = false;
    EntityVisitor::GodownPath(Visitor(), Config::globalConfig::getInstace().GroundParkingVistorBasePath,
                              false);
}

void StateVisitorGotoGroundParking::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    if (!isFinishedBasePath) {
        isFinishedBasePath = true;
        GroundParingSpacePathUnit* unit =
            GP::GetInstance()->GetPathUnit(v->groundParkingGroupID, v->groundParkingIdx);
        // The path of a space is generated on first use and kept on its unit, so later walks to
        // the same space reuse it.
        if (!GP::IsExist(unit->visitorBackPath))
            GP::AddPath(GroundParingSpacePathType::VisitorBackPath, unit,
                        GP::GenVisitorBackPath(v->groundParkingGroupID, v->groundParkingIdx), nullptr);
        EntityVisitor::GodownPath(v, unit->visitorBackPath, false);
        return;
    }
    // Group and index are read from the visitor, so the message goes out before the visitor is
    // removed.
    MessageGroundParkingSpace::Send(GameMessageDefine::BroadcastLetGroundParingCarLeave,
                                    v->groundParkingGroupID, v->groundParkingIdx);
    EntityManager::GetInstance()->RemoveFromEntityMovables(v);
}

void StateVisitorGotoGroundParking::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
