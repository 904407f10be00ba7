#pragma once
#include <string>

#include "engine/services/AnalyticsService.h"
#include "framework/Singleton.h"

// Sends one game event to both analytics services: to the first as a design event once it has
// been started, to the second always.
class GameEventManager : public Singleton<GameEventManager> {
  public:
    using Parameters = engine::AnalyticsService::Params;

    static constexpr const char* kFirstService = "design";
    static constexpr const char* kSecondService = "named";

    void Init() override {}

    static void SendEvent(const std::string& name);
    static void SendEvent(const std::string& name, const Parameters& parameters);

    void SendEventImp(const std::string& name);
    void SendEventImp(const std::string& name, const Parameters& parameters);
};
