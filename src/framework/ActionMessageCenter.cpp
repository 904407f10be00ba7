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
    std::vector<ActionMessage*>* list = FindList(messageID);
    if (list == nullptr) return;
    for (ActionMessage* record : *list)
        if (record->executor == executor) record->isVaild = false;
}

void ActionMessageCenter::Tick() {
    while (!messages.empty())
        Execute(messages.pop_front());
}

std::vector<ActionMessage*>* ActionMessageCenter::FindList(int messageID) {
    CachedList& slot = listCache[static_cast<unsigned>(messageID) % kCacheSize];
    if (slot.list != nullptr && slot.messageID == messageID) return slot.list;
    auto it = executorDic.find(messageID);
    if (it == executorDic.end()) return nullptr;
    slot = {messageID, &it->second};
    return slot.list;
}

void ActionMessageCenter::Execute(Message* msg) {
    std::vector<ActionMessage*>* found = FindList(msg->messageID);
    if (found == nullptr) {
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
    std::vector<ActionMessage*>& list = *found;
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
