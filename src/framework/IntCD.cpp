/*
 * Counts whole milliseconds down while running; SafeReset adds a period only once the count has
 * run out.
 */
#include "framework/IntCD.h"

void IntCD::ResetOrg(int32_t value) {
    org = value;
    cd = value;
}

void IntCD::Reset() {
    cd = cd + org;
}

void IntCD::SafeReset() {
    if (cd <= 0) cd = cd + org;
}

bool IntCD::IsFinish() const {
    return cd < 1;
}

void IntCD::Tick(int deltaTimeMS) {
    if (CouldRun() && cd >= 1) cd -= deltaTimeMS;
}
