#pragma once
#include <vector>

#include "engine/input/Gesture.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

// A pinch: two fingers go down and the gap between them changes by at least `minDistance`. Reported
// as "OnPinch" with the phase Started, then Updated with `delta` each frame (the first carries the
// change since the fingers went down), and Ended when a finger lifts or another joins.
// The mouse wheel stands in for a pinch on the desktop: each wheel step away from the user is a
// pinch opening by `wheelPixels` (towards the user, closing), reported whole in one frame.
class PinchRecognizer : public GestureRecognizer {
  public:
    PinchRecognizer() { requiredFingerCount = 2; }
    float minDistance = 5.0f;    // pixels
    float wheelPixels = 120.0f;  // gap change per wheel step

    void Update() override;
    void OnDisable() override;
    // Fields: those of GestureRecognizer, minDistance, wheelPixels.
    void LoadFields(const nlohmann::json& fields) override;

  private:
    bool Gap(const std::vector<Touch>& touches, float& gap, Vector2& centre) const;
    void Report(ContinuousGesturePhase phase, float delta);
    void Wheel(float steps);

    enum class Phase { Idle, Pending, Active } phase_ = Phase::Idle;
    std::vector<int> fingers_;
    float startGap_ = 0.0f;
    float lastGap_ = 0.0f;
    PinchGesture gesture_;
};

}  // namespace engine
