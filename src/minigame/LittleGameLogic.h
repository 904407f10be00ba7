#pragma once
#include "engine/core/Routine.h"
#include "engine/core/ScriptBehaviour.h"
#include "framework/Subscriptions.h"

class Message;

// The end of a level: shows the victory or failure page, pays a won level's reward into the zoo's
// saved game and tells the zoo about the victory.
class LittleGameLogic : public engine::ScriptBehaviour {
  public:
    void Start() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    void GameEndSuccess();
    void GameEndFail();
    // Pays the reward of the level just won, once; `doubled` multiplies it by the level's factor.
    void AddReward(bool doubled);
    void OnGetUnlockAnimalsReply(Message* message);

    // A won level whose reward is not paid yet.
    bool rewardPending() const { return rewardPending_; }

  private:
    engine::Routine SaveAfterPayment();
    void Unregister();
    bool registered_ = false;
    bool rewardPending_ = false;
    Subscriptions subscriptions_;
};
