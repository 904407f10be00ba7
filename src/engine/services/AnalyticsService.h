#pragma once
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

// Stand-in for the analytics services: events are appended as JSON lines to a local file (one
// object per line: service, event, params, frame), and the remote configuration is read from a
// local JSON file of key -> value. Nothing leaves the machine.
class AnalyticsService {
  public:
    using Value = std::variant<int, float, std::string>;
    using Params = std::map<std::string, Value>;

    // The event log file; empty keeps events in memory only (tests read them back).
    static void Open(const std::string& eventLogFile);
    // Starts the service. Calling it again changes nothing.
    static void Initialize();
    static bool isInitializeCalled();

    // Whether the player has agreed to analytics, asked at every event; without an answer to ask
    // (none set) events are kept. An event sent without consent is dropped, not written.
    static void SetConsentSource(std::function<bool()> source);

    // `service` names which of the game's services the event is for ("design", "named", ...).
    static void Event(const std::string& service, const std::string& name, const Params& params = {});
    static int eventCount();
    // The last `n` lines written (newest last).
    static std::string LastEvents(int n);

    // Reads key -> value pairs from a JSON object file. A missing or malformed file leaves the
    // remote configuration not ready; for a file that is there but refused, `error` (and the log)
    // says why, with the line and column of a syntax error.
    static bool LoadRemoteConfig(const std::string& file, std::string* error = nullptr);
    static bool remoteConfigReady();
    static std::string GetRemoteValue(const std::string& key, const std::string& defaultValue);

    static void Reset();
};

}  // namespace engine
