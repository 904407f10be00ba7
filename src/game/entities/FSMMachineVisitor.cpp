/*
 * Clears ownerEntity last, so the visitor is still reachable during the base Release.
 */
#include "game/entities/FSMMachineVisitor.h"

void FSMMachineVisitor::Release() {
    FSMMachine::Release();
    ownerEntity = nullptr;
}
