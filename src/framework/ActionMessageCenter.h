#pragma once
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <vector>

#include "framework/ActionMessage.h"
#include "framework/Message.h"
#include "framework/MessageHandler.h"
#include "framework/ObjectPool.h"

// The queued bus: sending only queues; Tick drains the queue and hands each message to the live
// handlers of its id in registration order. Handlers may register, drop and send at any time, also
// from inside a dispatch. Main thread only.
class ActionMessageCenter {
  public:
    ActionMessageCenter() = default;
    ActionMessageCenter(const ActionMessageCenter&) = delete;
    ActionMessageCenter& operator=(const ActionMessageCenter&) = delete;
    // Queued messages and handler records go back to their pools.
    ~ActionMessageCenter();

    // Registering an equal handler again revives its record in its old place instead of adding one
    // (for the receiver given now). A handler for one receiver gets only the messages naming it.
    void Regist(int messageID, const MessageHandler& executor, int receiver = Message::kAnyReceiver);
    // Only flags the record; it leaves the list at the next dispatch of that id.
    void UnRegist(int messageID, const MessageHandler& executor);
    void Send(Message* msg) { messages.push_back(msg); }
    // Drains the queue, including what handlers send meanwhile. A handler that throws ends the
    // drain: the message in hand goes back to its pool and the rest stays queued.
    void Tick();
    // Hands one message to its handlers, then back to its pool.
    void Execute(Message* msg);
    // Called with the id of a message sent while its id never had a handler.
    void SetCallbackNotFoundMessage(std::function<void(int)> callback);

  private:
    // A record with what a dispatch asks of it first, kept in the list so that a handler for
    // another receiver is passed over without reaching its record.
    struct Entry {
        ActionMessage* record;
        int receiver;
        bool valid;
    };
    using List = std::vector<Entry>;
    // The list of an id, or null when the id never had a handler.
    List* FindList(int messageID);

    RingQueue<Message*> messages;
    // A list, once created for an id, is never removed.
    std::unordered_map<int, List> executorDic;
    std::vector<ActionMessage*> removeExecutors;
    std::function<void(int)> callbackNotFoundMessage;

    // Direct-mapped cache in front of executorDic: the map's nodes never move and lists are never
    // removed, so a cached pointer stays valid for the life of the bus.
    struct CachedList {
        int messageID = 0;
        List* list = nullptr;
    };
    static constexpr std::size_t kCacheSize = 256;
    CachedList listCache[kCacheSize];
};
