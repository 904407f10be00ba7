#pragma once
#include "framework/Singleton.h"

// Where the free-item balloon is in its cycle.
enum class FreeItemAdState {
    Unstart = 0,
    CoolDown = 1,
    Opening = 2,
    Opened = 3,
    Closing = 4,
    ViewOpened = 5,
};

// The balloon's state and timer, in memory only: every run starts with the first balloon a minute
// away.
class MiscModel : public Singleton<MiscModel> {
  public:
    bool inited = false;
    FreeItemAdState freeItemAdState = FreeItemAdState::Unstart;
    // Seconds counted towards the next balloon.
    float elapseTime = 0.0f;

    MiscModel() = default;
    void Init() override;

    // The tutorial is over (the saved record's isGuide is clear).
    static bool IsTutorialComplete();
};
