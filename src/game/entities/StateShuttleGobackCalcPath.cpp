/*
 * Joins the fixed return path and the first point of the growing one into a single leg, and raises
 * the flag to GobackDynamicPath on arrival. If the zoo grows on the way, only that joined point is
 * shifted.
 */
#include "game/entities/StateShuttleGobackCalcPath.h"

#include "config/globalConfig.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/ShuttleState.h"

namespace {

void MoveLastPoint(FollowPath* mover, engine::Vector3 offset) {
    if (!mover->pathPosList || mover->pathPosList->empty()) return;
    PathList& points = *mover->pathPosList;
    points.back() += offset;
    // The mover holds the point it is heading for in nextPos as well, so on the last stretch that
    // value must shift too. With 5 points this applies when nextPosIdx is 4.
    if (mover->nextPosIdx == static_cast<int>(points.size()) - 1) mover->nextPos += offset;
}

}  // namespace

void StateShuttleGobackCalcPath::AddAllConvertCond() {
    AddConvertCond(ShuttleState::GobackDynamicPath, &isToStateGobackDynamicPath);
}

void StateShuttleGobackCalcPath::Enter(int preStateName) {
    StateShuttleBase::Enter(preStateName);
    isToStateGobackDynamicPath = false;
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    const PathListPtr fixed = NamedPath(global.Path_ShuttleGobackStatic);
    const PathListPtr dynamic = NamedPath(global.Path_ShuttleGobackDynamic);
    EntityShuttle* shuttle = Shuttle();
    *shuttle->pathList = *fixed;
    // Appended to the shuttle's own list; adding it to the stored path would lengthen that path
    // with each trip.
    shuttle->pathList->push_back(dynamic->front());
    Drive(shuttle->pathList, shuttle->position());
}

void StateShuttleGobackCalcPath::OnExtend(engine::Vector3 offset) {
    Shuttle()->followPath->ModifyPath(&MoveLastPoint, offset);
}
