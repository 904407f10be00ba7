/*
 * Queues a pooled spawn request made of a visitor stage and a function type, under a fixed message
 * id.
 */
#include "framework/messages/SpawnVisitorFromCar.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

SpawnVisitorFromCar::SpawnVisitorFromCar() {
    messageID = GameMessageDefine::SpawnVisitorFromCar;
}

void SpawnVisitorFromCar::Init(VisitorStage stage, EntityFuncType funcType) {
    this->stage = stage;
    this->funcType = funcType;
}

SpawnVisitorFromCar* SpawnVisitorFromCar::Send(VisitorStage stage, EntityFuncType funcType) {
    return SendNew(stage, funcType);
}

// The stage prints by name, the function type as its number, since a scoped enum does not convert
// to int by itself.
std::string SpawnVisitorFromCar::ToString() const {
    return fmt::format("SpawnVisitorFromCar stage={0}, funcType={1}", VisitorStageName(stage),
                       static_cast<int>(funcType));
}
