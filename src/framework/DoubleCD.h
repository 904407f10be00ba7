#pragma once

#include "framework/TickBase.h"

// Countdown in seconds, ticked with milliseconds like every other tick object.
class DoubleCD : public TickBase {
  public:
    explicit DoubleCD(double value) : org(value), cd(value) {}

    void ResetOrg(double value);
    void Reset();
    void SafeReset();
    bool IsFinish() const;
    double GetLeft() const { return cd; }
    void Tick(int deltaTimeMS) override;

    double org;
    double cd;
};
