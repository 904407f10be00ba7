#include "ads/ADManager.h"

#include <utility>

#include "ads/AdsManager.h"

void ADManager::ShowRewardedAD(std::function<void(bool)> callback) {
    GetInstance()->ShowRewardADImp(std::move(callback));
}

void ADManager::ShowRewardADImp(std::function<void(bool)> callback) {
    AdsManager* ads = AdsManager::Instance;
    if (ads == nullptr) return;
    // The caller pays its own reward from the answer; the video carries none of the switch's.
    ads->AdRewardID = 0;
    ads->ShowRewardedAd([callback = std::move(callback)](bool completed, const std::string&) {
        if (callback) callback(completed);
    });
}
