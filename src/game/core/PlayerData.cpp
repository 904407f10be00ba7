/*
 * Loads, mends and saves the player's record, kept as JSON text in the preferences, and answers
 * lookups on it. Load reads the text once and leaves the record with the data hub; the lookups and
 * the offline clock go through HubRecord, so they trigger that first load themselves. Text that
 * cannot be used, or whose record needed mending, is put aside under a second key. Changes to the
 * record, repairs included, stay in memory until Save writes them.
 */
#include "game/core/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "engine/JsonUtility.h"
#include "engine/PlayerPrefs.h"
#include "framework/BigInteger.h"
#include "framework/Debugger.h"
#include "game/Presentation.h"
#include "game/core/DateTime.h"
#include "game/core/GlobalDataManager.h"

namespace {

using engine::JsonUtility;
using engine::PlayerPrefs;

// The reader leaves a missing or non-object "playerZoo" as a default zoo, which would pass for a
// real one; this probe tells the two apart. Its Fields runs only for an object value.
struct PresenceProbe {
    bool present = false;
    template <class V>
    void Fields(V&) {
        present = true;
    }
};

// Read from the same text in a second pass, naming just the one key whose presence matters.
struct ZooPresence {
    PresenceProbe playerZoo;
    template <class V>
    void Fields(V& v) {
        v("playerZoo", playerZoo);
    }
};

// There is a single key for this, so a later text replaces an earlier one. It is flushed at once,
// before the game can save over the original.
void KeepAside(const std::string& text, const std::string& why) {
    PlayerPrefs::SetString(PlayerData::UnreadableKey, text);
    PlayerPrefs::Save();
    Debugger::LogError(fmt::format("PlayerData: {}; the stored text is kept under \"{}\": {}", why,
                                   PlayerData::UnreadableKey, text));
}

// Builds the record in memory only; storing it is left to the caller.
std::unique_ptr<PlayerData> NewGame(bool isFirst) {
    auto record = std::make_unique<PlayerData>();
    record->playerZoo.SetDefault();
    record->isFirst = isFirst;
    return record;
}

// Returns true only when the level was changed, so the caller can report the repair.
bool ClampLevel(int& level) {
    if (level >= 0) return false;
    level = 0;
    return true;
}

// Mends what would crash the game or corrupt it further; returns what was mended.
std::vector<std::string> RepairFaults(PlayerZoo& zoo) {
    std::vector<std::string> mended;

    std::optional<BigInteger> coin = BigInteger::TryParse(zoo.coin);
    // Text that is not a number and a negative amount are both replaced by "0".
    if (!coin || *coin < 0) {
        mended.push_back(fmt::format("coin \"{}\" set to 0", zoo.coin));
        zoo.coin = "0";
    }

    const auto& tickets = Config::ticketConfig::getInstace();
    const size_t gates = zoo.entryGateList.size();
    // EconomyTables::Ticket throws for a gate without a row, so such gates cannot stay in the
    // list.
    std::erase_if(zoo.entryGateList,
                  [&](const EntryGateData& gate) { return tickets.getCell(gate.entryID) == nullptr; });
    if (zoo.entryGateList.size() != gates)
        mended.push_back(fmt::format("{} unknown entry gates dropped", gates - zoo.entryGateList.size()));

    const auto& enclosures = Config::buildupConfig::getInstace();
    const size_t zoos = zoo.littleZooModuleDatas.size();
    // The same rule for enclosures, which EconomyTables::Buildup looks up by id.
    std::erase_if(zoo.littleZooModuleDatas, [&](const LittleZooModuleData& data) {
        return enclosures.getCell(data.littleZooID) == nullptr;
    });
    if (zoo.littleZooModuleDatas.size() != zoos)
        mended.push_back(
            fmt::format("{} unknown enclosures dropped", zoos - zoo.littleZooModuleDatas.size()));

    PlayerAnimal& animals = zoo.playerAnimal;
    const size_t ids = animals.animalID.size();
    const size_t cells = animals.littleAnimalList.size();
    // Missing ids go to the end, so those already stored keep their positions beside
    // littleAnimalList. With 3 known ids, 2 entries and a table of 5 animals, both lists end up
    // with 5 elements, the new entries being unowned at level 0.
    for (const auto& row : Config::animalupConfig::getInstace().AllData) {
        if (std::find(animals.animalID.begin(), animals.animalID.end(), row.first) == animals.animalID.end())
            animals.animalID.push_back(row.first);
    }
    // The list only grows: surplus entries are left as they are.
    if (animals.littleAnimalList.size() < animals.animalID.size())
        animals.littleAnimalList.resize(animals.animalID.size(), LittleAnimal(AnimalState::NoneOwn, 0));
    if (animals.animalID.size() != ids || animals.littleAnimalList.size() != cells)
        mended.push_back(fmt::format("animal lists of {} ids and {} entries completed to {}", ids, cells,
                                     animals.littleAnimalList.size()));

    bool negative = false;
    // The |= operator runs every call; a short-circuiting || would stop clamping after the first
    // negative level.
    negative |= ClampLevel(zoo.exitGateLevel);
    negative |= ClampLevel(zoo.entryTicketsLevel);
    negative |= ClampLevel(zoo.littleGameLevel);
    for (LittleZooModuleData& data : zoo.littleZooModuleDatas) {
        negative |= ClampLevel(data.littleZooTicketsLevel);
        negative |= ClampLevel(data.littleZooVisitorSeatLevel);
        negative |= ClampLevel(data.littleZooEnterVisitorSpawnLevel);
    }
    for (EntryGateData& gate : zoo.entryGateList)
        negative |= ClampLevel(gate.level);
    negative |= ClampLevel(zoo.parkingCenterData.parkingProfitLevel);
    negative |= ClampLevel(zoo.parkingCenterData.parkingSpaceLevel);
    negative |= ClampLevel(zoo.parkingCenterData.parkingEnterCarSpawnLevel);
    for (LittleAnimal& animal : animals.littleAnimalList)
        negative |= ClampLevel(animal.animalLevel);
    if (negative) mended.push_back("negative levels set to 0");
    return mended;
}

// Load either returns a record or throws, so the pointer is not null here.
PlayerData& HubRecord() {
    return *PlayerData::Load();
}

}  // namespace

