/*
 * Holds two independent flags: Stop leaves a pause set, and Run does not clear it.
 */
#include "framework/TickBase.h"

void TickBase::Run() {
    isRunning = true;
}

void TickBase::Stop() {
    isRunning = false;
}

void TickBase::Pause() {
    isPause = !isPause;
}

bool TickBase::CouldRun() {
    return isRunning && !isPause;
}

bool TickBase::IsRunning() {
    return isRunning && !isPause;
}
