#pragma once
#include <functional>

#include "framework/ActionMessageCenter.h"
#include "framework/Message.h"
#include "framework/MessageHandler.h"
#include "framework/Singleton.h"

// The game's one bus; every call forwards to its ActionMessageCenter.
class MessageManager : public Singleton<MessageManager> {
  public:
    MessageManager() = default;
    void Init() override {}

    // The bus-level calls under every subscription; game code listens through a Subscriptions set.
    void Regist(int messageID, const MessageHandler& executor, int receiver = Message::kAnyReceiver) {
        gameMessageCenter.Regist(messageID, executor, receiver);
    }
    void UnRegist(int messageID, const MessageHandler& executor) {
        gameMessageCenter.UnRegist(messageID, executor);
    }

    void Send(Message* msg) { gameMessageCenter.Send(msg); }
    // Queues a payload-less OnlyMessageID with that id.
    void Send(int messageID);
    // Once per frame, before anything else is ticked, also while the game is paused.
    void Tick() { gameMessageCenter.Tick(); }
    void SetCallbackNotFoundMessage(std::function<void(int)> callback) {
        gameMessageCenter.SetCallbackNotFoundMessage(std::move(callback));
    }

    ActionMessageCenter gameMessageCenter;
};
