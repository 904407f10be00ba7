#include "framework/Subscriptions.h"

#include "framework/MessageManager.h"

void Subscriptions::Add(int messageID, const MessageHandler& handler, int receiver) {
    MessageManager::GetInstance()->Regist(messageID, handler, receiver);
    handlers_.emplace_back(messageID, handler);
}

void Subscriptions::Drop() {
    // A bus that is gone took its records with it; nothing is made anew to drop them from.
    if (MessageManager* bus = MessageManager::GetInstanceIfAny())
        for (const auto& [messageID, handler] : handlers_)
            bus->UnRegist(messageID, handler);
    handlers_.clear();
}
