#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

class UIPage;

// A page asks to be ticked every frame.
class UIMessage_AddToTick : public PooledMessage<UIMessage_AddToTick> {
  public:
    UIPage* page = nullptr;

    UIMessage_AddToTick();
    void Init(UIPage* page);
    static UIMessage_AddToTick* Send(UIPage* page);
    std::string ToString() const override;
};
