/*
 * Clears owner first, so the base Release already finds it null.
 */
#include "game/entities/FSMFollowPathVendralSimply.h"

void FSMFollowPathVendralSimply::Release() {
    owner = nullptr;
    FSMMachine::Release();
}
