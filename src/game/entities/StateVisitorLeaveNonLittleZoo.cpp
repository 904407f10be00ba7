/*
 * Clears the visitor's exit gate data, sets its speed for the way back and raises the exit flag
 * within Enter, so the state has no walk or wait of its own.
 */
#include "game/entities/StateVisitorLeaveNonLittleZoo.h"

#include "config/globalConfig.h"
#include "framework/Const.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/VisitorState.h"

void StateVisitorLeaveNonLittleZoo::AddAllConvertCond() {
    AddConvertCond(VisitorState::LeaveFromZooEntry, &isToStateVisitorLeaveFromZooEntry);
}

void StateVisitorLeaveNonLittleZoo::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToStateVisitorLeaveFromZooEntry = false;
    isToStateVisitorGotoStartOfExitGateEntryPath = false;
    EntityVisitor* v = Visitor();
    // Drops a gate and queue place that may remain from earlier.
    v->ExitGateEntryID = Const::Invalid_Int;
    v->indexInExitGateEntryQueue = Const::Invalid_Int;
    isToStateVisitorLeaveFromZooEntry = true;
    v->moveSpeed = Config::globalConfig::getInstace().ZooVisitorBackSpeed;
}
