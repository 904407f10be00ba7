#pragma once
#include <vector>

#include "engine/input/Gesture.h"
#include "engine/input/GestureRecognizer.h"

namespace engine {

// A drag: `requiredFingerCount` fingers go down and move. Once they have moved far enough
// (HasMovedEnough) the recogniser asks CanBegin, once: a drag it refuses fails and waits for the
// fingers to lift. An accepted drag is reported as "OnDrag" with the state Started, then InProgress
// with `deltaMove` each frame (the first carries the movement since the fingers went down, so the
// drag follows them from the start), and Ended when a finger lifts or another joins.
class DragRecognizer : public GestureRecognizer {
  public:
    float moveTolerance = 10.0f;  // pixels: the fingers' average distance from where they went down
    // With two fingers or more, they must move the same way.
    bool applySameDirectionConstraint = false;

    // Whether the drag may begin: the base test and the movement conditions.
    virtual bool CanBegin(const DragGesture& gesture, const std::vector<Touch>& touches);

    void Update() override;
    // A drag in progress ends.
    void OnDisable() override;
    // Fields: those of GestureRecognizer, moveTolerance, applySameDirectionConstraint.
    void LoadFields(const nlohmann::json& fields) override;

  protected:
    // The base test: the recogniser is on and exactly the required fingers are down.
    bool BaseCanBegin(const DragGesture& gesture, const std::vector<Touch>& touches) const;
    // The movement conditions: average distance from the start at least `moveTolerance`, every
    // finger moving, and the same way when that is asked for.
    bool HasMovedEnough(const DragGesture& gesture, const std::vector<Touch>& touches) const;

  private:
    void Pend(const std::vector<Touch>& touches, const std::vector<int>& ids);
    std::vector<Touch> Fingers(const std::vector<Touch>& touches) const;
    void Report(GestureRecognitionState state, Vector2 delta);
    void End(const std::vector<Touch>& touches);

    enum class Phase { Idle, Pending, Active, Refused } phase_ = Phase::Idle;
    std::vector<int> fingers_;
    std::vector<Vector2> starts_;  // per finger
    DragGesture gesture_;
    Vector2 last_;
};

}  // namespace engine
