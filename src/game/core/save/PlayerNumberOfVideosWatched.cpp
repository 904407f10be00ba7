/*
 * Clears the ad-view counters and, when a player record is loaded, stamps that record with the day
 * of the clear.
 */
#include "game/core/save/PlayerNumberOfVideosWatched.h"

#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/DateTime.h"

void PlayerNumberOfVideosWatched::SetResetVideosWatchedData() {
    playerLockOfflineAdsVideoCount = 0;
    playerLockGainDoubleAdsVideoCount = 0;
    playerLockVisitorExpediteAdsVideoCount = 0;
    playerLockEntryExpediteAdsVideoCount = 0;
    playerLockFreeMoneyAdsVideoCount = 0;
    playerFreeItemAdsVideoCount = 0;
    if (PlayerData* record = GlobalDataManager::GetInstance()->playerData.get())
        record->playerZoo.LastLogingDate_Day = DateStamp(DateTime::NowTicks());
}

int PlayerNumberOfVideosWatched::DateStamp(int64_t ticks) {
    int64_t days = ticks / DateTime::TicksPerDay;
    // Integer division rounds toward zero, so negative ticks need one more day taken off: -1 tick
    // gives day -1, not 0.
    if (ticks % DateTime::TicksPerDay < 0) --days;
    return static_cast<int>(days);
}
