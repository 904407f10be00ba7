#include "game/core/save/PlayerData.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/globalConfig.h"
#include "engine/core/JsonUtility.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/Debugger.h"
#include "game/Presentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"
#include "game/core/save/SaveStatus.h"
#include "game/core/save/SavedRecordCheck.h"

namespace {

using engine::JsonUtility;
using engine::PlayerPrefs;

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Keeps the text as it was found under a key of its own, dropping the oldest copies beyond the
// few kept, and logs why; nothing is written over an earlier copy.
// Oldest first: by time, then by the number a copy of the same second carries (none is 1).
std::pair<std::string, int> KeptAsideOrder(const std::string& key) {
    const std::string rest = key.substr(std::string_view(PlayerData::UnreadableKeyPrefix).size());
    const size_t dash = rest.find('-');
    int n = 1;
    if (dash != std::string::npos) {
        const std::string digits = rest.substr(dash + 1);
        std::from_chars(digits.data(), digits.data() + digits.size(), n);
    }
    return {rest.substr(0, dash), n};
}

// Keeps the text as it was found under a key of its own, dropping the oldest copies beyond the
// few kept, and logs why; nothing is written over an earlier copy.
void KeepAside(const std::string& text, const std::string& why) {
    const std::string stamp = UtcStamp();
    std::vector<std::string> kept = PlayerPrefs::KeysWithPrefix(PlayerData::UnreadableKeyPrefix);
    // A number above every copy of this second, even of those already dropped.
    int n = 0;
    for (const std::string& k : kept)
        if (auto [time, number] = KeptAsideOrder(k); time == stamp) n = std::max(n, number);
    const std::string key =
        std::string(PlayerData::UnreadableKeyPrefix) + stamp + (n == 0 ? "" : "-" + std::to_string(n + 1));
    PlayerPrefs::SetString(key, text);
    kept.push_back(key);
    std::sort(kept.begin(), kept.end(), [](const std::string& a, const std::string& b) {
        return KeptAsideOrder(a) < KeptAsideOrder(b);
    });
    for (size_t i = 0; i + PlayerData::kKeptAsideCopies < kept.size(); ++i)
        PlayerPrefs::DeleteKey(kept[i]);
    if (!PlayerPrefs::Save()) SaveStatus::ReportFailure("the stored record could not be kept aside");
    Debugger::LogError(
        fmt::format("PlayerData: {}; the stored text is kept under \"{}\": {}", why, key, text));
}

std::unique_ptr<PlayerData> NewGame(bool isFirst) {
    auto record = std::make_unique<PlayerData>();
    record->playerZoo.SetDefault();
    record->isFirst = isFirst;
    return record;
}

std::string Joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts)
        out += (out.empty() ? "" : "; ") + part;
    return out;
}

PlayerData& HubRecord() {
    return *PlayerData::Load();
}

}  // namespace

PlayerData* PlayerData::Load() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    if (!hub->playerData) hub->playerData = LoadFromPreferences();
    return hub->playerData.get();
}

std::unique_ptr<PlayerData> PlayerData::LoadFromPreferences() {
    // A value of another kind (or one the store could not read) is somebody's game too.
    if (std::optional<std::string> other = PlayerPrefs::GetNonString(PrefsKey)) {
        KeepAside(*other, "the stored record is not text");
        return NewGame(false);
    }
    std::string text = PlayerPrefs::GetString(PrefsKey);
    bool created = false;
    if (text.empty()) {
        Save(*NewGame(false));
        text = PlayerPrefs::GetString(PrefsKey);
        if (text.empty()) throw std::runtime_error("取本地数据PlayerData异常");
        created = true;
    }

    SavedRecordCheck::Result read = SavedRecordCheck::Read(text);
    if (!read.usable) {
        const std::string why = read.error.empty() ? "no record" : read.error;
        KeepAside(text, "the stored text is not a record (" + why + ")");
        return NewGame(created);
    }

    auto record = std::make_unique<PlayerData>(std::move(read.record));
    record->isFirst = created;
    PlayerZoo& zoo = record->playerZoo;
    std::vector<std::string>& mended = read.repairs;
    if (zoo.entryGateList.empty()) {
        mended.push_back("no entry gate: the first gate is used");
        zoo.SetDefaultEntryGateData();
    }
    if (zoo.littleZooModuleDatas.empty()) {
        mended.push_back("no enclosure: the first groups are used");
        zoo.SetDefaultlittleZooData();
    }
    if (zoo.numEntryGate != static_cast<int>(zoo.entryGateList.size())) {
        mended.push_back(
            fmt::format("numEntryGate {} set to {}", zoo.numEntryGate, zoo.entryGateList.size()));
        zoo.numEntryGate = static_cast<int>(zoo.entryGateList.size());
    }
    if (!mended.empty()) KeepAside(text, "the stored record was repaired: " + Joined(mended));
    return record;
}

