#pragma once
#include "engine/core/Vector2.h"

namespace engine {

// Where a gesture stands; the values are the ones game code compares with.
enum class GestureRecognitionState { Ready = 0, Started = 1, InProgress = 2, Failed = 3, Ended = 4 };
// The phase of a continuous gesture such as a pinch.
enum class ContinuousGesturePhase { None = 0, Started = 1, Updated = 2, Ended = 3 };

// What every gesture reports. Positions are screen pixels with the origin at the bottom left; for
// several fingers, the average of their positions.
struct Gesture {
    GestureRecognitionState state = GestureRecognitionState::Ready;
    Vector2 startPosition;
    Vector2 position;
    int fingerCount = 0;
};

struct TapGesture : Gesture {};

struct DragGesture : Gesture {
    Vector2 deltaMove;  // pointer movement since the previous report
    Vector2 totalMove;  // since the fingers went down
};

struct PinchGesture : Gesture {
    ContinuousGesturePhase phase = ContinuousGesturePhase::None;
    float delta = 0.0f;  // change of the gap between the fingers since the previous report (pixels)
    float gap = 0.0f;
};

// Components that take gesture messages, found on the recogniser's target object.
class ITapGestureHandler {
  public:
    virtual ~ITapGestureHandler() = default;
    virtual void OnTap(TapGesture& gesture) = 0;
};

class IDragGestureHandler {
  public:
    virtual ~IDragGestureHandler() = default;
    virtual void OnDrag(DragGesture& gesture) = 0;
};

class IPinchGestureHandler {
  public:
    virtual ~IPinchGestureHandler() = default;
    virtual void OnPinch(PinchGesture& gesture) = 0;
};

}  // namespace engine
