#pragma once

// Names of the mini-game's logic events; each holds its own name.
struct ToolEventName {
    static constexpr const char* CarCollideEvent = "CarCollideEvent";
    static constexpr const char* LittleGameStart = "LittleGameStart";
    static constexpr const char* LittleGameEndSuccess = "LittleGameEndSuccess";
    static constexpr const char* LittleGameEndFail = "LittleGameEndFail";
    static constexpr const char* IsInitGameDone = "IsInitGameDone";
    static constexpr const char* AddReward = "AddReward";
    static constexpr const char* NeedCheckSpace = "NeedCheckSpace";
};
