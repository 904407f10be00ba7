/*
 * Clears ownerEntity first, so the base Release already finds it null.
 */
#include "game/entities/FSMMachineShip.h"

void FSMMachineShip::Release() {
    ownerEntity = nullptr;
    FSMMachine::Release();
}
