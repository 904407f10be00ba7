#pragma once
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as read in this frame; positions in screen pixels, origin bottom-left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
    // The held left mouse button seen as a finger (Input::kMouseFingerId), not a real touch.
    bool fromMouse = false;
};

}  // namespace engine
