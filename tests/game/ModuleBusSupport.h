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

class BusLog {
  public:
    // Describes a message; the default is the message's own debug text.
    using Describe = std::function<std::string(Message*)>;

    BusLog() { MessageManager::DestroyInstance(); }
    ~BusLog() { MessageManager::DestroyInstance(); }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    void Listen(std::initializer_list<int> ids) {
        for (int id : ids)
            MessageManager::GetInstance()->Regist<&BusLog::Record>(id, this);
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

  private:
    void Record(Message* msg) {
        lines.push_back(describe ? describe(msg) : fmt::format("{} {}", msg->messageID, msg->ToString()));
    }
};
