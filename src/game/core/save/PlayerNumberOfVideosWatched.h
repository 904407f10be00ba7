#pragma once
#include <cstdint>

// Rewarded-ad view counters, saved with the zoo part.
class PlayerNumberOfVideosWatched {
  public:
    int playerLockOfflineAdsVideoCount = 0;
    int playerLockGainDoubleAdsVideoCount = 0;
    int playerLockVisitorNumberAdsVideoCount = 0;
    int playerLockVisitorExpediteAdsVideoCount = 0;
    int playerLockEntryExpediteAdsVideoCount = 0;
    int playerLockFreeMoneyAdsVideoCount = 0;
    int playerFreeItemAdsVideoCount = 0;

    // The daily clear: every counter but the visitor-number one goes back to 0, and the saved
    // record's day of the last clear becomes today's date stamp.
    void SetResetVideosWatchedData();
    // The whole local date of `ticks` as one number (days since 0001-01-01), so the same day of
    // the month in another month or year counts as another day.
    static int DateStamp(int64_t ticks);

    template <class V>
    void Fields(V& v) {
        v("playerLockOfflineAdsVideoCount", playerLockOfflineAdsVideoCount);
        v("playerLockGainDoubleAdsVideoCount", playerLockGainDoubleAdsVideoCount);
        v("playerLockVisitorNumberAdsVideoCount", playerLockVisitorNumberAdsVideoCount);
        v("playerLockVisitorExpediteAdsVideoCount", playerLockVisitorExpediteAdsVideoCount);
        v("playerLockEntryExpediteAdsVideoCount", playerLockEntryExpediteAdsVideoCount);
        v("playerLockFreeMoneyAdsVideoCount", playerLockFreeMoneyAdsVideoCount);
        v("playerFreeItemAdsVideoCount", playerFreeItemAdsVideoCount);
    }
};
