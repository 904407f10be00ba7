#pragma once
#include <string>

#include "framework/messages/PooledMessage.h"

class TickBase;

// A page asks to be ticked every frame, under its name.
class UIMessage_AddToTick : public PooledMessage<UIMessage_AddToTick> {
  public:
    TickBase* page = nullptr;
    std::string pageName;

    UIMessage_AddToTick();
    void Init(TickBase* page, std::string pageName);
    static UIMessage_AddToTick* Send(TickBase* page, std::string pageName);
    std::string ToString() const override;
};
