#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "framework/Const.h"
#include "framework/Subscriptions.h"
#include "framework/TickBase.h"

class FSMMachine;

// A state of an integer-keyed machine. Its exit conditions exist only while it is current:
// Enter registers them through AddAllConvertCond, Leave clears them.
class FSMState : public TickBase {
  public:
    using Condition = std::function<bool()>;

    FSMState(int stateName, FSMMachine* fsmCtr) : stateName(stateName), fsmCtr(fsmCtr) {}

    // Registers this state's (target id, condition) pairs.
    virtual void AddAllConvertCond() = 0;
    // Derived states call this first, then do their own entry work.
    virtual void Enter(int preStateName);
    // Derived states call this as part of their own leave work.
    virtual void Leave();
    virtual void Release();

    // Throws when a condition for that target is already registered.
    void AddConvertCond(int stateName, Condition condition);
    // Target of the last condition that holds, or -1. Every condition is called each time.
    int ChangeState();

    int stateName;
    int preStateName = Const::Invalid_Int;
    FSMMachine* fsmCtr;
    std::vector<std::pair<int, Condition>> convertConds;

  protected:
    // While the conditions are asked, one that leaves or re-enters the state must not destroy or
    // move the condition that is running: the lists it replaces wait here until the asking is done.
    int asking_ = 0;
    std::vector<std::vector<std::pair<int, Condition>>> retired_;

    // The bus handlers of the state while it is current: listened to in Enter, dropped in Leave.
    Subscriptions subscriptions_;
};
