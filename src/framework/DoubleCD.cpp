/*
 * Counts seconds down while running; both resets add the start value, so any overshoot shortens
 * the next period.
 */
#include "framework/DoubleCD.h"

void DoubleCD::ResetOrg(double value) {
    org = value;
    cd = value;
}

void DoubleCD::Reset() {
    cd = cd + org;
}

void DoubleCD::SafeReset() {
    if (cd <= 0.0) cd = cd + org;
}

bool DoubleCD::IsFinish() const {
    return cd <= 0.0;
}

void DoubleCD::Tick(int deltaTimeMS) {
    if (CouldRun() && cd > 0.0) cd = cd - deltaTimeMS / 1000.0;
}
