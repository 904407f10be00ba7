#pragma once
#include <cstddef>
#include <utility>
#include <vector>

#include "framework/Message.h"
#include "framework/MessageHandler.h"

// The bus handlers of one owner, registered together from one table and dropped together — at
// the latest when the owner (and with it this member) goes, so no handler outlives its object.
//
//   subscriptions_.Listen(this, Subscriptions::On<&Zoo::OnOpened>(Id::BroadcastOpenNewLittleZoo),
//                               Subscriptions::On<&Zoo::OnData>(Id::LittleZooData));
//
// A handler takes either the message's payload class (`void OnData(const LittleZooData&)`),
// checked once as the message is handed over, or the bare message (`void OnAny(Message*)`).
// Registering keeps the bus's own rules: handlers answer in the order they were registered, and a
// drop takes effect at the next dispatch of the id.
class Subscriptions {
  public:
    template <auto Method>
    struct Binding {
        int messageID;
        int receiver = Message::kAnyReceiver;
    };
    template <auto Method>
    static constexpr Binding<Method> On(int messageID) {
        return {messageID};
    }
    // Only the messages of the id that name `receiver` (see Message::Receiver): for a handler that
    // would pass over every other one unchanged.
    template <auto Method>
    static constexpr Binding<Method> OnFor(int messageID, int receiver) {
        return {messageID, receiver};
    }

    Subscriptions() = default;
    // A copied owner starts with no subscriptions: the originals belong to the original.
    Subscriptions(const Subscriptions&) {}
    Subscriptions& operator=(const Subscriptions&) { return *this; }
    ~Subscriptions() { Drop(); }

    // Registers the table's handlers on `owner`, in the table's order.
    template <class C, auto... Methods>
    void Listen(C* owner, Binding<Methods>... table) {
        (Add(table.messageID, MessageHandler::Of<Methods>(owner), table.receiver), ...);
    }
    // Drops every handler of the set; the set can listen again afterwards.
    void Drop();
    bool empty() const { return handlers_.empty(); }
    size_t size() const { return handlers_.size(); }
    // Room for this many handlers without growing.
    void Reserve(size_t handlers) { handlers_.reserve(handlers); }

  private:
    void Add(int messageID, const MessageHandler& handler, int receiver);

    std::vector<std::pair<int, MessageHandler>> handlers_;
};
