/*
 * Simulates an ad network with timers. Initialize starts a load countdown, Step runs it down until
 * an ad is ready, a Show call uses that ad and starts its play time, and Finish, reached from Step
 * or Close, ends it and starts the next load. Rewarded and interstitial ads share this one slot,
 * so showing either kind uses up the other's. Completions are queued on MainThreadDispatcher
 * rather than called in place.
 */
#include "engine/services/AdsService.h"

#include "engine/core/Debug.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SingletonRegistry.h"

namespace engine {

namespace {
struct State {
    bool registered = false;
    bool initialized = false;
    float loadLeft = 0.0f;
    bool ready = false;
    bool showing = false;
    bool rewarded = false;
    float left = 0.0f;
    bool autoFinish = true;
    AdsService::RewardedCompletion rewardedDone;
    std::function<void()> interstitialDone;
};
State& S() {
    static State s;
    // Registered on first use after every reset, so the registry resets it with the rest of a run.
    if (!s.registered) {
        s.registered = true;
        SingletonRegistry::Add(&s, &AdsService::Reset);
    }
    return s;
}

// Ends the ad of either kind. The completed flag reaches only a rewarded completion; an
// interstitial's takes no arguments and is queued even when the ad was closed early.
void Finish(bool completed) {
    State& s = S();
    s.showing = false;
    s.ready = false;
    s.loadLeft = AdsService::kLoadSeconds;  // the next one loads after this one
    if (s.rewarded) {
        auto done = std::move(s.rewardedDone);
        // A moved-from std::function holds an unspecified value, so it is emptied explicitly.
        s.rewardedDone = nullptr;
        if (done)
            MainThreadDispatcher::Enqueue(
                [done = std::move(done), completed] { done(completed, AdsService::kNetworkName); });
    } else {
        auto done = std::move(s.interstitialDone);
        s.interstitialDone = nullptr;
        if (done) MainThreadDispatcher::Enqueue(std::move(done));
    }
}
}  // namespace

void AdsService::Initialize() {
    State& s = S();
    if (s.initialized) return;
    s.initialized = true;
    s.loadLeft = kLoadSeconds;
}

bool AdsService::isInitialized() {
    return S().initialized;
}

bool AdsService::IsRewardedVideoAvailable() {
    return S().ready && !S().showing;
}

void AdsService::ShowRewardedVideo(RewardedCompletion completion) {
    State& s = S();
    // A refused request drops its completion without calling it, and the ad already playing keeps
    // its own.
    if (!IsRewardedVideoAvailable()) {
        Debug::Log("ads: no rewarded video ready");
        return;
    }
    s.showing = true;
    s.rewarded = true;
    s.left = kAdSeconds;
    s.rewardedDone = std::move(completion);
}

void AdsService::ShowInterstitial(std::function<void()> completion) {
    State& s = S();
    if (!s.ready || s.showing) return;
    s.showing = true;
    s.rewarded = false;
    s.left = kAdSeconds;
    s.interstitialDone = std::move(completion);
}

void AdsService::InitializeNetwork(std::function<void()> completion) {
    if (completion) MainThreadDispatcher::Enqueue(std::move(completion));
}

void AdsService::LoadRewardedAd(const std::string& adUnitId,
                                std::function<void(bool loaded, const std::string& error)> completion) {
    if (!completion) return;
    // Worked out now, since the string behind the reference may be gone when the queued call runs.
    // Only the id decides the result, not the load countdown.
    bool ok = !adUnitId.empty();
    MainThreadDispatcher::Enqueue([completion = std::move(completion), ok] {
        completion(ok, ok ? std::string() : std::string("no ad unit configured"));
    });
}

bool AdsService::isShowing() {
    return S().showing;
}
bool AdsService::showingRewarded() {
    return S().showing && S().rewarded;
}
float AdsService::secondsLeft() {
    return S().showing ? S().left : 0.0f;
}

void AdsService::Close() {
    // Closed after its end, the video counts as watched.
    if (S().showing) Finish(S().left <= 0.0f);
}

void AdsService::SetAutoFinish(bool on) {
    S().autoFinish = on;
}

void AdsService::Step(float dt) {
    State& s = S();
    if (!s.initialized) return;
    if (!s.ready && !s.showing) {
        s.loadLeft -= dt;
        if (s.loadLeft <= 0.0f) s.ready = true;
    }
    if (s.showing) {
        s.left -= dt;
        if (s.left <= 0.0f) {
            s.left = 0.0f;
            // With auto finish off the ad stays up at 0 seconds until Close, which then reports it
            // as completed.
            if (s.autoFinish) Finish(true);
        }
    }
}

// Drops waiting completions uncalled and turns auto finish back on; Initialize must run again
// before Step does anything.
void AdsService::Reset() {
    S() = State{};
}

}  // namespace engine
