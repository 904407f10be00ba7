#include "app/ScriptPlayer.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Camera.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

bool ScriptPlayer::Load(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file;
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), error);
}

bool ScriptPlayer::Parse(const std::string& text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("actions") || !doc["actions"].is_array()) {
        error = "a script is a JSON object with an \"actions\" list";
        return false;
    }
    actions_.clear();
    int index = 0;
    for (const auto& a : doc["actions"]) {
        auto fail = [&](const std::string& why) {
            error = fmt::format("action {}: {}", index, why);
            return false;
        };
        if (!a.is_object() || !a.contains("frame") || !a["frame"].is_number_integer() ||
            a["frame"].get<int64_t>() < 0)
            return fail("needs a \"frame\" (a whole number, 0 or more)");
        Action act;
        act.frame = a["frame"].get<int64_t>();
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
            if (!a["key"].is_string() || !engine::ParseKeyCode(a["key"].get<std::string>()))
                return fail("\"key\" names a key, such as \"Escape\"");
            act.kind = Action::Kind::Key;
            act.target = a["key"].get<std::string>();
        } else if (a.contains("widget")) {
            std::string verb = a.value("do", std::string("click"));
            if (!a["widget"].is_string() || (verb != "click" && verb != "press" && verb != "release"))
                return fail("\"widget\" names a widget path; \"do\" is click, press or release");
            act.kind = Action::Kind::Widget;
            act.target = a["widget"].get<std::string>();
            act.verb = verb;
        } else {
            return fail("needs one of click, tap, key, widget");
        }
        actions_.push_back(std::move(act));
        ++index;
    }
    std::stable_sort(actions_.begin(), actions_.end(),
                     [](const Action& x, const Action& y) { return x.frame < y.frame; });
    next_ = 0;
    return true;
}

void ScriptPlayer::PressAt(engine::Vector2 p) {
    engine::Input::QueueMouseMove(p);
    engine::Input::QueueMouseButton(0, true);
    pendingRelease_.push_back([] { engine::Input::QueueMouseButton(0, false); });
}

void ScriptPlayer::Feed(int64_t frame) {
    // Releases of the previous frame's presses first: a click is down one frame, up the next.
    auto releases = std::move(pendingRelease_);
    pendingRelease_.clear();
    for (auto& r : releases)
        r();
    while (next_ < actions_.size() && actions_[next_].frame <= frame) {
        const Action& a = actions_[next_++];
        switch (a.kind) {
            case Action::Kind::Click:
                PressAt({a.point.x, static_cast<float>(engine::Screen::height()) - a.point.y});
                break;
            case Action::Kind::Tap: {
                engine::GameObject* go = engine::GameObject::Find(a.target);
                engine::Camera* cam = engine::Camera::main();
                if (!go || !cam) {
                    engine::Debug::LogWarning(
                        fmt::format("script frame {}: nothing to tap at '{}'", frame, a.target));
                    break;
                }
                engine::Vector3 s = cam->WorldToScreenPoint(go->transform()->position());
                PressAt({s.x, s.y});
                break;
            }
            case Action::Kind::Key: {
                engine::KeyCode k = *engine::ParseKeyCode(a.target);
                engine::Input::QueueKey(k, true);
                pendingRelease_.push_back([k] { engine::Input::QueueKey(k, false); });
                break;
            }
            case Action::Kind::Widget:
                if (!widgets_ || !widgets_(a.target, a.verb))
                    engine::Debug::LogWarning(
                        fmt::format("script frame {}: cannot {} the widget '{}'", frame, a.verb, a.target));
                break;
        }
    }
}
