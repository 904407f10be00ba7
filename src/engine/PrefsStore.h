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
};

}  // namespace engine
