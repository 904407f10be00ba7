#pragma once
#include "framework/TickBase.h"

// Base of the game modules. A module registers its message handlers in Init, so they answer even
// while the module is stopped, and Release drops exactly those again.
class GameModule : public TickBase {
  public:
    // Position in the tick order.
    int orderID;

    explicit GameModule(int orderID) : orderID(orderID) {}

    virtual void Init() = 0;
    virtual void Release() = 0;
};
