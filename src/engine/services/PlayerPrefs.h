#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PrefsStore.h"

namespace engine {

// Player preferences: ints, floats and strings by key. Set*/Delete* change the in-memory view at once;
// Save() writes everything changed since the last save in one atomic commit, so a crash between saves
// loses only those changes and never leaves a half-written entry. Nothing here throws: failures go to
// the error sink and the game keeps running on what it has in memory.
class PlayerPrefs {
  public:
    using ErrorSink = std::function<void(const std::string&)>;
    static constexpr const char* kFileName = "prefs.sqlite3";

    // Saves pending changes to the current store, then switches to dir/prefs.sqlite3 (the directory
    // is created if missing). On failure the error is reported, the file is left as it is, and the
    // preferences live in memory for this run.
    static bool OpenFile(const std::filesystem::path& dir);
    // Like OpenFile, with a fresh in-memory store.
    static void UseMemoryStore();
    // Like OpenFile, with the given store; its committed entries become the current values.
    static bool UseStore(std::shared_ptr<PrefsStore> store);
    // Saves pending changes and detaches the store; afterwards a fresh in-memory store is used.
    static void Close();

    // Where failures are reported; an empty function restores the default (stderr).
    static void SetErrorSink(ErrorSink sink);

    // A missing key, or a key holding another kind, gives the default.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    // Replaces whatever the key held, of any kind.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    // True also for a key whose stored value is none of the three kinds.
    static bool HasKey(std::string_view key);
    // The stored value as text when the key holds something other than a string: an int or float
    // in decimal, or the bytes of a value of another kind; nullopt for a string or a missing key.
    static std::optional<std::string> GetNonString(std::string_view key);
    // The keys that start with the prefix, in order.
    static std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    // Writes and removes a probe entry; false (reported) when the store cannot be written.
    static bool CheckWritable();
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending changes; false (reported) when the store refused them, in which case they
    // stay pending and the next Save tries again. A damaged file is set aside and everything known
    // is written into a fresh one.
    static bool Save();
};

}  // namespace engine
