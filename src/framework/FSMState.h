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

    FSMState(int stateName, FSMMachine* fsmCtr) : stateName(stateName), fsmCtr(fsmCtr) {
        // Room made with the state, so its first Enter does not allocate in a running zoo.
        convertConds.reserve(kRoomForConditions);
        subscriptions_.Reserve(kRoomForHandlers);
    }

    // Registers this state's (target id, condition) pairs.
    virtual void AddAllConvertCond() = 0;
    // Derived states call this first, then do their own entry work.
    virtual void Enter(int preStateName);
    // Derived states call this as part of their own leave work.
    virtual void Leave();
    virtual void Release();

    // Throws when a condition for that target is already registered.
    void AddConvertCond(int stateName, Condition condition);
    // A condition that is a flag of the state (or of something that outlives the registration):
    // read, not called.
    void AddConvertCond(int stateName, const bool* flag);
    // Target of the last condition that holds, or -1. Every called condition is called each time;
    // when all are flags, they are read from the last one back to the first that holds.
    int ChangeState();

    // A registered exit: to `target` when `flag` is set, or, without a flag, when `condition` says so.
    struct ConvertCond {
        int target;
        Condition condition;
        const bool* flag = nullptr;
    };

    int stateName;
    int preStateName = Const::Invalid_Int;
    FSMMachine* fsmCtr;
    std::vector<ConvertCond> convertConds;

  protected:
    // While the conditions are asked, one that leaves or re-enters the state must not destroy or
    // move the condition that is running: the lists it replaces wait here until the asking is done.
    int asking_ = 0;
    std::vector<std::vector<ConvertCond>> retired_;
    // How many of the conditions are called rather than read.
    int calledConds_ = 0;

    // The bus handlers of the state while it is current: listened to in Enter, dropped in Leave.
    Subscriptions subscriptions_;

  private:
    static constexpr int kRoomForConditions = 4;
    static constexpr int kRoomForHandlers = 4;
    void Register(int stateName, Condition condition, const bool* flag);
};
