/*
 * Moves the cage and keeps the position that cagePos() returns.
 */
#include "minigame/Cage.h"

#include "engine/scene/Transform.h"

void Cage::set_cagePos(engine::Vector3 p) {
    pos = p;
    transform()->set_position(p);
}
