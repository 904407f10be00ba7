#pragma once
#include <cstdint>

#include "framework/TickBase.h"

// Countdown in whole milliseconds. It may overshoot below zero on its last tick; Reset adds the
// start value to what is left so the overshoot carries into the next period.
class IntCD : public TickBase {
  public:
    explicit IntCD(int32_t value) : org(value), cd(value) {}

    void ResetOrg(int32_t value);
    void Reset();
    void SafeReset();
    bool IsFinish() const;
    int32_t GetLeft() const { return cd; }
    void Tick(int deltaTimeMS) override;

    int32_t org;
    int32_t cd;
};
