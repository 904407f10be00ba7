/*
 * Advances the shared clock once a frame and swaps deltaTime around fixed steps, so BeginFixedStep
 * and EndFixedStep must be paired.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(double rawDelta, double realtime) {
    if (rawDelta < 0.0) rawDelta = 0.0;
    // A 0.5 s hitch counts as 1/3 s; at time scale 0.5, deltaTime is then 1/6.
    float unscaled = static_cast<float>(rawDelta > kMaxDeltaTime ? kMaxDeltaTime : rawDelta);
    s.unscaledDeltaTime = unscaled;
    s.frameDelta = unscaled * s.timeScale;
    s.deltaTime = s.frameDelta;
    s.unscaledTime += unscaled;
    s.time += s.frameDelta;
    s.realtime = realtime;
    ++s.frameCount;
}

void Time::BeginFixedStep() {
    s.inFixed = true;
    s.deltaTime = s.fixedDeltaTime;
}

void Time::EndFixedStep() {
    s.inFixed = false;
    s.deltaTime = s.frameDelta;
}

void Time::Reset() {
    // The fixed delta survives a reset; the time scale returns to 1.
    float fixed = s.fixedDeltaTime;
    s = detail::TimeState{};
    s.fixedDeltaTime = fixed;
}

}  // namespace engine
