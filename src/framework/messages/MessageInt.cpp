/*
 * Queues one int in a pooled message, under an id that Init takes from the caller each time.
 */
#include "framework/messages/MessageInt.h"

#include <fmt/format.h>

void MessageInt::Init(int id, int value) {
    messageID = id;
    val = value;
}

MessageInt* MessageInt::Send(int id, int value) {
    return SendNew(id, value);
}

std::string MessageInt::ToString() const {
    return fmt::format("MessageInt val={0}", val);
}
