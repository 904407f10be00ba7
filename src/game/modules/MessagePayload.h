#pragma once
#include <fmt/format.h>

#include <stdexcept>

#include "framework/Message.h"

// The payload a handler was registered for; a message of another class under that id is a fault
// of its sender.
template <class T>
T& MessagePayload(Message* msg) {
    if (auto* payload = dynamic_cast<T*>(msg)) return *payload;
    throw std::invalid_argument(
        fmt::format("message {} carries the wrong payload: {}", msg->messageID, msg->ToString()));
}
