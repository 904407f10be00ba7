/*
 * Finds the object that gets gesture messages, loads the shared settings and turns Input's touches
 * into lists the concrete recognisers can compare. LoadFields stores the target's path, and Start
 * looks it up once. A recogniser takes one AllTouches snapshot per Update and passes it to the
 * counting and averaging helpers, so they all judge the same fingers.
 */
#include "engine/input/GestureRecognizer.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/input/Input.h"
#include "engine/scene/Screen.h"

namespace engine {

// A path that found nothing gives null, not the own object, and Deliver then drops the message.
// Without a path, a target that is gone falls back to the own object.
GameObject* GestureRecognizer::target() const {
    if (GameObject* go = target_.get()) return go;
    return targetPath_.empty() ? gameObject() : nullptr;
}

// At 254 dpi, 100 pixels are 100 / 254 * 2.54 = 1 cm.
float GestureRecognizer::PixelsToCentimetres(float pixels) {
    return pixels / Screen::dpi() * 2.54f;
}

// A live target given through set_target before Start wins over the path.
void GestureRecognizer::Start() {
    if (target_.get() || targetPath_.empty()) return;
    target_ = Ref<GameObject>(GameObject::Find(targetPath_));
    if (!target_.get())
        Debug::LogWarning(fmt::format("{} on '{}': no target object '{}'", ComponentRegistry::TypeName(*this),
                                      gameObject()->name(), targetPath_));
}

void GestureRecognizer::LoadFields(const nlohmann::json& f) {
    requiredFingerCount = fields::Read<int>(f, "requiredFingerCount", requiredFingerCount);
    targetPath_ = fields::Read<std::string>(f, "target", targetPath_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

std::vector<Touch> GestureRecognizer::AllTouches() {
    std::vector<Touch> out;
    out.reserve(static_cast<size_t>(Input::touchCount()));
    for (int i = 0; i < Input::touchCount(); ++i)
        out.push_back(Input::GetTouch(i));
    return out;
}

int GestureRecognizer::DownCount(const std::vector<Touch>& touches) {
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), IsDown));
}

std::vector<int> GestureRecognizer::DownIds(const std::vector<Touch>& touches) {
    std::vector<int> ids;
    for (const Touch& t : touches)
        if (IsDown(t)) ids.push_back(t.fingerId);
    return ids;
}

// `out` is written only on success, so a caller must check the result before using it.
bool GestureRecognizer::Average(const std::vector<Touch>& touches, const std::vector<int>& ids,
                                Vector2& out) {
    if (ids.empty()) return false;
    Vector2 sum;
    for (int id : ids) {
        auto it =
            std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == id; });
        if (it == touches.end()) return false;
        sum += it->position;
    }
    out = sum / static_cast<float>(ids.size());
    return true;
}

}  // namespace engine
