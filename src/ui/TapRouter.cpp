/*
 * Keeps the current tap router in one file-level pointer that does not own it.
 */
#include "ui/TapRouter.h"

#include "engine/core/SingletonRegistry.h"

namespace {
TapRouter* g_current = nullptr;
void Forget() {
    g_current = nullptr;
}
}  // namespace

TapRouter::~TapRouter() {
    // A router that has already been replaced must leave its successor in place.
    if (g_current == this) g_current = nullptr;
}

TapRouter* TapRouter::Current() {
    return g_current;
}

void TapRouter::SetCurrent(TapRouter* router) {
    g_current = router;
    // Lets the registry reset the pointer through Forget.
    engine::SingletonRegistry::Add(&g_current, &Forget);
}
