/*
 * Reads the balloon settings from JSON text into a config that starts with the default values.
 * Each known field is looked up on its own and overwrites its default only when present, so a
 * partial asset is enough. Parse errors and wrong shapes all end in Fail, which throws, so the
 * caller gets a complete config or none.
 */
#include "config/FreeItemAdConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonReader.h"

namespace {

using Json = nlohmann::ordered_json;

// The prefix names the asset in the message. Being noreturn, it lets the code after each check
// rely on the check having passed.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("free_item_ad_config: " + what);
}

// The parser holds numbers as doubles; reading the float from the shortest text of that double
// gives the float nearest the written decimal, without rounding twice.
float ToFloat(const Json& v, const char* field) {
    if (!v.is_number()) Fail(std::string(field) + " is not a number");
    // Whole numbers convert directly; others go through their text, so 0.1 is dumped as "0.1" and
    // read as the nearest float.
    if (v.is_number_integer()) return static_cast<float>(v.get<long long>());
    return std::strtof(v.dump().c_str(), nullptr);
}

}  // namespace

FreeItemAdConfig FreeItemAdConfig::FromJson(const std::string& text) {
    Json root;
    std::string error;
    if (!engine::JsonReader::Parse(text, engine::JsonLimits::Content(), root, error)) Fail(error);
    if (!root.is_object()) Fail("not a JSON object");

    FreeItemAdConfig config;
    if (auto it = root.find("balloonTmpl"); it != root.end()) {
        // An explicit null means no balloon template, the same as an empty string. The other
        // fields do not accept null and throw on it.
        if (it->is_null()) {
            config.balloonTmpl.clear();
        } else if (it->is_string()) {
            config.balloonTmpl = it->get<std::string>();
        } else {
            Fail("balloonTmpl is not a resource path");
        }
    }
    if (auto it = root.find("balloonViewportPos"); it != root.end()) {
        // The size is checked before the three elements are indexed.
        if (!it->is_array() || it->size() != 3) Fail("balloonViewportPos is not [x, y, z]");
        config.balloonViewportPos = {ToFloat((*it)[0], "balloonViewportPos"),
                                     ToFloat((*it)[1], "balloonViewportPos"),
                                     ToFloat((*it)[2], "balloonViewportPos")};
    }
    if (auto it = root.find("balloonShowDuration"); it != root.end())
        config.balloonShowDuration = ToFloat(*it, "balloonShowDuration");
    if (auto it = root.find("balloonShowAnimCurve"); it != root.end()) {
        if (!it->is_array()) Fail("balloonShowAnimCurve is not a list of keys");
        // A given curve replaces the whole list, and an empty array leaves it without keys.
        config.balloonShowAnimCurve.clear();
        for (const Json& key : *it) {
            // Both names must be present before they are read, since indexing a const JSON object
            // by a missing key is undefined.
            if (!key.is_object() || !key.contains("time") || !key.contains("value"))
                Fail("balloonShowAnimCurve key is not {time, value}");
            config.balloonShowAnimCurve.push_back({ToFloat(key["time"], "balloonShowAnimCurve"),
                                                   ToFloat(key["value"], "balloonShowAnimCurve")});
        }
    }
    if (auto it = root.find("balloonLeaveDuration"); it != root.end())
        config.balloonLeaveDuration = ToFloat(*it, "balloonLeaveDuration");
    return config;
}
