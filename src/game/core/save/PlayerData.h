#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "game/core/save/PlayerZoo.h"
#include "game/core/save/PlayerZooRecords.h"

// The saved game: one JSON text under the preferences key "PlayerData", read once at start-up into
// the data hub and written back whole on pause, focus loss and quit. The operations below act on
// the hub's record.
class PlayerData {
  public:
    static constexpr const char* PrefsKey = "PlayerData";
    // A stored text that could not be used as it was is kept under this prefix and the UTC time
    // ("PlayerData.unreadable.20240317T090000Z"), so no game is lost silently; the newest few stay.
    static constexpr const char* UnreadableKeyPrefix = "PlayerData.unreadable.";
    static constexpr size_t kKeptAsideCopies = 5;
    // Commits tried before a save counts as failed.
    static constexpr int kSaveAttempts = 3;

    // True only in the run in which the record was created because nothing was stored.
    bool isFirst = false;
    PlayerZoo playerZoo;
    PlayerLittleGame playerLittleGame;
    // The privacy consent choice; saved, and analytics events are written only while it is set.
    bool isConsent = false;

    // The hub's record, loading it first if the hub has none.
    static PlayerData* Load();
    // Reads the stored record, creating and saving a new game when nothing is stored, and repairs
    // field by field what the game cannot play with (the text as found is kept aside and every
    // repair logged).
    static std::unique_ptr<PlayerData> LoadFromPreferences();
    // Writes the record under "PlayerData" and commits the preferences, trying again a few times; a
    // save that still fails is reported (SaveStatus) and the record stays pending for the next one.
    static void Save(const PlayerData& playerData);
    // Stamps the log-out time with the local clock.
    static void Logout();
    // Whole seconds since the log-out time beyond the offline allowance; 0 within it or when the
    // clock went back.
    static double GetOfflineSecond();
    static double GetRealOfflineSecond();

    // Index of the enclosure's entry (the last one if several); throws when there is none.
    static int GetLittleZooIDIndexOfDataIdx(int littleZooID);
    static LittleZooModuleData& GetLittleZooModuleData(int littleZooID);
    // The first entry of that enclosure that is open; false and -1 when none is.
    static bool GetOpenedLittleZooIDIndexOfData(int littleZooID, int& idx);
    // The first gate with that id; throws when there is none.
    static EntryGateData& GetEntryGateIDIndexOfDataIdx(int entryID);
    // The first enclosure not opened yet; -1 when all are open.
    static int GetFirstUnopenLittleZooID();

    template <class V>
    void Fields(V& v) {
        v("isFirst", isFirst);
        v("playerZoo", playerZoo);
        v("playerLittleGame", playerLittleGame);
        v("isConsent", isConsent);
    }
};
