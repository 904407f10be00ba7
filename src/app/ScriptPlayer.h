#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Vector2.h"

// Plays an input script: taps, clicks and key presses at given frames, fed to the engine's input
// as the backend would. A script is JSON:
//   {"actions": [{"frame": 30, "click": [270, 480]},   screen pixels, origin top-left
//                {"frame": 40, "tap": "parking_01"},    a scene object, by name or path
//                {"frame": 50, "key": "Escape"},
//                {"frame": 60, "widget": "UIMain/Button", "do": "click"}]}  (also press, release)
class ScriptPlayer {
  public:
    struct Action {
        int64_t frame = 0;
        enum class Kind { Click, Tap, Key, Widget } kind = Kind::Click;
        engine::Vector2 point{};  // Click, top-left origin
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
    bool finished() const { return next_ >= actions_.size() && pendingRelease_.empty(); }
    const std::vector<Action>& actions() const { return actions_; }

  private:
    void PressAt(engine::Vector2 bottomLeft);
    std::vector<Action> actions_;
    size_t next_ = 0;
    std::vector<std::function<void()>> pendingRelease_;
    WidgetHandler widgets_;
};
