#pragma once
#include <string>

#include "engine/services/AnalyticsService.h"

// The game's wrapper of the first analytics service, with the fixed events it also mirrors to the
// second. Made on first use of Instance, which starts the first service unless it already was.
class AnalyticsHandler {
  public:
    using Parameters = engine::AnalyticsService::Params;

    // Kinds of the first service's events besides design events.
    static constexpr const char* kProgression = "progression";
    static constexpr const char* kAdEvent = "ad";
    static constexpr int kProgressionStart = 1;
    static constexpr int kProgressionComplete = 2;

    static AnalyticsHandler& Instance();
    // Forgets the handler at the end of a game run; the next Instance makes a new one.
    static void DestroyInstance();

    // A design event of the first service only, whether or not it was started.
    void SendDesignEvent(const std::string& name);
    void ReportSecondaryEvent(const std::string& name);
    void ReportSecondaryEvent(const std::string& name, const Parameters& parameters);

    // Tutorial dialog clicked at `step`.
    static void TrackGuide(int step);
    static void TrackGuideStarted();
    static void TrackGuideFinished();
    // A rewarded video watched to its end.
    static void TrackRewardedAdReceived();

  private:
    AnalyticsHandler();
    static AnalyticsHandler* instance_;
};
