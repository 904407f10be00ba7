/*
 * Drives a two-point leg from the shuttle's position to the station and then lets riders off in
 * list order. OnArrived only sets a flag; Tick does the rest, counting time from then on and
 * raising the flag to GobackCalcPath when the last rider due is out.
 */
#include "game/entities/StateShuttleGotoCalcPath.h"

#include <algorithm>

#include "config/globalConfig.h"
#include "framework/Math_F.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/ShuttleState.h"

void StateShuttleGotoCalcPath::AddAllConvertCond() {
    AddConvertCond(ShuttleState::GobackCalcPath, &isToStateGobackCalcPath);
}

void StateShuttleGotoCalcPath::Enter(int preStateName) {
    StateShuttleBase::Enter(preStateName);
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    isToStateGobackCalcPath = false;
    isArrivedStation = false;
    getOffVisitorNum = 0;
    getOffAccumulativeTime = 0;
    getOffInterval = Math_F::FloatToInt1000(global.ShuttleVisitorGetOffInterval);
    EntityShuttle* shuttle = Shuttle();
    const PathListPtr station = NamedPath(global.Path_ShuttleGobackStatic);
    const engine::Vector3 here = shuttle->position();
    shuttle->pathList->clear();
    shuttle->pathList->push_back(here);
    // The station is the first point of the fixed return path, so the next state's path begins
    // where this leg ends.
    shuttle->pathList->push_back(station->front());
    Drive(shuttle->pathList, here);
}

void StateShuttleGotoCalcPath::Tick(int deltaTimeMS) {
    if (!isArrivedStation || isToStateGobackCalcPath) return;
    const EntityShuttle* shuttle = Shuttle();
    // The smaller number counts: with 12 riders listed and a maximum of 10, the shuttle turns back
    // after 10.
    const int riders = std::min(static_cast<int>(shuttle->shuttleVisitorList.size()),
                                Config::globalConfig::getInstace().MaxShuttleVisitor);
    getOffAccumulativeTime += deltaTimeMS;
    // One rider per tick at most; a long tick leaves the rest of its time for the next rider.
    if (getOffVisitorNum < riders && getOffAccumulativeTime >= getOffInterval) {
        const ShuttleVisitor& rider = shuttle->shuttleVisitorList[static_cast<size_t>(getOffVisitorNum)];
        SpawnVisitorFromCar::Send(VisitorStage::GotoParking, rider.entityFuncType);
        ++getOffVisitorNum;
        // With an interval of 200, a tick of 450 lets one rider off and leaves 250, enough for
        // another on the next tick however short it is.
        getOffAccumulativeTime -= getOffInterval;
    }
    // Tested outside the block above, so a shuttle without riders turns back on its first tick
    // after arriving.
    if (getOffVisitorNum >= riders) isToStateGobackCalcPath = true;
}
