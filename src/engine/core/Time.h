#pragma once
#include <cstdint>

namespace engine {

namespace detail {
struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float frameDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    int frameCount = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    bool inFixed = false;
};
}  // namespace detail

// Frame time as the game sees it. The engine's frame loop advances it; tests can drive it directly.
class Time {
  public:
    static constexpr float kMaxDeltaTime = 1.0f / 3.0f;

    static float deltaTime() { return s.deltaTime; }
    static float unscaledDeltaTime() { return s.unscaledDeltaTime; }
    static float time() { return static_cast<float>(s.time); }
    static float unscaledTime() { return static_cast<float>(s.unscaledTime); }
    static double timeAsDouble() { return s.time; }
    static double unscaledTimeAsDouble() { return s.unscaledTime; }
    static float realtimeSinceStartup() { return static_cast<float>(s.realtime); }
    static int frameCount() { return s.frameCount; }
    static float fixedDeltaTime() { return s.fixedDeltaTime; }
    static void set_fixedDeltaTime(float v) { s.fixedDeltaTime = v; }
    static float timeScale() { return s.timeScale; }
    static void set_timeScale(float v) { s.timeScale = v < 0.0f ? 0.0f : v; }
    // Inside a fixed step deltaTime reads the fixed delta, as game code expects.
    static bool inFixedTimeStep() { return s.inFixed; }

    // --- engine side ---
    // Starts a frame of `rawDelta` real seconds (clamped at kMaxDeltaTime for game time).
    static void BeginFrame(double rawDelta, double realtime);
    static void BeginFixedStep();
    static void EndFixedStep();
    static void Reset();

  private:
    static inline detail::TimeState s{};
};

}  // namespace engine
