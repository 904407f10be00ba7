#pragma once
#include <optional>
#include <string>

#include "engine/core/Routine.h"
#include "framework/FSMState.h"

// Start-up state 0: compares the remote version with the application's and decides whether the
// update dialog comes next.
class StateServerForGame : public FSMState {
  public:
    static constexpr int kStateId = 0;
    static constexpr int kUpdateStateId = 4;
    static constexpr int kAdMediationStateId = 6;
    // The analytics service is waited for this long at most; then the check goes on without it.
    static constexpr float kAnalyticsWaitLimit = 5.0f;

    explicit StateServerForGame(FSMMachine* fsmCtr) : FSMState(kStateId, fsmCtr) {}

    void AddAllConvertCond() override {}
    void Tick(int) override {}
    void Enter(int preStateName) override;
    bool IsNeedToUpdate() const { return isNeedToUpdate; }

    // True when `remote` is newer than `local` in its first three numeric parts; nullopt when
    // either text has fewer than three parts or a part is not an integer.
    static std::optional<bool> IsRemoteNewer(const std::string& remote, const std::string& local);
    // The version to compare against: the remote "actual_version" when the remote
    // configuration is ready, the local one otherwise.
    static std::string RemoteVersion(const std::string& localVersion);
    // Ends the check with the answer for these two texts; false (staying in this state) when a
    // text cannot be parsed.
    bool FinishCheck(const std::string& remote);

    bool isToStateLoadOrg = false;
    bool isNeedToUpdate = false;
    std::string localVersion = "0.0.0";

  private:
    engine::Routine CheckRemoteConfig();
};
