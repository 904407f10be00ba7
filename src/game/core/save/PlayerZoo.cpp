/*
 * Builds the zoo state a new game starts with. SetDefault writes the starting levels, settings and
 * currency, then fills the gate and enclosure lists from tables held by GlobalDataManager. Those
 * tables and the global config must therefore be loaded before it runs.
 */
#include "game/core/save/PlayerZoo.h"

#include <algorithm>
#include <cstddef>

#include "config/globalConfig.h"
#include "engine/localization/CultureInfo.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"

PlayerZoo::PlayerZoo() : localeId(engine::CultureInfo::CurrentUICulture().Name()) {}

void PlayerZoo::SetDefault() {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    SetDefaultParkingCenterData();
    exitGateLevel = 1;
    entryTicketsLevel = 1;
    localeId = engine::CultureInfo::CurrentUICulture().Name();
    isMusic = true;
    isSound = true;
    lastLogoutTime = DateTime::NowTicks();
    // Stamped from the same clock reading as lastLogoutTime, so the two cannot fall on different
    // days around midnight.
    LastLogingDate_Day = PlayerNumberOfVideosWatched::DateStamp(lastLogoutTime);
    coin = global.InitialGoldNumber;
    star = global.InitialStarNumber;
    isShowAnimalCultivate = false;
    allZooNumber = 1;
    isGuide = true;
    SetDefaultEntryGateData();
    littleZooModuleDatas.clear();
    SetDefaultlittleZooData();
}

void PlayerZoo::SetDefaultEntryGateData() {
    const auto& gateIDs = GlobalDataManager::GetInstance()->logicTableEntryGate->sortGateIDs;
    numEntryGate = 1;
    EntryGateData gate;
    gate.entryID = gateIDs.at(0);
    gate.level = 1;
    entryGateList.push_back(gate);
}

void PlayerZoo::SetDefaultlittleZooData() {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    const int groupCount = global.DefaultOpenGroup + global.ExtendLoadGroup;
    const int openCount = global.DefaultOpenLittleZoo;
    // Must come before the cast below, where a negative count would turn into a huge size_t.
    if (groupCount <= 0) return;
    const LogicTableGroup* groups = GlobalDataManager::GetInstance()->logicTableGroup.get();
    const size_t n = std::min(static_cast<size_t>(groupCount), groups->sortedGroupID.size());
    int appended = 0;
    for (size_t g = 0; g < n; ++g) {
        for (int littleZooID : groups->sortedLittleZooIDs.at(groups->sortedGroupID[g])) {
            LittleZooModuleData data;
            data.littleZooID = littleZooID;
            // The count runs on across groups. With DefaultOpenLittleZoo at 2 and a first group of
            // one enclosure, that one and the first of the second group get level 1, the rest
            // level 0.
            const int level = appended < openCount ? 1 : 0;
            data.littleZooTicketsLevel = level;
            data.littleZooVisitorSeatLevel = level;
            data.littleZooEnterVisitorSpawnLevel = level;
            littleZooModuleDatas.push_back(data);
            ++appended;
        }
    }
}

void PlayerZoo::SetDefaultParkingCenterData() {
    parkingCenterData = ParkingCenterData{};
    parkingCenterData.parkingProfitLevel = 1;
    parkingCenterData.parkingSpaceLevel = 1;
    parkingCenterData.parkingEnterCarSpawnLevel = 1;
}