void PlayerData::Save(const PlayerData& playerData) {
    // The autosave writes a text of nearly the same length each time: its storage is kept.
    static std::string text;
    if (!JsonUtility::ToJson(playerData, text) || text.empty()) {
        const std::string error = "存本地数据PlayerData异常";
        Presentation::Current().SendDesignEvent("PlayerData:Save:Error:" + error);
        throw std::runtime_error(error);
    }
    PlayerPrefs::SetString(PrefsKey, text);
    // A failed commit keeps the change pending, so each attempt writes it again.
    for (int attempt = 1; attempt <= kSaveAttempts; ++attempt) {
        if (PlayerPrefs::Save()) {
            SaveStatus::ReportSuccess();
            return;
        }
    }
    SaveStatus::ReportFailure(
        fmt::format("{} attempts failed; the game is kept in memory and saved again later", kSaveAttempts));
}

void PlayerData::Logout() {
    HubRecord().playerZoo.lastLogoutTime = DateTime::NowTicks();
}

double PlayerData::GetOfflineSecond() {
    const double seconds = GetRealOfflineSecond();
    const int allowance = Config::globalConfig::getInstace().MinOfflineSecond;
    return seconds > allowance ? seconds - allowance : 0.0;
}

double PlayerData::GetRealOfflineSecond() {
    // A stored time at either end of the range must not wrap the difference round: it saturates.
    const int64_t now = DateTime::NowTicks();
    const int64_t last = HubRecord().playerZoo.lastLogoutTime;
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t ticks = 0;
    if (last < 0 && now > kMax + last)
        ticks = kMax;
    else if (last > 0 && now < kMin + last)
        ticks = kMin;
    else
        ticks = now - last;
    return static_cast<double>(ticks / DateTime::TicksPerSecond);
}

int PlayerData::GetLittleZooIDIndexOfDataIdx(int littleZooID) {
    const auto& datas = HubRecord().playerZoo.littleZooModuleDatas;
    for (size_t i = datas.size(); i-- > 0;) {
        if (datas[i].littleZooID == littleZooID) return static_cast<int>(i);
    }
    throw std::runtime_error(fmt::format("动物栏ID在用户数据中没找到{0}", littleZooID));
}

LittleZooModuleData& PlayerData::GetLittleZooModuleData(int littleZooID) {
    const int idx = GetLittleZooIDIndexOfDataIdx(littleZooID);
    return HubRecord().playerZoo.littleZooModuleDatas[static_cast<size_t>(idx)];
}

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

EntryGateData& PlayerData::GetEntryGateIDIndexOfDataIdx(int entryID) {
    for (EntryGateData& gate : HubRecord().playerZoo.entryGateList) {
        if (gate.entryID == entryID) return gate;
    }
    throw std::runtime_error(fmt::format("售票口ID在用户数据中没找到{0}", entryID));
}

int PlayerData::GetFirstUnopenLittleZooID() {
    for (const LittleZooModuleData& data : HubRecord().playerZoo.littleZooModuleDatas) {
        if (data.littleZooTicketsLevel == 0) return data.littleZooID;
    }
    return -1;
}
