#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "app/FrameTimeHistogram.h"

#include "framework/Subscriptions.h"

class BroadcastValueOfPlayerData;
class EntityMovable;
class Message;
class SetDetailValueOfPlayerData;
class SetValueOfPlayerData;
struct RunReport;

// Counts what happens in the zoo during a run, for the run report: visitors and cars joining and
// leaving, check-ins, paid visits, and how long each game tick took.
class RunStats {
  public:
    RunStats();
    ~RunStats();
    RunStats(const RunStats&) = delete;
    RunStats& operator=(const RunStats&) = delete;

    // Starts listening to the bus, the entity registry and the game tick.
    void Attach();
    void Detach();
    // Adds the counts and the saved record's figures to the report.
    void Fill(RunReport& report) const;

    int64_t visitorsSpawned = 0;
    int64_t visitorsLeft = 0;
    int64_t checkedIn = 0;
    int64_t visits = 0;
    int64_t carsArrived = 0;
    int64_t carsLeft = 0;
    // Every upgrade and gate bought, with the gold it took.
    struct Purchase {
        std::string what;
        int level = 0;
        std::string paid;
    };
    std::vector<Purchase> purchases;

  private:
    static void OnLiveChanged(const EntityMovable* entity, bool joined);
    static void OnTickTime(double milliseconds);
    void OnCheckIn(Message* msg);
    void OnVisitFinished(Message* msg);
    void OnCoin(const BroadcastValueOfPlayerData& coin);
    void OnTicketBought(const BroadcastValueOfPlayerData& level);
    void OnGateBought(const SetDetailValueOfPlayerData& bought);
    void OnNewGateBought(const SetValueOfPlayerData& bought);
    void OnProfitBought(const BroadcastValueOfPlayerData& level);
    void OnSpacesBought(const BroadcastValueOfPlayerData& level);
    void OnCarSpawnBought(const BroadcastValueOfPlayerData& level);
    // The level broadcast follows the payment's gold broadcast in the same drain.
    void Bought(const char* what, int level);
    std::string lastPaid_;

    FrameTimeHistogram tickMs_;
    bool attached_ = false;
    Subscriptions subscriptions_;
    static inline RunStats* current_ = nullptr;
};
