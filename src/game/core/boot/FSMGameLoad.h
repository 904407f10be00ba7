#pragma once
#include <vector>

#include "framework/FSMMachine.h"

class EntityShip;

// The start-up state machine; `loadGroup` is the loader's list of groups with scene parts.
class FSMGameLoad : public FSMMachine {
  public:
    explicit FSMGameLoad(std::vector<int>& loadGroup) : loadGroup(loadGroup) {}

    void Release() override;

    EntityShip* ownerEntity = nullptr;
    std::vector<int>& loadGroup;
};
