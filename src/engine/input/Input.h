#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

// Pointer, touch and keyboard state of the current frame. The backend (or an input script) queues
// what happened; the input phase at the start of each frame applies the queue, so "down" and
// "up" read true for exactly one frame. Each button, key or finger changes at most once a frame:
// a press and release that arrive together show as a press this frame and a release the next.
// Positions are screen pixels with the origin at the bottom left.
//
// On the desktop the left mouse button also reads as a finger: while it is held there is a touch
// with id kMouseFingerId (marked `fromMouse`) that goes down, moves and lifts with it, so code that
// reads touches (gestures, "is the finger over the interface") works with a mouse too. Its id is the
// event system's pointer id for the left button, and the event system itself keeps reading the
// mouse as a mouse.
class Input {
  public:
    static constexpr int kMouseFingerId = -1;

    static Vector3 mousePosition();
    // Wheel movement this frame (y: away from the user is positive).
    static Vector2 mouseScrollDelta();
    // Buttons: 0 left, 1 right, 2 middle; any other number reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    static int touchCount();
    // Touches in the order their fingers went down, the mouse's included; throws std::out_of_range
    // for a bad index.
    static Touch GetTouch(int index);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- engine side: events for the next input phase, in the order they happened ---
    static void QueueMouseMove(Vector2 position);
    static void QueueMouseButton(int button, bool pressed);
    static void QueueScroll(Vector2 delta);
    static void QueueKey(KeyCode key, bool pressed);
    // Began, Moved, Ended or Canceled for a finger (Stationary is worked out by the engine).
    static void QueueTouch(int fingerId, TouchPhase phase, Vector2 position);

    // Hooks the latch into the frame's input phase and the reset.
    static void Install(Engine& engine);
    // The input phase: latches the queued events into this frame's state.
    static void BeginFrame();
    // Forgets all state and queued events (engine reset).
    static void Reset();
};

}  // namespace engine
