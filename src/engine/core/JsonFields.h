/*
 * Looks up members of a JSON object and checks their type before converting, so a bad value costs
 * one field and not the whole load.
 */
#pragma once
// Reading component fields from content JSON with defaults for what is absent or malformed.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine::fields {

// The pointer leads into j and is good only while j lives unchanged. A member holding null is
// still found; the readers' type checks turn it away.
inline const nlohmann::json* Get(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

template <class T>
T Read(const nlohmann::json& j, const char* key, T def) {
    const nlohmann::json* v = Get(j, key);
    if (!v) return def;
    if constexpr (std::is_same_v<T, bool>) {
        return v->is_boolean() ? v->get<bool>() : def;
    } else if constexpr (std::is_arithmetic_v<T>) {
        // Accepts integers and fractions alike, so 2.7 read as an int gives 2.
        return v->is_number() ? v->get<T>() : def;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return v->is_string() ? v->get<std::string>() : def;
    } else {
        return def;
    }
}

// Two numbers are enough, and z is then 0, not the default's z. One element that is not a number
// rejects the whole array.
inline Vector3 ReadVector3(const nlohmann::json& j, const char* key, Vector3 def) {
    const nlohmann::json* v = Get(j, key);
    if (!v || !v->is_array() || v->size() < 2) return def;
    for (auto& e : *v)
        if (!e.is_number()) return def;
    return {(*v)[0].get<float>(), (*v)[1].get<float>(), v->size() > 2 ? (*v)[2].get<float>() : 0.0f};
}

// Only the first two elements are checked; longer arrays pass and the rest is ignored.
inline Vector2 ReadVector2(const nlohmann::json& j, const char* key, Vector2 def) {
    const nlohmann::json* v = Get(j, key);
    if (!v || !v->is_array() || v->size() < 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) return def;
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

// Colours as [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
Color ReadColor(const nlohmann::json& j, const char* key, Color def);

}  // namespace engine::fields
