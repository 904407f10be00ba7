/*
 * Keeps save requests and failures in static flags, and passes a failure on to the log and the
 * presentation.
 */
#include "game/core/save/SaveStatus.h"

#include <exception>

#include "engine/core/SingletonRegistry.h"
#include "framework/Debugger.h"
#include "game/Presentation.h"

void SaveStatus::Track() {
    engine::SingletonRegistry::Add(&everFailed_, &Reset);
}

void SaveStatus::RequestSave() {
    Track();
    requested_ = true;
}

void SaveStatus::ReportFailure(const std::string& why) {
    Track();
    everFailed_ = true;
    lastFailed_ = true;
    lastError_ = why;
    Debugger::LogError("PlayerData: the game could not be saved: " + why);
    // The failure is already noted and logged, so a std::exception from showing it must not reach
    // the code that was saving.
    try {
        Presentation::Current().ShowSaveFailed(why);
    } catch (const std::exception& e) {
        Debugger::LogError(std::string("PlayerData: the save failure could not be shown: ") + e.what());
    }
}

void SaveStatus::Reset() {
    everFailed_ = false;
    lastFailed_ = false;
    requested_ = false;
    lastError_.clear();
}
