/*
 * Connects the shuttle's states to its mover. Enter subscribes, Drive starts a leg, and the
 * arrival message is narrowed down to this shuttle before the derived OnArrived runs. Derived
 * states call this Enter before Drive, so the handler is in place when the leg starts; Leave drops
 * the subscriptions again.
 */
#include "game/entities/StateShuttleBase.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "framework/MessageManager.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/FSMMachineShuttle.h"
#include "game/messages/MessageArrived.h"

EntityShuttle* StateShuttleBase::Shuttle() const {
    return static_cast<FSMMachineShuttle*>(fsmCtr)->ownerEntity;
}

void StateShuttleBase::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    subscriptions_.Listen(
        this, Subscriptions::On<&StateShuttleBase::OnArrivedMessage>(VelmoraBuildinMessage::Arrived));
    // StateShuttleGotoCalcPath passes false, so OnExtend is never called for it through this
    // handler.
    if (listensToExtend)
        subscriptions_.Listen(this, Subscriptions::On<&StateShuttleBase::OnExtendMessage>(
                                        GameMessageDefine::BroadcastAfterExtendSceneAndModifiedPath));
}

void StateShuttleBase::Leave() {
    subscriptions_.Drop();
    FSMState::Leave();
}

void StateShuttleBase::OnArrivedMessage(const MessageArrived& msg) {
    FollowPath* mover = msg.followPath;
    EntityShuttle* shuttle = Shuttle();
    // Other entities' movers can report here too; the id test keeps their arrivals from ending
    // this shuttle's leg.
    if (mover == nullptr || shuttle == nullptr || mover->ownerEntity == nullptr ||
        mover->ownerEntity->entityID != shuttle->entityID || !mover->isArrivedEnd)
        return;
    OnArrived();
}

void StateShuttleBase::OnExtendMessage(Message*) {
    OnExtend(ExtendOffset());
}

// Creates the mover for the first leg and reuses it for later ones. Callers pass as orgPos either
// the shuttle's position or the first point of the list.
void StateShuttleBase::Drive(const PathListPtr& list, engine::Vector3 orgPos) {
    EntityShuttle* shuttle = Shuttle();
    if (!shuttle->followPath) shuttle->followPath = std::make_unique<FollowPath>();
    // Activation already runs the mover, before the first state has given it a leg.
    shuttle->followPath->Stop();
    shuttle->followPath->Init(shuttle, list, orgPos, 0, shuttle->moveSpeed, false);
    shuttle->followPath->Run();
}

// Hands on the store's pointer without copying the points, so states that change a path first copy
// what they need into the shuttle's pathList.
PathListPtr StateShuttleBase::NamedPath(std::string_view pathName) {
    PathListPtr path = PathManager::GetInstance()->GetPath(pathName);
    if (!path || path->empty()) throw std::runtime_error(fmt::format("路 {0} 数据异常", pathName));
    return path;
}

// The shift runs along negative x: with a ZooPartResLen of 50, one added piece gives (-50, 0, 0).
engine::Vector3 StateShuttleBase::ExtendOffset() {
    return {-Config::globalConfig::getInstace().ZooPartResLen, 0.0f, 0.0f};
}
