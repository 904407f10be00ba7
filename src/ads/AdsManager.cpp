/*
 * Plays rewarded videos and pays what each was asked for. A button's component writes AdRewardID
 * and calls ShowRewardedAd; TakeReward moves that id and its grant into the callback, and
 * HandleRewards pays from the callback once the video reports completion. Because the reward
 * travels with the request, a second request made while a video is open cannot change what the
 * first one pays. AdRewardID must therefore be written before the call, and a caller that pays for
 * itself leaves it 0.
 */
#include "ads/AdsManager.h"

#include <utility>

#include "ads/ADManager.h"
#include "ads/AdVisitorsManager.h"
#include "ads/AnalyticsHandler.h"
#include "ads/OfflineRevenueManager.h"
#include "ads/UIMainMy.h"
#include "ads/UIX2ButtonManager.h"
#include "ads/VIPBalloonManager.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/services/AdsService.h"
#include "engine/ui/EventOperations.h"

AdsManager* AdsManager::Instance = nullptr;

void AdsManager::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsManager::OnDestroy() {
    // A manager that has already been replaced by a newer one must not clear the newer one's
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void AdsManager::ShowRewardedAd() {
    ShowRewardedAd(Completion());
}

void AdsManager::ShowRewardedAd(Completion action) {
    engine::Ref<AdsManager> self(this);
    // TakeReward runs while the callback is being built, before the service is called, so
    // AdRewardID is already 0 even if no video plays.
    engine::AdsService::ShowRewardedVideo([self, reward = TakeReward(), action = std::move(action)](
                                              bool completed, const std::string& network) {
        // The manager may be gone by the time the video closes. Then nothing is paid here, but the
        // caller's action still gets its answer.
        if (AdsManager* manager = self.get()) manager->HandleRewards(completed, network, reward);
        if (action) action(completed, network);
    });
}

void AdsManager::ShowRewardedAd(int /*skinID*/) {
    ShowRewardedAd();
}

namespace {

// A reward whose component is not in the scene cannot be paid; say so rather than crash.
void ReportMissing(const char* component, int rewardId) {
    engine::Debug::LogError(std::string("no ") + component + " to pay the reward " +
                            std::to_string(rewardId));
}

}  // namespace

// Reads and zeroes the id in one step, then copies the grant belonging to it. Id 1 needs no copy,
// since HandleRewards works it out from the live button manager. With no matching Instance, pay
// stays empty and HandleRewards reports that later.
AdsManager::PendingReward AdsManager::TakeReward() {
    PendingReward reward;
    reward.id = std::exchange(AdRewardID, 0);
    if (reward.id == ADS_OFFLINE_REWARD_ID) {
        if (OfflineRevenueManager* offline = OfflineRevenueManager::Instance) reward.pay = offline->payReward;
    } else if (reward.id == ADS_VIP_TOURIST_REWARD_ID) {
        if (VIPBalloonManager* vip = VIPBalloonManager::Instance) {
            reward.pay = vip->grant.pay;
            reward.coins = vip->grant.coins;
        }
    }
    return reward;
}

void AdsManager::HandleRewards(bool completed, const std::string& network) {
    // The pending reward is taken even when completed is false, so a failed video also clears it.
    HandleRewards(completed, network, TakeReward());
}

void AdsManager::HandleRewards(bool completed, const std::string& network, const PendingReward& reward) {
    engine::Debug::Log(std::string("Reward: ") + (completed ? "True" : "False") + " : " + network);
    if (!completed) return;
    // An id of 0 falls to the default and pays nothing, yet the video is still tracked below, as
    // is one whose component was missing.
    switch (reward.id) {
        case ADS_X2_REWARD_ID:
            if (UIX2ButtonManager* x2 = UIX2ButtonManager::Instance)
                x2->set_AdTimes(x2->AdTimes() + 1);
            else
                ReportMissing("UIX2ButtonManager", reward.id);
            break;
        case ADS_OFFLINE_REWARD_ID:
            // The offline page pays its earnings times the video factor and closes itself.
            if (reward.pay)
                reward.pay();
            else
                ReportMissing("offline reward", reward.id);
            break;
        case ADS_VIP_TOURIST_REWARD_ID:
            if (!reward.pay) {
                ReportMissing("offer to grant", reward.id);
                break;
            }
            reward.pay();
            // The grant has been paid by now from the copy; the balloon manager is looked up
            // afresh and only follows up, so its absence does not cost the player the reward.
            if (VIPBalloonManager* vip = VIPBalloonManager::Instance) vip->GetReward(reward.coins);
            break;
        default:
            break;
    }
    AnalyticsHandler::TrackRewardedAdReceived();
}

void AdsManager::ShowInterstitialAd() {
    engine::AdsService::ShowInterstitial();
}

// The strings are lookup keys separate from the C++ names. Renaming a class or method must leave
// its key alone, or layouts bound to that key no longer find it.
void AdsManager::RegisterComponents() {
    using engine::ComponentRegistry;
    using engine::EventOperations;
    ComponentRegistry::Register<AdsManager>("AdsManager");
    ComponentRegistry::Register<UIX2ButtonManager>("UIX2ButtonManager");
    ComponentRegistry::Register<UIMainMy>("UIMainMy");
    ComponentRegistry::Register<OfflineRevenueManager>("OfflineRevenueManager");
    ComponentRegistry::Register<VIPBalloonManager>("VIPBalloonManager");
    ComponentRegistry::Register<AdVisitorsManager>("AdVisitorsManager");
    EventOperations::Register("UIX2ButtonManager", "ShowRewarded", &UIX2ButtonManager::ShowRewarded);
    EventOperations::Register("OfflineRevenueManager", "ShowRewarded", &OfflineRevenueManager::ShowRewarded);
    EventOperations::Register("VIPBalloonManager", "ShowRewarded", &VIPBalloonManager::ShowRewarded);
    EventOperations::Register("AdVisitorsManager", "OpenPopup", &AdVisitorsManager::OpenPopup);
    EventOperations::Register("AdVisitorsManager", "ClosePopup", &AdVisitorsManager::ClosePopup);
}
