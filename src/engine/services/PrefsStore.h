#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// One preference value: int, float or string, like the platform's preferences.
using PrefValue = std::variant<int32_t, float, std::string>;
using PrefsMap = std::map<std::string, PrefValue, std::less<>>;
using PrefsReport = std::function<void(const std::string&)>;
// Entries found in a store that are not an int, float or string (another kind, a blob): their
// stored bytes, by key.
using UnreadablePrefs = std::map<std::string, std::string, std::less<>>;

// The kind names as stored ("int", "float", "string").
inline const char* PrefKindName(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return "int";
        case 1:
            return "float";
        default:
            return "string";
    }
}

// Everything set or deleted since the last save. An entry without a value is a deletion.
struct PrefsChanges {
    bool deleteAll = false;
    std::map<std::string, std::optional<PrefValue>, std::less<>> entries;

    bool empty() const { return !deleteAll && entries.empty(); }
};

// Where committed preferences live. A commit is all or nothing.
class PrefsStore {
  public:
    virtual ~PrefsStore() = default;
    // Every committed entry. Unreadable single entries are skipped and reported; false when the
    // store as a whole cannot be read.
    virtual bool LoadAll(PrefsMap& out, const PrefsReport& report) = 0;
    // Applies the changes in one atomic, durable step; on false nothing of them was applied.
    virtual bool Commit(const PrefsChanges& changes, const PrefsReport& report) = 0;
    // The entries the last LoadAll skipped as unreadable.
    virtual UnreadablePrefs Unreadable() const { return {}; }
    // Writes and removes a probe entry in one commit, so a store that cannot be written is known
    // before anything depends on it.
    virtual bool CheckWritable(const PrefsReport&) { return true; }
    // After a failed Commit: when the failure came from a damaged file, sets that file aside, starts
    // an empty one in its place and returns true (everything must then be written again).
    virtual bool ReplaceDamaged(const PrefsReport&) { return false; }
};

}  // namespace engine
