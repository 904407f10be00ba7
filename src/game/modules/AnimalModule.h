#pragma once
#include <vector>

#include "game/modules/Animal.h"
#include "game/modules/GameModule.h"

class Message;

// Answers the mini-game's question which animals it may use.
class AnimalModule : public GameModule {
  public:
    std::vector<Animal> unLockAnimals;

    // The first species' first variant and the step to the next species.
    static constexpr int FirstAnimalID = 10101;
    static constexpr int AnimalIDStep = 100;
    static constexpr int UnlockedAnimalCount = 10;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int) override {}

    void OnGetUnlockAnimals(Message* msg);
};
