/*
 * Keeps the stored road position and the object's transform in step.
 */
#include "minigame/Road.h"

#include "engine/scene/Transform.h"

void Road::SetRoadPos(engine::Vector3 pos) {
    roodPos = pos;
    transform()->set_position(pos);
}
