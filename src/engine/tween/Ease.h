#pragma once

namespace engine {

// Curves a tween's progress runs through.
enum class Ease { Linear, InSine, OutSine, InOutSine, OutQuad };

// A tween that is given no ease decelerates towards its end (out-quad), the usual default of
// tweening libraries; game code that wants another curve says so.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of progress t; t is clamped to [0, 1] and the ends map exactly to 0 and 1.
float EvaluateEase(Ease ease, float t);

// "Linear", "InSine", ... for logs and test names.
const char* EaseName(Ease ease);

}  // namespace engine
