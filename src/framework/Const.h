#pragma once

#include "engine/core/Vector3.h"

// Marker values shared by the whole game.
struct Const {
    static constexpr int Invalid_Int = -1;
    static constexpr float Invalid_Float = -1.0f;
    // Where templates and hidden scene objects are parked.
    static constexpr engine::Vector3 Invisible_Postion{-10000.0f, -10000.0f, -10000.0f};
    static constexpr float RightAngles = 90.0f;
};
