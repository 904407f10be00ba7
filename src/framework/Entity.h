#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Transform.h"
#include "framework/Const.h"
#include "framework/IObjectPoolable.h"

// A pooled actor of the zoo: an id, the resource id of its scene object and a role, with the
// transform operations the movers and states use.
class Entity : public IObjectPoolable {
  public:
    // Given by the entity registry.
    int entityID = Const::Invalid_Int;
    // The resource id (row of the resource table) of its scene object; selects its scene-object pool.
    int entityResType = Const::Invalid_Int;
    // The role, an EntityFuncType value.
    int entityFuncType = Const::Invalid_Int;

    // Handed back to its pool.
    void OnDeathToPool() override {}
    // Its pool is being purged.
    void OnRecovery() override {}

    virtual void Rotate(engine::Vector3 eulers, engine::Space relativeTo) = 0;
    virtual engine::Vector3 position() = 0;
    virtual void set_position(engine::Vector3 value) = 0;
    virtual engine::Quaternion rotation() = 0;
    virtual void set_rotation(engine::Quaternion value) = 0;
    virtual engine::Vector3 forward() = 0;
    virtual void set_forward(engine::Vector3 value) = 0;
    virtual engine::Vector3 InverseTransformPoint(engine::Vector3 point) = 0;
    virtual void LookAt(engine::Vector3 worldPosition) = 0;
};
