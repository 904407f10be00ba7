#include "framework/ActionMessageCenter.h"

#include <algorithm>

ActionMessageCenter::~ActionMessageCenter() {
    while (!messages.empty())
        messages.pop_front()->Release();
    for (auto& [id, list] : executorDic)
        for (ActionMessage* record : list)
            ActionMessage::GetPool().Delete(record);
}

void ActionMessageCenter::Regist(int messageID, const MessageHandler& executor) {
    std::vector<ActionMessage*>& list = executorDic[messageID];
    bool found = false;
    for (ActionMessage* record : list) {
        if (record->executor == executor) {
            record->isVaild = true;
            found = true;
        }
    }
    if (found) return;
    ActionMessage* record = ActionMessage::GetPool().New();
    record->executor = executor;
    record->isVaild = true;
    list.push_back(record);
}

void ActionMessageCenter::UnRegist(int messageID, const MessageHandler& executor) {
    auto it = executorDic.find(messageID);
    if (it == executorDic.end()) return;
    for (ActionMessage* record : it->second)
        if (record->executor == executor) record->isVaild = false;
}

void ActionMessageCenter::Send(Message* msg) {
    messages.push_back(msg);
}

void ActionMessageCenter::Tick() {
    while (!messages.empty())
        Execute(messages.pop_front());
}

void ActionMessageCenter::Execute(Message* msg) {
    auto it = executorDic.find(msg->messageID);
    if (it == executorDic.end()) {
        try {
            if (callbackNotFoundMessage) callbackNotFoundMessage(msg->messageID);
        } catch (...) {
            msg->Release();
            throw;
        }
        msg->Release();
        return;
    }

    removeExecutors.clear();
    // The map's nodes are stable, so the list survives handlers that register for other ids; it is
    // indexed afresh at every step because handlers may append to it.
    std::vector<ActionMessage*>& list = it->second;
    try {
        for (std::size_t i = 0; i < list.size(); ++i) {
            ActionMessage* record = list[i];
            if (record->isVaild)
                record->executor(msg);
            else
                removeExecutors.push_back(record);
        }
    } catch (...) {
        msg->Release();
        throw;
    }
    msg->Release();

    // A record revived by a later handler of this dispatch is registered again and stays.
    for (ActionMessage* record : removeExecutors) {
        if (record->isVaild) continue;
        auto pos = std::find(list.begin(), list.end(), record);
        if (pos == list.end()) continue;
        list.erase(pos);
        ActionMessage::GetPool().Delete(record);
    }
    removeExecutors.clear();
}

void ActionMessageCenter::SetCallbackNotFoundMessage(std::function<void(int)> callback) {
    callbackNotFoundMessage = std::move(callback);
}
