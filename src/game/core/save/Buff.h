#pragma once
#include "framework/DoubleCD.h"
#include "framework/TickBase.h"
#include "game/core/save/BuffType.h"

// A timed boost from the boost table, counted down in seconds. Kept by value in the saved record;
// the tick flags of the boost and of its countdown are not saved, so a loaded boost is stopped.
class Buff : public TickBase {
  public:
    int buffID = 0;
    DoubleCD CD{0.0};
    BuffType buffType{};
    float buffVal = 0.0f;
    bool couldCombine = false;

    // From the boost row: its type, duration, multiple and merge flag. An id without a row throws.
    void Init(int buffID);
    // The same, with `leftTime` seconds on the countdown instead of the row's duration.
    void Init(int buffID, double leftTime);
    void Tick(int deltaTimeMS) override;
    // Still counting: time left above 0.
    bool IsVaild() const;
    void Release() {}

    template <class V>
    void Fields(V& v) {
        v("buffID", buffID);
        SavedCD saved{CD};
        v("CD", saved);
        v("buffType", buffType);
        v("buffVal", buffVal);
        v("couldCombine", couldCombine);
    }

  private:
    // The countdown is saved as its duration and time left only.
    struct SavedCD {
        DoubleCD& cd;
        template <class V>
        void Fields(V& v) {
            v("org", cd.org);
            v("cd", cd.cd);
        }
    };
};