// The hub owns the record; callers get a plain pointer and must not delete it.
PlayerData* PlayerData::Load() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    if (!hub->playerData) hub->playerData = LoadFromPreferences();
    return hub->playerData.get();
}

// Returns a usable record or throws. Unusable text leads to a new game, while a readable record
// with faults is mended and kept.
std::unique_ptr<PlayerData> PlayerData::LoadFromPreferences() {
    std::string text = PlayerPrefs::GetString(PrefsKey);
    bool created = false;
    if (text.empty()) {
        // A default game is stored and read back, so a first launch takes the same path as later
        // ones and a store that keeps nothing shows up at once.
        Save(*NewGame(false));
        text = PlayerPrefs::GetString(PrefsKey);
        if (text.empty()) throw std::runtime_error("取本地数据PlayerData异常");
        created = true;
    }

    engine::JsonResult<PlayerData> parsed = JsonUtility::FromJson<PlayerData>(text);
    if (!parsed.ok) {
        KeepAside(text, "the stored text is not a record (" + parsed.error + ")");
        return NewGame(created);
    }
    // Checked only after the text has parsed; without it a record lacking its zoo would pass as a
    // real one with default progress.
    if (!JsonUtility::FromJson<ZooPresence>(text).value.playerZoo.present) {
        KeepAside(text, "the stored record has no zoo part");
        return NewGame(created);
    }

    auto record = std::make_unique<PlayerData>(std::move(parsed.value));
    // The stored flag is overridden: it is true only for the run that found no saved text.
    record->isFirst = created;
    PlayerZoo& zoo = record->playerZoo;
    std::vector<std::string> mended = RepairFaults(zoo);
    // Defaults come after the repairs, because dropping unknown rows may have emptied a list.
    if (zoo.entryGateList.empty()) zoo.SetDefaultEntryGateData();
    if (zoo.littleZooModuleDatas.empty()) zoo.SetDefaultlittleZooData();
    // Compared last, once the list is final. If a stored count of 3 meets a list cut to 2 gates,
    // the count becomes 2.
    if (zoo.numEntryGate != static_cast<int>(zoo.entryGateList.size())) {
        mended.push_back(
            fmt::format("numEntryGate {} set to {}", zoo.numEntryGate, zoo.entryGateList.size()));
        zoo.numEntryGate = static_cast<int>(zoo.entryGateList.size());
    }
    if (!mended.empty()) {
        std::string why = "the stored record was repaired:";
        for (const std::string& m : mended)
            why += " " + m + ";";
        // Removes the semicolon left after the last item.
        why.pop_back();
        KeepAside(text, why);
    }
    return record;
}

