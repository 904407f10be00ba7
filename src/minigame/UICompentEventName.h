#pragma once

// Names of the events the mini-game's pages listen to; each holds its own name.
struct UICompentEventName {
    static constexpr const char* CoinText = "CoinText";
    static constexpr const char* LevelText = "LevelText";
    static constexpr const char* ScheduleSlider = "ScheduleSlider";
    static constexpr const char* SuccessReward = "SuccessReward";
};
