#include "game/entities/StateShuttleGotoDynamicPath.h"

#include "config/globalConfig.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/ShuttleState.h"

void StateShuttleGotoDynamicPath::AddAllConvertCond() {
    AddConvertCond(ShuttleState::GotoCalcPath, &isToStateGotoCalcPath);
}

void StateShuttleGotoDynamicPath::Enter(int preStateName) {
    StateShuttleBase::Enter(preStateName);
    isToStateGotoCalcPath = false;
    EntityShuttle* shuttle = Shuttle();
    // The shuttle's own copy: moving it with the zoo must not move the stored path, which every
    // later trip starts from.
    *shuttle->pathList = *NamedPath(Config::globalConfig::getInstace().Path_ShuttleGotoDynamic);
    shuttle->set_position(shuttle->pathList->front());
    Drive(shuttle->pathList, shuttle->pathList->front());
}

void StateShuttleGotoDynamicPath::OnExtend(engine::Vector3 offset) {
    EntityShuttle* shuttle = Shuttle();
    shuttle->set_position(shuttle->position() + offset);
    shuttle->followPath->ModifyPath(offset);
}
