/*
 * Links the offline page's button to the rewarded video. ShowRewarded only requests it; AdsManager
 * copies payReward at that moment and runs the copy after a completed video.
 */
#include "ads/OfflineRevenueManager.h"

#include "ads/AdsManager.h"
#include "ads/UIX2ButtonManager.h"

OfflineRevenueManager* OfflineRevenueManager::Instance = nullptr;

void OfflineRevenueManager::Awake() {
    Instance = this;
}

void OfflineRevenueManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

BigInteger OfflineRevenueManager::ParseRevenueText() const {
    return RevenueText::Parse(revenueText ? revenueText->text() : std::string(), false);
}

void OfflineRevenueManager::GetReward() {
    if (closeButton) closeButton->onClick().Invoke();
}

void OfflineRevenueManager::ShowRewarded() {
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    // Must precede the request, which takes the id at once.
    ads->AdRewardID = AdsManager::ADS_OFFLINE_REWARD_ID;
    ads->ShowRewardedAd();
}
