#pragma once
#include <vector>

#include "engine/input/Gesture.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

// A tap: the fingers go down (in the same frame) and lift again without moving further than `moveTolerance`
// from where they went down, and no other finger joins in. Reported once, when they lift, as "OnTap" with the
// state Ended.
class TapRecognizer : public GestureRecognizer {
  public:
    float moveTolerance = 10.0f;  // pixels

    void Update() override;
    void OnDisable() override { Reset(); }
    // Fields: those of GestureRecognizer and moveTolerance.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    void Reset();

    enum class Phase { Idle, Pressed, Failed } phase_ = Phase::Idle;
    std::vector<int> fingers_;
    TapGesture gesture_;
};

}  // namespace engine
