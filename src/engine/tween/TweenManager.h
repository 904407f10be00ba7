#pragma once
#include <memory>

namespace engine {

class Engine;
class Object;
class TweenCore;

// Steps every running tween once a frame (after the routines) and finds them by target.
class TweenManager {
  public:
    // Stops the tweens tied to `target` (also those nested in sequences); with `complete` they
    // first jump to their ends and complete. Returns how many were stopped.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    // Top-level tweens and sequences still running.
    static int activeCount();

    // --- engine side ---
    // Hooks the tween step into the frame (after the routines) and the reset.
    static void Install(Engine& engine);
    static void Add(std::shared_ptr<TweenCore> core);
    // One frame: advances every top-level tween by the frame's scaled or unscaled delta.
    static void Update();
    // Drops every tween without completing it (engine reset).
    static void Clear();
};

}  // namespace engine
