#pragma once
#include "framework/FSMMachine.h"

class FollowPathVendralSimply;

// The machine of a ground-parking car, owned by the car's mover.
class FSMFollowPathVendralSimply : public FSMMachine {
  public:
    explicit FSMFollowPathVendralSimply(FollowPathVendralSimply* owner) : owner(owner) {}
    void Release() override;

    FollowPathVendralSimply* owner;
};
