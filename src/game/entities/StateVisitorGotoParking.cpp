/*
 * Puts the visitor at the start of a leave path chosen by its type, walks it to the end and
 * removes it there. A visitor of the car type also causes a leaving car to be spawned.
 */
#include "game/entities/StateVisitorGotoParking.h"

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/messages/MessageArrived.h"

void StateVisitorGotoParking::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    subscriptions_.Listen(this, Subscriptions::OnFor<&StateVisitorGotoParking::OnArrived>(
                                    VelmoraBuildinMessage::Arrived, VisitorID()));
    EntityVisitor* v = Visitor();
    const auto& global = Config::globalConfig::getInstace();
    // Any type other than Visitor_From_Car gets the advert path.
    const std::string& path = v->entityFuncType == static_cast<int>(EntityFuncType::Visitor_From_Car)
                                  ? global.ShuttleVisitorLeavePath
                                  : global.AdvertVisitorLeavePath;
    engine::Vector3 first;
    // The visitor jumps to the path's start instead of walking there; if the path yields no first
    // position it stays where it is.
    if (PathManager::GetInstance()->GetPathFirstPos(path, first)) v->set_position(first);
    EntityVisitor::GodownPath(v, path, false);
}

void StateVisitorGotoParking::OnArrived(const MessageArrived& msg) {
    if (!IsOwnArrival(msg)) return;
    EntityVisitor* v = Visitor();
    EntityManager::GetInstance()->RemoveFromEntityMovables(v);
    if (v->entityFuncType == static_cast<int>(EntityFuncType::Visitor_From_Car))
        MessageManager::GetInstance()->Send(GameMessageDefine::SpawnVisitorCarLeaveZoo);
}

void StateVisitorGotoParking::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}
