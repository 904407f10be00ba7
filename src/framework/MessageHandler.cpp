/*
 * Reports a payload mismatch as an exception carrying the message's id and text.
 */
#include "framework/MessageHandler.h"

#include <fmt/format.h>

#include <stdexcept>

void ThrowWrongPayload(const Message& msg) {
    throw std::invalid_argument(
        fmt::format("message {} carries the wrong payload: {}", msg.messageID, msg.ToString()));
}