void PlayerData::Save(const PlayerData& playerData) {
    const std::string text = JsonUtility::ToJson(playerData);
    // Tested before the write, so a failed conversion cannot replace the stored record with empty
    // text.
    if (text.empty()) {
        const std::string error = "存本地数据PlayerData异常";
        Presentation::Current().SendDesignEvent("PlayerData:Save:Error:" + error);
        throw std::runtime_error(error);
    }
    PlayerPrefs::SetString(PrefsKey, text);
    PlayerPrefs::Save();
}

// Sets the time in memory only; it is lost unless Save follows.
void PlayerData::Logout() {
    HubRecord().playerZoo.lastLogoutTime = DateTime::NowTicks();
}

// Only time beyond the allowance counts. With an allowance of 300, an absence of 1000 seconds
// gives 700, and one of 300 or less gives 0.
double PlayerData::GetOfflineSecond() {
    const double seconds = GetRealOfflineSecond();
    const int allowance = Config::globalConfig::getInstace().MinOfflineSecond;
    return seconds > allowance ? seconds - allowance : 0.0;
}

double PlayerData::GetRealOfflineSecond() {
    const int64_t ticks = DateTime::NowTicks() - HubRecord().playerZoo.lastLogoutTime;
    // Integer division drops the part second, so 2.9 seconds count as 2. A clock set back gives a
    // negative result here, which GetOfflineSecond turns into 0.
    return static_cast<double>(ticks / DateTime::TicksPerSecond);
}

int PlayerData::GetLittleZooIDIndexOfDataIdx(int littleZooID) {
    const auto& datas = HubRecord().playerZoo.littleZooModuleDatas;
    // Searches from the end, so the last of any duplicates wins. The test comes before the
    // decrement takes effect, which keeps the unsigned index from wrapping on an empty list.
    for (size_t i = datas.size(); i-- > 0;) {
        if (datas[i].littleZooID == littleZooID) return static_cast<int>(i);
    }
    throw std::runtime_error(fmt::format("动物栏ID在用户数据中没找到{0}", littleZooID));
}

// The reference points into the list and is valid only until elements are added or removed. An
// unknown id throws.
LittleZooModuleData& PlayerData::GetLittleZooModuleData(int littleZooID) {
    const int idx = GetLittleZooIDIndexOfDataIdx(littleZooID);
    return HubRecord().playerZoo.littleZooModuleDatas[static_cast<size_t>(idx)];
}

// Opened means a ticket level above 0. Unlike the lookup above it searches from the front, and it
// reports failure through false and an idx of -1 instead of throwing.
bool PlayerData::GetOpenedLittleZooIDIndexOfData(int littleZooID, int& idx) {
    const auto& datas = HubRecord().playerZoo.littleZooModuleDatas;
    for (size_t i = 0; i < datas.size(); ++i) {
        if (datas[i].littleZooID == littleZooID && datas[i].littleZooTicketsLevel > 0) {
            idx = static_cast<int>(i);
            return true;
        }
    }
    idx = -1;
    return false;
}

// Returns the gate itself, not an index, so edits reach the record directly; an unknown id throws.
EntryGateData& PlayerData::GetEntryGateIDIndexOfDataIdx(int entryID) {
    for (EntryGateData& gate : HubRecord().playerZoo.entryGateList) {
        if (gate.entryID == entryID) return gate;
    }
    throw std::runtime_error(fmt::format("售票口ID在用户数据中没找到{0}", entryID));
}

// Goes by list order, not by id, and gives -1 when no enclosure is at level 0.
int PlayerData::GetFirstUnopenLittleZooID() {
    for (const LittleZooModuleData& data : HubRecord().playerZoo.littleZooModuleDatas) {
        if (data.littleZooTicketsLevel == 0) return data.littleZooID;
    }
    return -1;
}
