/*
 * Reads a JSON script of timed input actions and plays it into the engine's input queue frame by
 * frame. Parse checks the actions and sorts them by frame; Feed, called with rising frame numbers,
 * walks the list with next_ and queues the input. What has to happen later waits in
 * pendingRelease_, which the next Feed empties, or in later_, where each entry carries its frame.
 * Feed leans on the checks made in Parse, so a script has to load successfully before it is
 * played.
 */
#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"

namespace {

constexpr int kDefaultMoveFrames = 20;
// Touch ids of the two fingers. They have to be the same from Began to Ended, so that the phases
// belong to one gesture.
constexpr int kPinchFingers[2] = {1, 2};

// Writes to out only after both entries have proved to be numbers. A missing key, another type or
// a list of three gives false.
bool Point(const nlohmann::json& j, const char* key, engine::Vector2& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

bool Gap(const nlohmann::json& j, const char* key, float& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number() || it->get<float>() <= 0.0f) return false;
    out = it->get<float>();
    return true;
}

// A missing "frames" gives the default; one that is present must be a whole number from 1 to
// 100000. The range is checked as int64_t before the value is narrowed to int, and the lower bound
// keeps StartDrag and StartPinch from dividing by zero.
bool Frames(const nlohmann::json& j, int& out) {
    auto it = j.find("frames");
    if (it == j.end()) {
        out = kDefaultMoveFrames;
        return true;
    }
    if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > 100000) return false;
    out = it->get<int>();
    return true;
}

// Script points have their origin at the top left, as in a screenshot; the input's at the bottom left.
engine::Vector2 FromTop(engine::Vector2 p) {
    // On a screen 720 high, a script y of 100 becomes 620. The height is read when the action
    // starts, not when the script loads.
    return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

}  // namespace

bool ScriptPlayer::Load(const std::string& file, std::string& error) {
    std::string text;
    if (!engine::JsonReader::ReadFile(file, engine::JsonLimits::Script().maxBytes, text, error)) return false;
    return Parse(text, error);
}

bool ScriptPlayer::Parse(const std::string& text, std::string& error) {
    nlohmann::json doc;
    if (!engine::JsonReader::Parse(text, engine::JsonLimits::Script(), doc, error)) return false;
    if (!doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
        error = "a script is a JSON object with an \"actions\" list";
        return false;
    }
    actions_.clear();
    int index = 0;
    for (const auto& a : doc["actions"]) {
        // Names the action by its place in the file, counted from 0, and returns false so that a
        // check can end in a single return.
        auto fail = [&](const std::string& why) {
            error = fmt::format("action {}: {}", index, why);
            return false;
        };
        if (!a.is_object() || !a.contains("frame") || !a["frame"].is_number_integer() ||
            a["frame"].get<int64_t>() < 0)
            return fail("needs a \"frame\" (a whole number, 0 or more)");
        Action act;
        act.frame = a["frame"].get<int64_t>();
        // The first kind found in this chain decides: an action with both "click" and "tap" plays
        // as a click.
        if (a.contains("click")) {
            const auto& c = a["click"];
            if (!c.is_array() || c.size() != 2 || !c[0].is_number() || !c[1].is_number())
                return fail("\"click\" is [x, y] in screen pixels");
            act.kind = Action::Kind::Click;
            act.point = {c[0].get<float>(), c[1].get<float>()};
        } else if (a.contains("tap")) {
            if (!a["tap"].is_string()) return fail("\"tap\" names an object");
            act.kind = Action::Kind::Tap;
            act.target = a["tap"].get<std::string>();
        } else if (a.contains("key")) {
            // The name is tried here so that Feed can use the parsed key without testing it again.
            if (!a["key"].is_string() || !engine::ParseKeyCode(a["key"].get<std::string>()))
                return fail("\"key\" names a key, such as \"Escape\"");
            act.kind = Action::Kind::Key;
            act.target = a["key"].get<std::string>();
        } else if (a.contains("drag")) {
            const auto& d = a["drag"];
            if (!d.is_object() || !Point(d, "from", act.point) || !Point(d, "to", act.to) ||
                !Frames(d, act.frames))
                return fail("\"drag\" is {\"from\": [x, y], \"to\": [x, y], \"frames\": n (1 or more)}");
            act.kind = Action::Kind::Drag;
        } else if (a.contains("wheel")) {
            if (!a["wheel"].is_number() || a["wheel"].get<float>() == 0.0f)
                return fail("\"wheel\" is a number of wheel steps, not 0");
            act.kind = Action::Kind::Wheel;
            act.amount = a["wheel"].get<float>();
        } else if (a.contains("pinch")) {
            const auto& p = a["pinch"];
            if (!p.is_object() || !Point(p, "at", act.point) || !Gap(p, "from", act.gapFrom) ||
                !Gap(p, "to", act.gapTo) || !Frames(p, act.frames))
                return fail(
                    "\"pinch\" is {\"at\": [x, y], \"from\": gap, \"to\": gap, \"frames\": n}; gaps in "
                    "pixels, "
                    "more than 0");
            act.kind = Action::Kind::Pinch;
        } else if (a.contains("widget")) {
            std::string verb = a.value("do", std::string("click"));
            if (!a["widget"].is_string() || (verb != "click" && verb != "press" && verb != "release"))
                return fail("\"widget\" names a widget path; \"do\" is click, press or release");
            act.kind = Action::Kind::Widget;
            act.target = a["widget"].get<std::string>();
            act.verb = verb;
        } else {
            return fail("needs one of click, tap, key, widget, drag, wheel, pinch");
        }
        actions_.push_back(std::move(act));
        ++index;
    }
    // Feed stops at the first action that lies ahead, so the list has to be in frame order. The
    // stable sort keeps the file's order within a frame: actions at frames 30, 10, 10 play as
    // second, third, first.
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& x, const Action& y) { return x.frame < y.frame; });
    next_ = 0;
    return true;
}

