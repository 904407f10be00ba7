/*
 * Clears ownerEntity first, so the base Release already finds it null.
 */
#include "game/entities/FSMMachineShuttle.h"

void FSMMachineShuttle::Release() {
    ownerEntity = nullptr;
    FSMMachine::Release();
}
