/*
 * Forwards each static call to the singleton, which sends the event to one or both analytics
 * channels. It never starts the service itself, so an event sent before Initialize was called
 * reaches only the second channel.
 */
#include "ads/GameEventManager.h"

void GameEventManager::SendEvent(const std::string& name) {
    GetInstance()->SendEventImp(name);
}

void GameEventManager::SendEvent(const std::string& name, const Parameters& parameters) {
    GetInstance()->SendEventImp(name, parameters);
}

void GameEventManager::SendEventImp(const std::string& name) {
    if (engine::AnalyticsService::isInitializeCalled()) engine::AnalyticsService::Event(kFirstService, name);
    engine::AnalyticsService::Event(kSecondService, name);
}

void GameEventManager::SendEventImp(const std::string& name, const Parameters& parameters) {
    if (engine::AnalyticsService::isInitializeCalled())
        engine::AnalyticsService::Event(kFirstService, name, parameters);
    engine::AnalyticsService::Event(kSecondService, name, parameters);
}
