#include "ads/AnalyticsInitHelper.h"

#include "engine/AnalyticsService.h"

void AnalyticsInitHelper::Awake() {
    engine::AnalyticsService::Initialize();
}

void AnalyticsInitHelper::OnAuthorizationStatus(AuthorizationStatus) {
    engine::AnalyticsService::Initialize();
}
