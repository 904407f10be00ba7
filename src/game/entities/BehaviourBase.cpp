/*
 * Judges a target in the owner's local space, so ownerEntity must be set first.
 */
#include "game/entities/BehaviourBase.h"

#include "framework/EntityMovable.h"

bool BehaviourBase::IsPassed(engine::Vector3 target) {
    return ownerEntity->InverseTransformPoint(target).z <= 0.0f;
}
