#pragma once
#include "engine/core/ScriptBehaviour.h"

// Starts the first analytics service when it wakes. Tracking authorisation is asked only on
// phones that require it; on the desktop the service starts at once.
class AnalyticsInitHelper : public engine::ScriptBehaviour {
  public:
    enum class AuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

    void Awake() override;
    // Every answer of the authorisation request starts the service.
    void OnAuthorizationStatus(AuthorizationStatus status);
};
