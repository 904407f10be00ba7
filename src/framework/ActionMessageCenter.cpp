/*
 * Dispatches queued messages by id: each id has a vector of entries, and each entry points to a
 * pooled record holding the handler. Execute owns the message it is given and releases it on every
 * path. Removal is deferred: UnRegist clears flags, and Execute erases dead entries only after its
 * walk, so indexes hold still meanwhile. The valid flag lives in both entry and record, and the
 * two are written together.
 */
#include "framework/ActionMessageCenter.h"

#include <algorithm>

ActionMessageCenter::~ActionMessageCenter() {
    while (!messages.empty())
        messages.pop_front()->Release();
    for (auto& [id, list] : executorDic)
        for (const Entry& entry : list)
            ActionMessage::GetPool().Delete(entry.record);
}

void ActionMessageCenter::Regist(int messageID, const MessageHandler& executor, int receiver) {
    List& list = executorDic[messageID];
    bool found = false;
    // The scan does not look at the valid flag, so an entry dropped but not yet swept matches too,
    // and setting its flags cancels the removal.
    for (Entry& entry : list) {
        if (entry.record->executor == executor) {
            entry.record->isVaild = entry.valid = true;
            entry.receiver = receiver;
            found = true;
        }
    }
    if (found) return;
    ActionMessage* record = ActionMessage::GetPool().New();
    record->executor = executor;
    record->isVaild = true;
    list.push_back(Entry{record, receiver, true});
}

void ActionMessageCenter::UnRegist(int messageID, const MessageHandler& executor) {
    List* list = FindList(messageID);
    if (list == nullptr) return;
    for (Entry& entry : *list)
        if (entry.valid && entry.record->executor == executor) entry.record->isVaild = entry.valid = false;
}

void ActionMessageCenter::Tick() {
    while (!messages.empty())
        Execute(messages.pop_front());
}

ActionMessageCenter::List* ActionMessageCenter::FindList(int messageID) {
    // The cast keeps negative ids in range: -1 becomes 4294967295, which lands in slot 255. Ids
    // 256 apart share a slot, hence the id comparison below.
    CachedList& slot = listCache[static_cast<unsigned>(messageID) % kCacheSize];
    if (slot.list != nullptr && slot.messageID == messageID) return slot.list;
    auto it = executorDic.find(messageID);
    // A miss is not cached, so an id registered later is found at its next lookup.
    if (it == executorDic.end()) return nullptr;
    slot = {messageID, &it->second};
    return slot.list;
}

void ActionMessageCenter::Execute(Message* msg) {
    List* found = FindList(msg->messageID);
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
    List& list = *found;
    try {
        // A message for kAnyReceiver reaches every live handler, including those registered for
        // one receiver.
        const int receiver = msg->Receiver();
        // The size is read at each step, so a handler added for this id during the dispatch can
        // still get this message.
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Copied, because a handler that registers for this id may reallocate the vector and
            // leave a reference dangling.
            const Entry entry = list[i];
            if (!entry.valid)
                removeExecutors.push_back(entry.record);
            else if (entry.receiver == Message::kAnyReceiver || receiver == Message::kAnyReceiver ||
                     entry.receiver == receiver)
                entry.record->executor(msg);
        }
    } catch (...) {
        msg->Release();
        throw;
    }
    msg->Release();

    // A record revived by a later handler of this dispatch is registered again and stays.
    for (ActionMessage* record : removeExecutors) {
        if (record->isVaild) continue;
        // Looked up by record, since every erase shifts the later positions.
        auto pos =
            std::find_if(list.begin(), list.end(), [record](const Entry& e) { return e.record == record; });
        if (pos == list.end()) continue;
        list.erase(pos);
        ActionMessage::GetPool().Delete(record);
    }
    removeExecutors.clear();
}

void ActionMessageCenter::SetCallbackNotFoundMessage(std::function<void(int)> callback) {
    callbackNotFoundMessage = std::move(callback);
}
