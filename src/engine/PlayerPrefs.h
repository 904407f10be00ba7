#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/PrefsStore.h"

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
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Commits the pending changes; false (reported) when the store refused them, in which case they
    // stay pending and the next Save tries again.
    static bool Save();
};

}  // namespace engine
