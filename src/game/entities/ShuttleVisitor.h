#pragma once
#include "game/entities/EntityFuncType.h"

// One rider of the shuttle: its entity id and the kind of visitor that gets off for it.
struct ShuttleVisitor {
    int entityID = 0;
    EntityFuncType entityFuncType{};

    void Init(int id, EntityFuncType funcType) {
        entityID = id;
        entityFuncType = funcType;
    }
};
