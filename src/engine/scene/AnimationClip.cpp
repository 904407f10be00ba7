/*
 * Turns a content field into a WrapMode, accepting a number or an exact, case-sensitive name and
 * falling back to the caller's default for anything else.
 */
#include "engine/scene/AnimationClip.h"

#include "engine/core/JsonFields.h"

namespace engine {

WrapMode ReadWrapMode(const nlohmann::json& f, const char* key, WrapMode def) {
    const nlohmann::json* v = fields::Get(f, key);
    if (!v) return def;
    // Only whole-number JSON values count: 2 gives Loop, while 2.0 is a float and ends at `def`,
    // as does an unlisted number such as 3.
    if (v->is_number_integer()) {
        switch (v->get<int>()) {
            case 0:
                return WrapMode::Default;
            case 1:
                return WrapMode::Once;
            case 2:
                return WrapMode::Loop;
            case 4:
                return WrapMode::PingPong;
            case 8:
                return WrapMode::ClampForever;
            default:
                return def;
        }
    }
    if (!v->is_string()) return def;
    const std::string s = v->get<std::string>();
    if (s == "Default") return WrapMode::Default;
    if (s == "Once" || s == "Clamp") return WrapMode::Once;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    if (s == "ClampForever") return WrapMode::ClampForever;
    return def;
}

}  // namespace engine
