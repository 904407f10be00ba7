/*
 * Queues a pooled request that carries a borrowed page pointer and the page's name.
 */
#include "framework/messages/UIMessage_AddToTick.h"

#include <fmt/format.h>

#include <utility>

#include "framework/messages/GameMessageDefine.h"

UIMessage_AddToTick::UIMessage_AddToTick() {
    messageID = GameMessageDefine::UIMessage_AddToTick;
}

void UIMessage_AddToTick::Init(TickBase* page, std::string pageName) {
    this->page = page;
    this->pageName = std::move(pageName);
}

UIMessage_AddToTick* UIMessage_AddToTick::Send(TickBase* page, std::string pageName) {
    // Moves the name on to Init, which moves it into the field, so the text is not copied again
    // after entering Send.
    return SendNew(page, std::move(pageName));
}

std::string UIMessage_AddToTick::ToString() const {
    return fmt::format("UIMessage_AddToTick page={0}", fmt::ptr(page));
}
