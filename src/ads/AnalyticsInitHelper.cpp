/*
 * Installs the consent check and then starts analytics, in that order, so the check is in place
 * before the service runs.
 */
#include "ads/AnalyticsInitHelper.h"

#include "engine/services/AnalyticsService.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"

void AnalyticsInitHelper::Awake() {
    // Events are written only while the saved privacy choice says yes.
    engine::AnalyticsService::SetConsentSource([] {
        // Answers no while the hub or its player data does not exist; the choice is looked up anew
        // on each call.
        GlobalDataManager* hub = GlobalDataManager::GetInstanceIfAny();
        return hub != nullptr && hub->playerData && hub->playerData->isConsent;
    });
    engine::AnalyticsService::Initialize();
}

void AnalyticsInitHelper::OnAuthorizationStatus(AuthorizationStatus) {
    engine::AnalyticsService::Initialize();
}
