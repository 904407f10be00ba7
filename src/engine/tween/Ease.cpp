/*
 * Bends a tween's linear progress into one of five curves and gives each curve a printable name;
 * both functions are stateless switches over the enum, so a new curve needs a case in each.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

float EvaluateEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr float kHalfPi = Mathf::PI * 0.5f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        // Fast at first: t = 0.5 gives 0.5 * 1.5 = 0.75.
        case Ease::OutQuad:
            return t * (2.0f - t);
    }
    // Only a value outside the enum gets here; it runs straight.
    return t;
}

const char* EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::OutQuad:
            return "OutQuad";
    }
    return "?";
}

}  // namespace engine
