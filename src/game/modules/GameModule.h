#pragma once
#include "framework/Subscriptions.h"
#include "framework/TickBase.h"

// Base of the game modules. A module listens to its message handlers in Init, so they answer even
// while the module is stopped, and Release drops them again (as does destroying it).
class GameModule : public TickBase {
  public:
    // Position in the tick order.
    int orderID;

    explicit GameModule(int orderID) : orderID(orderID) {}

    virtual void Init() = 0;
    virtual void Release() = 0;

  protected:
    Subscriptions subscriptions_;
};
