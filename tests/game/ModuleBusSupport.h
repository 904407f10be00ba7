#pragma once
// A fresh bus per test and a log of the messages a module sends, one line per message.
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/Subscriptions.h"

class BusLog {
  public:
    // Describes a message; the default is the message's own debug text.
    using Describe = std::function<std::string(Message*)>;

    // A fresh bus; the log's subscriptions go with it.
    BusLog() { MessageManager::DestroyInstance(); }
    ~BusLog() {
        subscriptions_.Drop();
        MessageManager::DestroyInstance();
    }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    void Listen(std::initializer_list<int> ids) {
        for (int id : ids)
            subscriptions_.Listen(this, Subscriptions::On<&BusLog::Record>(id));
    }
    static void Drain() { MessageManager::GetInstance()->Tick(); }
    // Everything logged since the last call.
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(lines);
        return out;
    }

    Describe describe;
    std::vector<std::string> lines;
    Subscriptions subscriptions_;

  private:
    void Record(Message* msg) {
        lines.push_back(describe ? describe(msg) : fmt::format("{} {}", msg->messageID, msg->ToString()));
    }
};
