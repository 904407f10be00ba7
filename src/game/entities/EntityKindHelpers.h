#pragma once
#include "framework/EntityMovable.h"
#include "framework/EntitySceneObject.h"

class SimpleAnimation;
class TickBase;

// Small steps several entity kinds share.
struct EntityKindHelpers {
    // Parks the scene object out of sight; an entity whose object is gone has nothing to park.
    static void Hide(EntitySceneObject& entity);
    // The wheels turn exactly while the car drives.
    static void WheelsFollowMover(TickBase* mover, SimpleAnimation* anim);
    // Notes what a mover-driven entity's next tick reads: its mover (and the mover's own parts),
    // its animation and its transform.
    static void NoteHotParts(EntitySceneObject& entity, EntityMovable::HotParts& parts, const void* mover,
                             const void* moverPart, const SimpleAnimation* anim);
};
