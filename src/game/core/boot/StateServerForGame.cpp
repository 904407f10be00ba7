/*
 * Decides at start-up whether the game needs an update, by comparing two version texts part by
 * part as numbers. Enter resets the flags and starts a coroutine, which waits a limited time for
 * the analytics service and its remote configuration, picks the text to compare and hands it to
 * FinishCheck. FinishCheck registers the one transition that fits the answer and then opens it.
 */
#include "game/core/boot/StateServerForGame.h"

#include <charconv>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/services/AnalyticsService.h"
#include "game/Presentation.h"
#include "game/core/boot/SceneMgr.h"

namespace {

std::optional<std::vector<int>> ParseVersion(const std::string& text) {
    std::vector<int> parts;
    size_t start = 0;
    while (parts.size() < 3) {
        size_t dot = text.find('.', start);
        std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        int value = 0;
        auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
        if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return std::nullopt;
        parts.push_back(value);
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3) return std::nullopt;
    return parts;
}

}  // namespace

std::optional<bool> StateServerForGame::IsRemoteNewer(const std::string& remote, const std::string& local) {
    auto r = ParseVersion(remote);
    auto l = ParseVersion(local);
    if (!r || !l) return std::nullopt;
    const auto& a = *r;
    const auto& d = *l;
    // A lower part counts only when the higher ones are equal: 1.10.0 is newer than 1.9.5 because
    // 10 > 9, and equal versions give false.
    return a[0] > d[0] || (a[0] == d[0] && a[1] > d[1]) || (a[0] == d[0] && a[1] == d[1] && a[2] > d[2]);
}

std::string StateServerForGame::RemoteVersion(const std::string& localVersion) {
    if (!engine::AnalyticsService::remoteConfigReady()) return localVersion;
    std::string remote = engine::AnalyticsService::GetRemoteValue("actual_version", localVersion);
    engine::Debug::Log("remote ready, actual Version : " + remote);
    return remote;
}

void StateServerForGame::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    isToStateLoadOrg = false;
    isNeedToUpdate = false;
    localVersion = engine::Application::version();
    engine::Debug::Log("local Version : " + localVersion);
    SceneMgr::Inst()->StartCoroutine(CheckRemoteConfig());
}

bool StateServerForGame::FinishCheck(const std::string& remoteText) {
    // Comparing the text with itself below tests only whether it parses; the boolean inside the
    // optional is not used.
    std::string remote = remoteText;
    // A remote text that is no version offers nothing newer.
    if (!IsRemoteNewer(remote, remote)) {
        engine::Debug::LogError("remote version \"" + remote + "\" is not a version; no update");
        remote = localVersion;
    }
    std::optional<bool> newer = IsRemoteNewer(remote, localVersion);
    // Empty only when the local version cannot be parsed. No transition is registered then, so the
    // state stays.
    if (!newer) {
        engine::Debug::LogError("version check failed: cannot compare \"" + remote + "\" with \"" +
                                localVersion + "\"");
        return false;
    }
    engine::Debug::Log(*newer ? "Need to update to :" + remote : std::string("No need to update, go next"));
    isNeedToUpdate = *newer;
    // The target depends on the answer, so it is registered here and not in AddAllConvertCond.
    AddConvertCond(isNeedToUpdate ? kUpdateStateId : kAdMediationStateId,
                   [this] { return isToStateLoadOrg; });
    isToStateLoadOrg = true;
    return true;
}

engine::Routine StateServerForGame::CheckRemoteConfig() {
    float timer = 1.0f;
    float waited = 0.0f;
    // Lasts at least one second, and up to kAnalyticsWaitLimit while the service has not been
    // started: a start after 3 seconds ends the wait at about 3.
    while ((!engine::AnalyticsService::isInitializeCalled() && waited < kAnalyticsWaitLimit) ||
           timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        waited += engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    if (!engine::AnalyticsService::isInitializeCalled())
        engine::Debug::LogWarning(
            "the analytics service was not started in time; checking the version without it");
    engine::Debug::Log("Waiting for init.., at left: " + std::to_string(timer));
    Presentation::Current().AddLoadingProgress(0.1f);
    // If the configuration is still not ready after this shorter wait, RemoteVersion returns the
    // local version and the comparison finds no update.
    timer = 0.6f;
    while (!engine::AnalyticsService::remoteConfigReady() && timer > 0.0f) {
        timer -= engine::Time::deltaTime();
        co_await engine::EndOfFrame{};
    }
    const std::string remote = RemoteVersion(localVersion);
    Presentation::Current().AddLoadingProgress(0.2f);
    FinishCheck(remote);
}
