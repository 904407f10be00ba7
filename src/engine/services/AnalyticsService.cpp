/*
 * Turns each event into one JSON line that goes into a short in-memory queue and, when a log path
 * is set, onto the end of that file. Remote configuration is a separate string map, filled from a
 * JSON file and served only after a load succeeds. Both live in a single State reached through
 * S(), with no locking around it.
 */
#include "engine/services/AnalyticsService.h"

#include <deque>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/JsonReader.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    bool registered = false;
    std::string logFile;
    bool initialized = false;
    bool remoteReady = false;
    std::map<std::string, std::string> remote;
    std::deque<std::string> recent;
    int count = 0;
    std::function<bool()> consent;
};
State& S() {
    static State s;
    // Registered on first use after every reset, so the registry resets it with the rest of a run.
    if (!s.registered) {
        s.registered = true;
        SingletonRegistry::Add(&s, &AnalyticsService::Reset);
    }
    return s;
}
constexpr size_t kRecentLines = 64;
}  // namespace

void AnalyticsService::Open(const std::string& eventLogFile) {
    S().logFile = eventLogFile;
}

void AnalyticsService::Initialize() {
    S().initialized = true;
}

bool AnalyticsService::isInitializeCalled() {
    return S().initialized;
}

void AnalyticsService::SetConsentSource(std::function<bool()> source) {
    S().consent = std::move(source);
}

void AnalyticsService::Event(const std::string& service, const std::string& name, const Params& params) {
    // Asked before anything is built, so a refused event changes neither the count nor the kept
    // lines.
    if (S().consent && !S().consent()) return;
    nlohmann::ordered_json j;
    j["service"] = service;
    j["event"] = name;
    // Starts as an object so that an event without parameters logs {} rather than null.
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [k, v] : params)
        std::visit([&](const auto& x) { p[k] = x; }, v);
    j["params"] = p;
    j["frame"] = Time::frameCount();
    // dump() throws on strings that are not valid UTF-8; at this point the count and queue are
    // still untouched.
    std::string line = j.dump();
    State& s = S();
    ++s.count;
    s.recent.push_back(line);
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
    if (!s.logFile.empty()) {
        std::ofstream out(s.logFile, std::ios::app);
        out << line << '\n';
    }
}

int AnalyticsService::eventCount() {
    return S().count;
}

std::string AnalyticsService::LastEvents(int n) {
    const auto& r = S().recent;
    std::string out;
    // With 10 lines kept and n = 3 the copy starts at index 7; a larger n gives every kept line,
    // at most 64 however high the count is.
    size_t start = n >= static_cast<int>(r.size()) ? 0 : r.size() - static_cast<size_t>(n);
    for (size_t i = start; i < r.size(); ++i)
        out += r[i] + "\n";
    return out;
}

bool AnalyticsService::LoadRemoteConfig(const std::string& file, std::string* error) {
    State& s = S();
    // Cleared first, so a failed reload does not leave old values in use.
    s.remote.clear();
    s.remoteReady = false;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    nlohmann::json doc;
    std::string why;
    if (JsonReader::ParseFile(file, JsonLimits::RemoteConfig(), doc, why) && !doc.is_object())
        why = "the top level is not a JSON object";
    if (!why.empty()) {
        Debug::LogWarning("remote configuration " + file + ": " + why + "; ignored");
        if (error) *error = why;
        return false;
    }
    for (const auto& [k, v] : doc.items())
        s.remote[k] = v.is_string() ? v.get<std::string>() : v.dump();
    s.remoteReady = true;
    return true;
}

bool AnalyticsService::remoteConfigReady() {
    return S().remoteReady;
}

std::string AnalyticsService::GetRemoteValue(const std::string& key, const std::string& defaultValue) {
    const State& s = S();
    auto it = s.remote.find(key);
    return s.remoteReady && it != s.remote.end() ? it->second : defaultValue;
}

void AnalyticsService::Reset() {
    // This also clears the log path, the consent source and `registered`, so the next S()
    // registers again.
    S() = State{};
}

}  // namespace engine
