#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector2.h"

// Plays an input script: taps, clicks, drags, wheel turns, pinches and key presses at given frames,
// fed to the engine's input as the backend would. A script is JSON:
//   {"actions": [{"frame": 30, "click": [270, 480]},   screen pixels, origin top-left
//                {"frame": 40, "tap": "parking_01"},    a scene object, by name or path
//                {"frame": 50, "key": "Escape"},
//                {"frame": 60, "widget": "UIMain/Button", "do": "click"},  (also press, release)
//                {"frame": 70, "drag": {"from": [270, 700], "to": [270, 300], "frames": 30}},
//                {"frame": 110, "wheel": 3},           wheel steps; away from the player (zoom in) > 0
//                {"frame": 120, "pinch": {"at": [270, 480], "from": 100, "to": 300, "frames": 20}}]}
// A drag presses the left mouse button at `from` in its frame, moves the pointer in equal steps to
// `to` over the next `frames` frames (default 20) and lets go in the frame after. A pinch puts two
// fingers down side by side around `at`, `from` pixels apart, spreads or closes them to `to` pixels
// apart over `frames` frames (default 20) and lifts them in the frame after.
class ScriptPlayer {
  public:
    struct Action {
        int64_t frame = 0;
        enum class Kind { Click, Tap, Key, Widget, Drag, Wheel, Pinch } kind = Kind::Click;
        engine::Vector2 point{};  // Click, Drag from, Pinch centre: top-left origin
        engine::Vector2 to{};     // Drag
        float amount = 0.0f;      // Wheel steps
        float gapFrom = 0.0f;     // Pinch
        float gapTo = 0.0f;       // Pinch
        int frames = 0;           // Drag, Pinch: frames of movement
        std::string target;       // Tap: object; Key: key name; Widget: path
        std::string verb;         // Widget: click, press, release
    };
    // Widgets are acted on by the interface layer; until it is hooked in, widget actions fail.
    using WidgetHandler = std::function<bool(const std::string& path, const std::string& verb)>;

    // Parses the script; false with `error` on malformed input.
    bool Load(const std::string& file, std::string& error);
    bool Parse(const std::string& text, std::string& error);
    void SetWidgetHandler(WidgetHandler h) { widgets_ = std::move(h); }

    // Queues the input of frame `frame` (0-based, called before the frame runs). Problems (a tap on
    // an object that is not there) are logged, not fatal: a script is a player, and players miss.
    void Feed(int64_t frame);
    bool finished() const { return next_ >= actions_.size() && pendingRelease_.empty() && later_.empty(); }
    const std::vector<Action>& actions() const { return actions_; }

  private:
    void PressAt(engine::Vector2 bottomLeft);
    void StartDrag(int64_t frame, const Action& a);
    void StartPinch(int64_t frame, const Action& a);
    void At(int64_t frame, std::function<void()> input);
    std::vector<Action> actions_;
    size_t next_ = 0;
    std::vector<std::function<void()>> pendingRelease_;
    // Input of the frames to come (drags and pinches), in the order it was scheduled.
    std::vector<std::pair<int64_t, std::function<void()>>> later_;
    WidgetHandler widgets_;
};
