/*
 * Keeps one shared instance for paying out an ad offer: the latest component to wake takes the
 * place, and a video starts only while its switch is on and an ads manager is awake.
 */
#include "ads/VIPBalloonManager.h"

#include "ads/AdsManager.h"
#include "ads/UIX2ButtonManager.h"
#include "game/Presentation.h"

VIPBalloonManager* VIPBalloonManager::Instance = nullptr;

void VIPBalloonManager::Awake() {
    Instance = this;
}

void VIPBalloonManager::OnDestroy() {
    // A later component may have taken the place already; its entry must stay.
    if (Instance == this) Instance = nullptr;
}

BigInteger VIPBalloonManager::ParseRevenueText() const {
    return RevenueText::Parse(revenueText ? revenueText->text() : std::string(), true);
}

void VIPBalloonManager::GetReward(bool coinEffect) {
    if (closeButton) closeButton->onClick().Invoke();
    if (coinEffect) Presentation::Current().PlayDelayedCoinEffect();
}

void VIPBalloonManager::ShowRewarded() {
    if (!isVIPBalloon) return;
    AdsManager* ads = AdsManager::Instance;
    if (!ads) return;
    ads->AdRewardID = AdsManager::ADS_VIP_TOURIST_REWARD_ID;
    ads->ShowRewardedAd();
}
