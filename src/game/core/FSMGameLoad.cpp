/*
 * Clears the owner pointer before running the base machine's Release.
 */
#include "game/core/FSMGameLoad.h"

void FSMGameLoad::Release() {
    ownerEntity = nullptr;
    FSMMachine::Release();
}
