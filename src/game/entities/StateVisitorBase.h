#pragma once
#include <string>

#include "framework/FSMState.h"
#include "framework/Message.h"

class MessageArrived;
class EntityVisitor;

// What every visitor state shares: its visitor, and the test for the visitor's own arrival
// (its mover reached the end of what it walked).
class StateVisitorBase : public FSMState {
  public:
    using FSMState::FSMState;

  protected:
    EntityVisitor* Visitor() const;
    // The visitor's id, fixed while a state of its machine is current: its states listen to the
    // arrivals of this receiver only, and still check each with IsOwnArrival.
    int VisitorID() const;
    bool IsOwnArrival(const MessageArrived& msg) const;
    // The visitor's function type as the error texts show it.
    std::string FuncTypeText() const;
};
