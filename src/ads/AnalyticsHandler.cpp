/*
 * Sends the game's fixed tutorial and ad events to two analytics channels. Each Track method first
 * obtains the handler through Instance, whose constructor starts the service if nobody has yet,
 * and then sends one event per channel. The handler is created lazily and registered for teardown,
 * so it can be made again after DestroyInstance.
 */
#include "ads/AnalyticsHandler.h"

#include "ads/GameEventManager.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/services/AdsService.h"

using engine::AnalyticsService;

AnalyticsHandler* AnalyticsHandler::instance_ = nullptr;

AnalyticsHandler& AnalyticsHandler::Instance() {
    if (instance_ == nullptr) {
        instance_ = new AnalyticsHandler();
        // The address of instance_ is the registry key, and DestroyInstance must remove the same
        // one.
        engine::SingletonRegistry::Add(&instance_, &DestroyInstance);
    }
    return *instance_;
}

void AnalyticsHandler::DestroyInstance() {
    // The registry entry goes before the object does; clearing the pointer afterwards is what lets
    // Instance build a new handler.
    engine::SingletonRegistry::Remove(&instance_);
    delete instance_;
    instance_ = nullptr;
}

AnalyticsHandler::AnalyticsHandler() {
    if (!AnalyticsService::isInitializeCalled()) AnalyticsService::Initialize();
}

void AnalyticsHandler::SendDesignEvent(const std::string& name) {
    AnalyticsService::Event(GameEventManager::kFirstService, name);
}

void AnalyticsHandler::ReportSecondaryEvent(const std::string& name) {
    AnalyticsService::Event(GameEventManager::kSecondService, name);
}

void AnalyticsHandler::ReportSecondaryEvent(const std::string& name, const Parameters& parameters) {
    AnalyticsService::Event(GameEventManager::kSecondService, name, parameters);
}

// Step 3 sends "guide:click:3" to the first channel and "TutorialGuideClicked:3" to the second.
void AnalyticsHandler::TrackGuide(int step) {
    AnalyticsHandler& handler = Instance();
    handler.SendDesignEvent("guide:click:" + std::to_string(step));
    handler.ReportSecondaryEvent("TutorialGuideClicked:" + std::to_string(step));
}

void AnalyticsHandler::TrackGuideStarted() {
    // Fetched before the direct Event call below, because creating the handler is what starts the
    // service.
    AnalyticsHandler& handler = Instance();
    AnalyticsService::Event(kProgression, "TutorialGuide", {{"status", kProgressionStart}});
    handler.ReportSecondaryEvent("TutorialGuide_Start");
}

void AnalyticsHandler::TrackGuideFinished() {
    AnalyticsHandler& handler = Instance();
    AnalyticsService::Event(kProgression, "TutorialGuide", {{"status", kProgressionComplete}});
    handler.ReportSecondaryEvent("TutorialGuide_Complete");
}

void AnalyticsHandler::TrackRewardedAdReceived() {
    AnalyticsHandler& handler = Instance();
    AnalyticsService::Event(kAdEvent, "RewardReceived",
                            {{"adType", std::string("RewardedVideo")},
                             {"sdk", std::string(engine::AdsService::kNetworkName)},
                             {"placement", std::string()}});
    handler.ReportSecondaryEvent("RewardedAdReceived");
}