// Takes a point in input coordinates, with the origin at the bottom left. The move is queued first
// so that the press lands at p; the release waits for the next Feed.
void ScriptPlayer::PressAt(engine::Vector2 p) {
    engine::Input::QueueMouseMove(p);
    engine::Input::QueueMouseButton(0, true);
    pendingRelease_.push_back([] { engine::Input::QueueMouseButton(0, false); });
}

void ScriptPlayer::At(int64_t frame, std::function<void()> input) {
    later_.emplace_back(frame, std::move(input));
}

// Presses at once and leaves the rest to later frames. A drag from x 100 to 200 over 4 frames,
// started at frame 10, moves to 125, 150, 175 and 200 on frames 11 to 14 and lets go on frame 15.
void ScriptPlayer::StartDrag(int64_t frame, const Action& a) {
    const engine::Vector2 from = FromTop(a.point), to = FromTop(a.to);
    engine::Input::QueueMouseMove(from);
    engine::Input::QueueMouseButton(0, true);
    for (int k = 1; k <= a.frames; ++k) {
        const engine::Vector2 p = from + (to - from) * (static_cast<float>(k) / static_cast<float>(a.frames));
        At(frame + k, [p] { engine::Input::QueueMouseMove(p); });
    }
    At(frame + a.frames + 1, [] { engine::Input::QueueMouseButton(0, false); });
}

// The fingers sit left and right of the centre at the same height: a gap of 100 around x 300 puts
// them at 250 and 350. The gap changes in equal steps, with the same timing as a drag.
void ScriptPlayer::StartPinch(int64_t frame, const Action& a) {
    const engine::Vector2 at = FromTop(a.point);
    auto fingers = [at](float gap, engine::TouchPhase phase) {
        engine::Input::QueueTouch(kPinchFingers[0], phase, {at.x - gap / 2.0f, at.y});
        engine::Input::QueueTouch(kPinchFingers[1], phase, {at.x + gap / 2.0f, at.y});
    };
    fingers(a.gapFrom, engine::TouchPhase::Began);
    for (int k = 1; k <= a.frames; ++k) {
        const float gap =
            a.gapFrom + (a.gapTo - a.gapFrom) * (static_cast<float>(k) / static_cast<float>(a.frames));
        // Captured by value, together with the centre inside fingers, because these inputs run
        // after this call has returned.
        At(frame + k, [fingers, gap] { fingers(gap, engine::TouchPhase::Moved); });
    }
    const float last = a.gapTo;
    At(frame + a.frames + 1, [fingers, last] { fingers(last, engine::TouchPhase::Ended); });
}

void ScriptPlayer::Feed(int64_t frame) {
    // Releases of the previous frame's presses first: a click is down one frame, up the next.
    auto releases = std::move(pendingRelease_);
    // A moved-from vector has no guaranteed content; clearing it makes sure that presses made
    // below start from an empty list.
    pendingRelease_.clear();
    for (auto& r : releases)
        r();
    // Then the steps of drags and pinches under way.
    std::vector<std::function<void()>> due;
    // Takes everything due up to this frame, so a step is still played if a frame number is
    // skipped. Each input is moved out before its entry is erased, and runs once the erase is
    // done.
    std::erase_if(later_, [&](auto& entry) {
        if (entry.first > frame) return false;
        due.push_back(std::move(entry.second));
        return true;
    });
    for (auto& input : due)
        input();
    // Late actions are played too. A press made here comes after the releases above, so its own
    // release runs in the next Feed.
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            case Action::Kind::Click:
                PressAt(FromTop(a.point));
                break;
            case Action::Kind::Tap: {
                // Object and camera are looked up when the tap is due, so the object need not
                // exist when the script loads. If either is absent, the tap is logged and skipped.
                engine::GameObject* go = engine::GameObject::Find(a.target);
                engine::Camera* cam = engine::Camera::main();
                if (!go || !cam) {
                    engine::Debug::LogWarning(
                        fmt::format("script frame {}: nothing to tap at '{}'", frame, a.target));
                    break;
                }
                // The projected point goes to PressAt as it is; FromTop is for points written in
                // the script.
                engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
                PressAt({s.x, s.y});
                break;
            }
            case Action::Kind::Key: {
                // Parse has accepted this name, so the result holds a value.
                engine::KeyCode k = *engine::ParseKeyCode(a.target);
                engine::Input::QueueKey(k, true);
                pendingRelease_.push_back([k] { engine::Input::QueueKey(k, false); });
                break;
            }
            case Action::Kind::Drag:
                StartDrag(frame, a);
                break;
            case Action::Kind::Wheel:
                engine::Input::QueueScroll({0.0f, a.amount});
                break;
            case Action::Kind::Pinch:
                StartPinch(frame, a);
                break;
            case Action::Kind::Widget:
                // With no handler set, or when the handler returns false, the action is logged and
                // the script goes on.
                if (!widgets_ || !widgets_(a.target, a.verb))
                    engine::Debug::LogWarning(
                        fmt::format("script frame {}: cannot {} the widget '{}'", frame, a.verb, a.target));
                break;
        }
    }
}
