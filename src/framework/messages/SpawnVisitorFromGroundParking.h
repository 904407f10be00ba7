/*
 * Declares the pooled request that ties a visitor spawn to one ground parking space.
 */
#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"
#include "framework/messages/VisitorStage.h"

// The fixed underlying type makes the enum complete, so it can be a member by value without its
// enumerators.
enum class EntityFuncType : int;

// A car parked on a ground space asks for its visitor.
class SpawnVisitorFromGroundParking : public PooledMessage<SpawnVisitorFromGroundParking> {
  public:
    VisitorStage stage = VisitorStage::GotoZoo;
    // Empty braces give the value 0, whether or not an enumerator has it.
    EntityFuncType funcType{};
    int groupID = 0;
    int idx = 0;

    SpawnVisitorFromGroundParking();
    void Init(VisitorStage stage, EntityFuncType funcType, int groupID, int idx);
    static SpawnVisitorFromGroundParking* Send(VisitorStage stage, EntityFuncType funcType, int groupID,
                                               int idx);
    std::string ToString() const override;
};
