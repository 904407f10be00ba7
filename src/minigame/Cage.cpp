#include "minigame/Cage.h"

#include "engine/Transform.h"

void Cage::set_cagePos(engine::Vector3 p) {
    pos = p;
    transform()->set_position(p);
}
