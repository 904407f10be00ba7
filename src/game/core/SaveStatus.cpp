/*
 * Sets the failure flags and text before it logs and calls the listener, so they already hold when
 * the listener looks.
 */
#include "game/core/SaveStatus.h"

#include <exception>

#include "framework/Debugger.h"

void SaveStatus::ReportFailure(const std::string& why) {
    everFailed_ = true;
    lastFailed_ = true;
    lastError_ = why;
    Debugger::LogError("PlayerData: the game could not be saved: " + why);
    try {
        // A std::exception from the listener is logged and stops here.
        if (listener_) listener_(why);
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("PlayerData: the save failure could not be shown: ") + e.what());
    }
}

void SaveStatus::Reset() {
    everFailed_ = false;
    lastFailed_ = false;
    requested_ = false;
    lastError_.clear();
    listener_ = nullptr;
}
