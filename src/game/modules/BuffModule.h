#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "game/core/save/Buff.h"
#include "game/modules/GameModule.h"

class BroadcastNum;
class Message;
class PlayerData;

// Owns the running boosts: adds them on request, counts them down in seconds, writes their
// combined effect into the saved record every tick and shortens them by the offline time when the
// zoo is loaded or the game resumes.
class BuffModule : public GameModule {
  public:
    // Running or expired; expired ones stay inert until the next offline computation drops them.
    std::vector<Buff> buffs;
    PlayerData* playerData = nullptr;
    // Local date-time ticks of the last offline computation.
    int64_t calcOffineTick = 0;
    // Seconds of offline time the last computation that found some counted.
    double offlineSecond = 0.0;
    float buffRatioCoinInComeAdd = 1.0f;
    float buffRatioCoinInComeMul = 1.0f;
    float buffVisitCDVal = std::numeric_limits<float>::max();
    float buffExitEntryCDVal = std::numeric_limits<float>::max();
    float buffEntryGateCDVal = std::numeric_limits<float>::max();
    std::vector<int> removeBuffList;
    // Nothing happens on ticks or resumes before the zoo has loaded.
    bool isLoadScene = false;

    // Offline computations closer together than this (wall time) are skipped on resume.
    static constexpr int64_t MinCalcOfflineIntervalTicks = 60'000'000;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int deltaTimeMS) override;

    void OnAddBuff(const BroadcastNum& msg);
    void OnLoadZooSceneFinished(Message* msg);
    void OnCalcOffline(Message* msg);
    // Shortens the saved boosts by the offline time and keeps the income boosts' overlap with it
    // for the offline earnings. True when there was offline time.
    bool CalcOffline(bool forceCalc);

  private:
    // The log-out time up to which offline time has been counted in this run: a log-out stamped
    // before it has been counted already, so until the next log-out there is no offline time.
    int64_t offlineCountedTick_ = std::numeric_limits<int64_t>::min();
};
