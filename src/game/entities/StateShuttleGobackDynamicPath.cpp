/*
 * Drives the shuttle from where it stands along the stored return path and removes it from the
 * movables on arrival; no transition is added, because this is the last leg.
 */
#include "game/entities/StateShuttleGobackDynamicPath.h"

#include "config/globalConfig.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityShuttle.h"

void StateShuttleGobackDynamicPath::Enter(int preStateName) {
    StateShuttleBase::Enter(preStateName);
    Drive(NamedPath(Config::globalConfig::getInstace().Path_ShuttleGobackDynamic), Shuttle()->position());
}

void StateShuttleGobackDynamicPath::OnArrived() {
    EntityManager::GetInstance()->RemoveFromEntityMovables(Shuttle());
}
