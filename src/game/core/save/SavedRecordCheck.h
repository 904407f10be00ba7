#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "game/core/save/PlayerData.h"

// Reads a stored record field by field and mends what the game cannot play with: a field of the
// wrong JSON type or missing keeps its default, text that is not valid UTF-8 is not taken, ids the
// tables do not know and repeated ids are dropped, levels are kept within the tables' limits and
// the counts derived from the lists are recomputed. Every change is listed in `repairs`, so the
// caller can log it and keep the text it was given.
class SavedRecordCheck {
  public:
    struct Result {
        // False when the text yields no record at all (not JSON, not an object, no zoo part).
        bool usable = false;
        std::string error;
        PlayerData record;
        std::vector<std::string> repairs;
    };

    static Result Read(std::string_view text);
    // The table checks alone, on a record already in memory.
    static void Repair(PlayerZoo& zoo, std::vector<std::string>& repairs);
    // The text with every byte that is not part of valid UTF-8 replaced by U+FFFD; `replaced`
    // counts them.
    static std::string ReplaceInvalidUtf8(std::string_view text, size_t& replaced);
};
