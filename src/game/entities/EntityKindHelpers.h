#pragma once
#include "framework/EntitySceneObject.h"

class SimpleAnimation;
class TickBase;

// Small steps several entity kinds share.
struct EntityKindHelpers {
    // Parks the scene object out of sight; an entity whose object is gone has nothing to park.
    static void Hide(EntitySceneObject& entity);
    // The wheels turn exactly while the car drives.
    static void WheelsFollowMover(TickBase* mover, SimpleAnimation* anim);
};
