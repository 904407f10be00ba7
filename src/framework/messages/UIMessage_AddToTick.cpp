#include "framework/messages/UIMessage_AddToTick.h"

#include <fmt/format.h>

#include "framework/messages/GameMessageDefine.h"

UIMessage_AddToTick::UIMessage_AddToTick() {
    messageID = GameMessageDefine::UIMessage_AddToTick;
}

void UIMessage_AddToTick::Init(UIPage* page) {
    this->page = page;
}

UIMessage_AddToTick* UIMessage_AddToTick::Send(UIPage* page) {
    return SendNew(page);
}

std::string UIMessage_AddToTick::ToString() const {
    return fmt::format("UIMessage_AddToTick page={0}", fmt::ptr(page));
}
