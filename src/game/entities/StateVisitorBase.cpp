/*
 * Reaches the visitor through the state machine and decides whether an arrival message is the
 * visitor's own: the mover must belong to an entity with the same id and stand at the end of its
 * path.
 */
#include "game/entities/StateVisitorBase.h"

#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/FSMMachineVisitor.h"
#include "game/messages/MessageArrived.h"

EntityVisitor* StateVisitorBase::Visitor() const {
    return static_cast<FSMMachineVisitor*>(fsmCtr)->ownerEntity;
}

// The machine's visitor must be set before this is called.
int StateVisitorBase::VisitorID() const {
    return Visitor()->entityID;
}

bool StateVisitorBase::IsOwnArrival(const MessageArrived& msg) const {
    FollowPath* mover = msg.followPath;
    EntityVisitor* v = Visitor();
    return mover != nullptr && v != nullptr && mover->ownerEntity != nullptr &&
           mover->ownerEntity->entityID == v->entityID && mover->isArrivedEnd;
}

std::string StateVisitorBase::FuncTypeText() const {
    return EntityFuncTypeName(static_cast<EntityFuncType>(Visitor()->entityFuncType));
}
