/*
 * Reacts to the end of a level through events. A victory loads the level's reward into LevelData,
 * marks it as pending and announces it; nothing is paid until an AddReward event arrives, which
 * uses up the mark, sends gold and diamonds as messages and starts a delayed save. A failure swaps
 * the pages and restores the herd size for the level. The subscriptions made in Start hold this
 * object and are taken back when it is destroyed.
 */
#include "minigame/LittleGameLogic.h"

#include <string>

#include "engine/core/Debug.h"
#include "framework/BigInteger.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "minigame/EventManager.h"
#include "minigame/FailedPage.h"
#include "minigame/GamePage.h"
#include "minigame/LevelData.h"
#include "minigame/LittleController.h"
#include "minigame/LittleGameData.h"
#include "minigame/LittleGameInit.h"
#include "minigame/Reward.h"
#include "minigame/SuccessPage.h"
#include "minigame/ToolEventName.h"
#include "minigame/UICompentEventName.h"
#include "ui/PageMgr.h"

void LittleGameLogic::Start() {
    EventManager::Add(ToolEventName::LittleGameEndSuccess, this, &LittleGameLogic::GameEndSuccess);
    EventManager::Add(ToolEventName::LittleGameEndFail, this, &LittleGameLogic::GameEndFail);
    EventManager::Add(ToolEventName::AddReward, this, &LittleGameLogic::AddReward);
    subscriptions_.Listen(this, Subscriptions::On<&LittleGameLogic::OnGetUnlockAnimalsReply>(
                                    GameMessageDefine::GetUnlockAnimalsReply));
    registered_ = true;
}

void LittleGameLogic::OnDestroy() {
    Unregister();
}

// Each Remove repeats the event and method of its Add, so a handler added in Start needs its
// counterpart here. The flag makes a second call, or a destroy before Start, do nothing.
void LittleGameLogic::Unregister() {
    if (!registered_) return;
    EventManager::Remove(ToolEventName::LittleGameEndSuccess, this, &LittleGameLogic::GameEndSuccess);
    EventManager::Remove(ToolEventName::LittleGameEndFail, this, &LittleGameLogic::GameEndFail);
    EventManager::Remove(ToolEventName::AddReward, this, &LittleGameLogic::AddReward);
    subscriptions_.Drop();
    registered_ = false;
}

void LittleGameLogic::GameEndSuccess() {
    PageMgr::ClosePage<GamePage>();
    PageMgr::ShowPage<SuccessPage>();
    LittleController* controller = LittleController::Instance();
    // Has to come before the LevelData reads below, which would otherwise pick up the figures
    // loaded earlier.
    if (controller != nullptr) controller->littleGameInit->InitLevelReWard(LittleController::CurrentLevel);
    rewardPending_ = true;
    Reward reward;
    reward.Coin = static_cast<float>(LevelData::firstGoldReward);
    reward.RMB = static_cast<float>(LevelData::RMB);
    reward.Multiple = 0;
    EventManager::Trigger(UICompentEventName::SuccessReward, reward);
    MessageManager::GetInstance()->Send(GameMessageDefine::GetUnlockAnimals);
}

// Leaves rewardPending_ alone, so a failure creates no claim to a reward.
void LittleGameLogic::GameEndFail() {
    PageMgr::ClosePage<GamePage>();
    PageMgr::ShowPage<FailedPage>();
    LittleController* controller = LittleController::Instance();
    if (controller == nullptr) return;
    const int number = controller->littleGameInit->GetCurrentLevelAnimalsNum(LittleController::CurrentLevel);
    LittleGameData::LastLevelAnimalsNumber = number;
    controller->currentAnimalsCount = number;
    engine::Debug::Log("当前关卡的小动物数量为 " + std::to_string(number));
}

// The mark is cleared before anything is sent, so a repeated event pays nothing.
void LittleGameLogic::AddReward(bool doubled) {
    if (!rewardPending_) return;
    rewardPending_ = false;
    // With wardDouble 3, a doubled reward of 200 gold becomes 600; a table value of 0 or 1 leaves
    // the reward unchanged instead of wiping it out.
    const int factor = doubled && LevelData::wardDouble > 1 ? LevelData::wardDouble : 1;
    // Through the player-data module, the only writer of gold and diamonds; it answers while the
    // zoo's modules are stopped.
    if (LevelData::firstGoldReward > 0)
        SetValueOfPlayerData::Send(GameMessageDefine::SetCoinOfPlayerData, 0,
                                   BigInteger(static_cast<long>(LevelData::firstGoldReward) * factor), 0);
    // Diamonds travel in the plain integer argument and gold in the BigInteger one, with the other
    // left at 0.
    if (LevelData::RMB > 0)
        SetValueOfPlayerData::Send(GameMessageDefine::SetDiamondOfPlayerData, LevelData::RMB * factor,
                                   BigInteger(0L), 0);
    // The messages are only queued at this point, so saving right here would store the balance
    // from before the payment.
    StartCoroutine(SaveAfterPayment());
}

engine::Routine LittleGameLogic::SaveAfterPayment() {
    // The bus delivers on the next drain, at the start of a frame's game tick.
    co_await engine::NextFrame{};
    // With a second frame's wait, the save does not depend on whether this routine resumes before
    // or after the drain in the first one.
    co_await engine::NextFrame{};
    // The record is fetched after the waits, and the save is skipped if there is none by then.
    if (PlayerData* record = GlobalDataManager::GetInstance()->playerData.get()) PlayerData::Save(*record);
}

void LittleGameLogic::OnGetUnlockAnimalsReply(Message* message) {
    engine::Debug::Log(std::to_string(message != nullptr ? message->messageID : 0) + "消息ID");
}
