#pragma once
#include "framework/FSMMachine.h"

class EntityVisitor;

// A visitor's machine; its states reach the visitor through ownerEntity.
class FSMMachineVisitor : public FSMMachine {
  public:
    explicit FSMMachineVisitor(EntityVisitor* owner) : ownerEntity(owner) {}
    void Release() override;

    EntityVisitor* ownerEntity;
};
