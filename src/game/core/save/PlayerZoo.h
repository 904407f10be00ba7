#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "game/core/save/Buff.h"
#include "game/core/save/PlayerAnimal.h"
#include "game/core/save/PlayerNumberOfVideosWatched.h"
#include "game/core/save/PlayerZooRecords.h"

// The zoo part of the saved record. Gold is decimal text, parsed into a big integer wherever it is
// computed with. Fields are saved in declaration order; BuildShowTransform lives in memory only.
class PlayerZoo {
  public:
    PlayerAnimal playerAnimal;
    std::string coin = "0";
    int diamond = 0;
    int star = 0;
    // Item-table ids of the items held, one entry per item.
    std::vector<int> itemList;
    // Local date-time ticks of the last pause, focus loss or quit.
    int64_t lastLogoutTime = 0;
    std::vector<LittleZooModuleData> littleZooModuleDatas;
    int exitGateLevel = 1;
    int entryTicketsLevel = 1;
    int littleGameLevel = 1;
    int allZooNumber = 0;
    // The scene object of the enclosure opened last, for the showcase camera; not saved.
    engine::Ref<engine::GameObject> BuildShowTransform;
    std::string localeId;
    bool isMusic = true;
    bool isSound = true;
    // The tutorial is still to be played.
    bool isGuide = false;
    // Times set by running boosts; -1 means no such boost.
    float buffExitEntryCDVal = -1.0f;
    float buffVisitCDVal = -1.0f;
    float buffEntryGateCDVal = -1.0f;
    float buffRatioCoinInComeAdd = 1.0f;
    float buffRatioCoinInComeMul = 1.0f;
    bool isShowAnimalCultivate = false;
    std::vector<Buff> buffList;
    // Income boosts cut to the part that overlapped the last offline period.
    std::vector<Buff> offlineBuffList;
    int numEntryGate = 1;
    std::vector<EntryGateData> entryGateList;
    ParkingCenterData parkingCenterData;
    PlayerNumberOfVideosWatched playerNumberOfVideosWatched;
    // Date stamp (PlayerNumberOfVideosWatched::DateStamp) of the last daily reset of the ad
    // counters; a record from before holds a day of the month, which clears once.
    int LastLogingDate_Day = 0;
    bool isLoadingShowOffline = false;

    // localeId starts as the device's interface culture.
    PlayerZoo();

    // A new game.
    void SetDefault();
    // One gate, the one with the smallest ticket id, at level 1.
    void SetDefaultEntryGateData();
    // The enclosures of the first groups that a new game loads; the first few open at level 1.
    void SetDefaultlittleZooData();
    void SetDefaultParkingCenterData();

    template <class V>
    void Fields(V& v) {
        v("playerAnimal", playerAnimal);
        v("coin", coin);
        v("diamond", diamond);
        v("star", star);
        v("itemList", itemList);
        v("lastLogoutTime", lastLogoutTime);
        v("littleZooModuleDatas", littleZooModuleDatas);
        v("exitGateLevel", exitGateLevel);
        v("entryTicketsLevel", entryTicketsLevel);
        v("littleGameLevel", littleGameLevel);
        v("allZooNumber", allZooNumber);
        v("localeId", localeId);
        v("isMusic", isMusic);
        v("isSound", isSound);
        v("isGuide", isGuide);
        v("buffExitEntryCDVal", buffExitEntryCDVal);
        v("buffVisitCDVal", buffVisitCDVal);
        v("buffEntryGateCDVal", buffEntryGateCDVal);
        v("buffRatioCoinInComeAdd", buffRatioCoinInComeAdd);
        v("buffRatioCoinInComeMul", buffRatioCoinInComeMul);
        v("isShowAnimalCultivate", isShowAnimalCultivate);
        v("buffList", buffList);
        v("offlineBuffList", offlineBuffList);
        v("numEntryGate", numEntryGate);
        v("entryGateList", entryGateList);
        v("parkingCenterData", parkingCenterData);
        v("playerNumberOfVideosWatched", playerNumberOfVideosWatched);
        v("LastLogingDate_Day", LastLogingDate_Day);
        v("isLoadingShowOffline", isLoadingShowOffline);
    }
};
