/*
 * Drops the owner pointer before the base machine releases itself.
 */
#include "game/core/boot/FSMGameLoad.h"

void FSMGameLoad::Release() {
    ownerEntity = nullptr;
    FSMMachine::Release();
}
