#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"
#include "framework/messages/VisitorStage.h"

enum class EntityFuncType : int;

// A car or the advert ship asks for a visitor to be spawned.
class SpawnVisitorFromCar : public PooledMessage<SpawnVisitorFromCar> {
  public:
    VisitorStage stage = VisitorStage::GotoZoo;
    EntityFuncType funcType{};

    SpawnVisitorFromCar();
    void Init(VisitorStage stage, EntityFuncType funcType);
    static SpawnVisitorFromCar* Send(VisitorStage stage, EntityFuncType funcType);
    std::string ToString() const override;
};
