/*
 * Replaces the process-wide clock, preferences store and log output for the length of one test and
 * puts them back afterwards. Launch drops the hub but leaves the store, which is how a test plays
 * a second start of the game. Tests steer `now` and read what was logged from `errors` and
 * `prefsErrors`.
 */
#pragma once
// A fresh preferences store, data hub, clock and device culture for each saved-record test.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/services/PlayerPrefs.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/PlayerData.h"
#include "game/core/save/SaveStatus.h"

class SavedGameFixture : public ::testing::Test {
  protected:
    // 2024-03-17 10:00:00 local.
    static inline const int64_t kNow = DateTime::FromDate(2024, 3, 17, 10, 0, 0);

    void SetUp() override {
        // A new game takes its localeId from here, as "de-DE".
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        now = kNow;
        // The lambda reads `now` at each call, so assigning to it moves the clock at once.
        DateTime::SetNowSource([this] { return now; });
        engine::PlayerPrefs::SetErrorSink([this](const std::string& m) { prefsErrors.push_back(m); });
        engine::PlayerPrefs::UseMemoryStore();
        engine::Debug::SetEchoToStderr(false);
        hook_ = engine::Debug::AddLogHook(
            [this](const std::string& text, const std::string&, engine::LogType type) {
                if (type == engine::LogType::Error) errors.push_back(text);
            });
        engine::SingletonRegistry::DestroyAll();
    }

    void TearDown() override {
        // Goes first, while the clock and store are still the test's own. The callbacks below
        // capture `this` and have to be gone before the fixture is.
        engine::SingletonRegistry::DestroyAll();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetEchoToStderr(true);
        engine::PlayerPrefs::UseMemoryStore();
        engine::PlayerPrefs::SetErrorSink({});
        DateTime::SetNowSource({});
        unsetenv("LC_ALL");
        // A test that provokes store errors has to clear this list itself.
        EXPECT_TRUE(prefsErrors.empty());
    }

    // Starts the game's data hub as a launch does, with the given stored text (none: nothing stored).
    PlayerData& Launch() {
        // Ends the old hub, so copy what you need from an earlier record before calling this
        // again.
        GlobalDataManager::DestroyInstance();
        return *GlobalDataManager::GetInstance()->playerData;
    }
    PlayerData& LaunchWith(const std::string& stored) {
        engine::PlayerPrefs::SetString(PlayerData::PrefsKey, stored);
        return Launch();
    }
    static std::string Stored() { return engine::PlayerPrefs::GetString(PlayerData::PrefsKey); }
    // The copies of stored texts kept aside, oldest first, and the newest one's text.
    static std::vector<std::string> KeptAsideKeys() {
        return engine::PlayerPrefs::KeysWithPrefix(PlayerData::UnreadableKeyPrefix);
    }
    static std::string KeptAside() {
        const std::vector<std::string> keys = KeptAsideKeys();
        return keys.empty() ? std::string() : engine::PlayerPrefs::GetString(keys.back());
    }

    int64_t now = kNow;
    std::vector<std::string> errors;
    std::vector<std::string> prefsErrors;

  private:
    int hook_ = 0;
};
