/*
 * Queues a copy of a text in a pooled message.
 */
#include "framework/messages/MessageString.h"

#include <fmt/format.h>

void MessageString::Init(int id, std::string_view text) {
    messageID = id;
    str.assign(text);  // reuses the pooled instance's buffer
}

// The view need only last for this call, because Init copies the characters before queuing.
MessageString* MessageString::Send(int id, std::string_view text) {
    return SendNew(id, text);
}

std::string MessageString::ToString() const {
    return fmt::format("MessageString str={0}", str);
}
