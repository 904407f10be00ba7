/*
 * Pins down how the message bus queues, dispatches and releases messages. Send only queues; Tick
 * takes the messages in sending order, calls the matching handlers in registration order and hands
 * each message back. Most cases run in a BusWorld, where probes write to one log and may register,
 * drop, send or throw from inside a handler. Object pools are shared by the whole program, so
 * tests that count pooled objects first clear the pool or note its count. The later tests cover
 * when two handlers count as the same one and the singleton in front of the bus.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SingletonRegistry.h"
#include "framework/ActionMessage.h"
#include "framework/ActionMessageCenter.h"
#include "framework/MessageHandler.h"
#include "framework/MessageManager.h"
#include "framework/OnlyMessageID.h"
#include "framework/messages/MessageInt.h"

namespace {

// A handler that logs "name:id:val" for every MessageInt it sees and may act while handling it.
struct Probe {
    std::string name;
    // Not owned. It may be null only as long as no message reaches the probe.
    std::vector<std::string>* log = nullptr;
    std::function<void(MessageInt*)> onCall;

    void Handle(Message* msg) {
        // Nothing checks the type, so a probe may only receive ids that are sent with a
        // MessageInt.
        auto* m = static_cast<MessageInt*>(msg);
        log->push_back(fmt::format("{}:{}:{}", name, m->messageID, m->val));
        // Runs after the entry is written, so a handler that throws still shows in the log.
        if (onCall) onCall(m);
    }
    // Built anew on every call; the bus matches handlers by object and method, so a fresh one
    // still finds the earlier registration. The probe must stay at its address while registered.
    MessageHandler handler() { return MessageHandler(this, &Probe::Handle); }
};

// A MessageInt that names a receiver (see Message::Receiver).
class AddressedInt : public MessageInt {
  public:
    int receiver = Message::kAnyReceiver;
    int Receiver() const override { return receiver; }
    // These are made with `new` in SendTo, so releasing one deletes it instead of putting it into
    // the MessageInt pool.
    void Release() override { delete this; }
};

// Probes point to this object's log and the cases capture the world by reference, so it must not
// be copied or moved while in use. Members are destroyed in reverse, so the bus outlives its
// probes and must not call handlers while it is being destroyed.
struct BusWorld {
    ActionMessageCenter bus;
    std::vector<std::string> log;
    Probe a{"A", &log, {}};
    Probe b{"B", &log, {}};
    Probe c{"C", &log, {}};

    void Send(int id, int val) {
        // Ownership goes to the bus with Send; the bus releases the message after its dispatch, so
        // the sender must not keep using it.
        MessageInt* m = MessageInt::GetPool().New();
        m->Init(id, val);
        bus.Send(m);
    }
    void SendTo(int id, int val, int receiver) {
        auto* m = new AddressedInt();
        m->Init(id, val);
        m->receiver = receiver;
        bus.Send(m);
    }
    // Drains and marks the end of the drain in the log.
    void Drain() {
        // If a handler throws, the marker below is not written.
        bus.Tick();
        log.push_back("--");
    }
};

struct BusCase {
    std::string name;
    std::function<void(BusWorld&)> run;
    std::vector<std::string> expected;
};

// GoogleTest finds this function by its name and argument types and uses it to show a case in its
// messages.
void PrintTo(const BusCase& c, std::ostream* os) {
    *os << c.name;
}

class BusEdgeCases : public ::testing::TestWithParam<BusCase> {};

TEST_P(BusEdgeCases, DeliversInExpectedOrder) {
    BusWorld w;
    GetParam().run(w);
    EXPECT_EQ(w.log, GetParam().expected);
}

const std::vector<BusCase> kBusCases = {
    {"ResendInDrainComesAfterEverythingQueuedBefore",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(2, w.b.handler());
         // The message sent from the handler joins the end of the queue, after 2, and the same
         // Tick still delivers it. The test on `val` stops the handler from sending without end.
         w.a.onCall = [&w](MessageInt* m) {
             if (m->val == 1) w.Send(1, 3);
         };
         w.Send(1, 1);
         w.Send(2, 2);
         w.Drain();
     },
     {"A:1:1", "B:2:2", "A:1:3", "--"}},
    {"SelfDropCompletesAndIsSkippedFromNextDispatch",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.b.handler());
         // A finishes its call and B still gets message 1; message 2 then goes to B alone.
         w.a.onCall = [&w](MessageInt*) { w.bus.UnRegist(1, w.a.handler()); };
         w.Send(1, 1);
         w.Drain();
         w.Send(1, 2);
         w.Drain();
     },
     {"A:1:1", "B:1:1", "--", "B:1:2", "--"}},
    {"DropOfLaterHandlerHidesCurrentMessageFromIt",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.b.handler());
         w.bus.Regist(1, w.c.handler());
         // The drop takes effect at once: B is passed over for the message being dispatched, and C
         // behind it is still called.
         w.a.onCall = [&w](MessageInt*) { w.bus.UnRegist(1, w.b.handler()); };
         w.Send(1, 1);
         w.Drain();
     },
     {"A:1:1", "C:1:1", "--"}},
    {"RegisteredDuringDispatchSeesCurrentMessage",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         // C is added behind A while the pass is running and is reached in that same pass. For
         // message 2 the call repeats, but C is already registered, so it still runs once.
         w.a.onCall = [&w](MessageInt*) { w.bus.Regist(1, w.c.handler()); };
         w.Send(1, 1);
         w.Drain();
         w.Send(1, 2);
         w.Drain();
     },
     {"A:1:1", "C:1:1", "--", "A:1:2", "C:1:2", "--"}},
    {"DoubleRegisterCallsOnceAndOneDropSilences",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         // The second registration finds the first and adds nothing, so a single drop is enough to
         // silence A.
         w.bus.Regist(1, w.a.handler());
         w.Send(1, 1);
         w.Drain();
         w.bus.UnRegist(1, w.a.handler());
         w.Send(1, 2);
         w.Drain();
     },
     {"A:1:1", "--", "--"}},
    {"DropAndRegisterAgainKeepsPlace",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.b.handler());
         w.bus.Regist(1, w.c.handler());
         // A drop only marks the record. No dispatch comes between it and the new registration, so
         // A gets its old record back, at the front.
         w.bus.UnRegist(1, w.a.handler());
         w.bus.Regist(1, w.a.handler());
         w.Send(1, 1);
         w.Drain();
     },
     {"A:1:1", "B:1:1", "C:1:1", "--"}},
    {"StrictSendOrderAcrossIds",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(2, w.b.handler());
         w.bus.Regist(3, w.c.handler());
         // There is one queue for all ids, not one per id, so the log follows the values 1 to 5.
         w.Send(2, 1);
         w.Send(1, 2);
         w.Send(3, 3);
         w.Send(1, 4);
         w.Send(2, 5);
         w.Drain();
     },
     {"B:2:1", "A:1:2", "C:3:3", "A:1:4", "B:2:5", "--"}},
    {"DeadRecordRevivedInSameDispatchStaysInPlace",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.b.handler());
         w.bus.Regist(1, w.c.handler());
         w.bus.UnRegist(1, w.b.handler());
         // B's dropped record still stands between A and C when C revives it. The pass has gone by
         // that place, so B misses message 1, but gets message 2 between the other two.
         w.c.onCall = [&w](MessageInt*) { w.bus.Regist(1, w.b.handler()); };
         w.Send(1, 1);
         w.Drain();
         w.Send(1, 2);
         w.Drain();
     },
     {"A:1:1", "C:1:1", "--", "A:1:2", "B:1:2", "C:1:2", "--"}},
    {"ThrowingHandlerEndsDrainAndRestWaitsForNextDrain",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.b.handler());
         w.bus.Regist(1, w.c.handler());
         // The throw ends message 1 for good: C never sees it, and it is not delivered again.
         // Message 2 stays queued and reaches all three in the next drain.
         w.b.onCall = [](MessageInt* m) {
             if (m->val == 1) throw std::runtime_error("refused");
         };
         w.Send(1, 1);
         w.Send(1, 2);
         EXPECT_THROW(w.bus.Tick(), std::runtime_error);
         // Written by hand, because the Tick above leaves by an exception.
         w.log.push_back("--");
         w.Drain();
     },
     {"A:1:1", "B:1:1", "--", "A:1:2", "B:1:2", "C:1:2", "--"}},
    {"ReceiverHandlersGetTheirOwnAndUnaddressedMessagesInRegistrationOrder",
     [](BusWorld& w) {
         // The third argument limits a handler to one receiver. A, registered without it, sees
         // everything; B and C see messages for 5 and 6 respectively, plus those that name no
         // receiver. kNoReceiver is a different matter from naming none: it reaches A only.
         w.bus.Regist(1, w.b.handler(), 5);
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.c.handler(), 6);
         w.SendTo(1, 1, 5);
         w.SendTo(1, 2, 6);
         w.SendTo(1, 3, Message::kNoReceiver);
         w.Send(1, 4);  // names no receiver: everybody's
         w.Drain();
     },
     {"B:1:1", "A:1:1", "A:1:2", "C:1:2", "A:1:3", "B:1:4", "A:1:4", "C:1:4", "--"}},
    {"DroppedReceiverHandlerLeavesAtTheNextDispatchEvenOfAnotherReceiver",
     [](BusWorld& w) {
         w.bus.Regist(1, w.b.handler(), 5);
         w.bus.Regist(1, w.a.handler());
         w.bus.Regist(1, w.c.handler(), 5);
         w.bus.UnRegist(1, w.b.handler());
         // Addressed to 6, this message concerns A alone, yet its dispatch also clears B's dropped
         // record out of the list.
         w.SendTo(1, 1, 6);
         w.Drain();
         // B was removed, so registering it again puts it last.
         w.bus.Regist(1, w.b.handler(), 5);
         w.SendTo(1, 2, 5);
         w.Drain();
     },
     {"A:1:1", "--", "A:1:2", "C:1:2", "B:1:2", "--"}},
    {"RegisteringAgainForAnotherReceiverMovesTheHandlerToIt",
     [](BusWorld& w) {
         w.bus.Regist(1, w.a.handler(), 5);
         w.bus.Regist(1, w.b.handler());
         // A handler has one record per id, so this changes A's receiver from 5 to 6 and does not
         // add a second entry. A keeps its place ahead of B, as the order for message 2 shows.
         w.bus.Regist(1, w.a.handler(), 6);
         w.SendTo(1, 1, 5);
         w.SendTo(1, 2, 6);
         w.Drain();
     },
     {"B:1:1", "A:1:2", "B:1:2", "--"}},
};

// GoogleTest builds test names from the case names, so they must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bus, BusEdgeCases, ::testing::ValuesIn(kBusCases),
                         [](const auto& info) { return info.param.name; });

// Record bookkeeping is visible through the handler-record pool.
TEST(BusRecords, DroppedRecordLeavesOnNextDispatchRevivedOneStays) {
    BusWorld w;
    w.bus.Regist(1, w.a.handler());
    w.bus.Regist(1, w.b.handler());
    // Counts the records lying unused in the pool. Other tests use the same pool, so the checks
    // compare with this number and not with a fixed one.
    const int pooled = ActionMessage::GetPool().GetCount();

    w.bus.UnRegist(1, w.a.handler());
    EXPECT_EQ(ActionMessage::GetPool().GetCount(), pooled) << "dropping only flags the record";
    w.Send(1, 1);
    w.Drain();
    EXPECT_EQ(ActionMessage::GetPool().GetCount(), pooled + 1) << "removed during the dispatch";

    // B is dropped before and revived by its own neighbour A during the dispatch.
    w.bus.Regist(1, w.a.handler());
    w.bus.UnRegist(1, w.b.handler());
    w.a.onCall = [&w](MessageInt*) { w.bus.Regist(1, w.b.handler()); };
    // Read after A's registration, which takes a record from the pool. A now stands behind B, so
    // B's place has been passed when A revives it: B misses message 2, and an equal count
    // afterwards shows that its record was kept.
    const int before = ActionMessage::GetPool().GetCount();
    w.Send(1, 2);
    w.Drain();
    EXPECT_EQ(ActionMessage::GetPool().GetCount(), before);
    EXPECT_EQ(w.log, (std::vector<std::string>{"B:1:1", "--", "A:1:2", "--"}));
}

TEST(BusRecords, EveryDispatchedMessageGoesBackToItsPoolAlsoWhenAHandlerThrows) {
    // Clears the pool, so the counts below are those of this test's messages alone.
    MessageInt::GetPool().RecoveryAll();
    BusWorld w;
    w.bus.Regist(1, w.a.handler());
    w.a.onCall = [](MessageInt* m) {
        if (m->val == 1) throw std::runtime_error("refused");
    };
    w.Send(1, 1);
    w.Send(1, 2);
    w.Send(7, 3);  // nobody listens to 7
    EXPECT_EQ(MessageInt::GetPool().GetCount(), 0);
    EXPECT_THROW(w.bus.Tick(), std::runtime_error);
    // The message whose handler threw is back already, while the other two still wait in the
    // queue.
    EXPECT_EQ(MessageInt::GetPool().GetCount(), 1);
    w.bus.Tick();
    // The second Tick returns the rest, including the message for id 7 that had no handler.
    EXPECT_EQ(MessageInt::GetPool().GetCount(), 3);
}

// The callback depends on whether the id has a handler list, not on whether somebody in it is
// listening.
TEST(BusNotFound, CallbackOnlyForIdsThatNeverHadAHandler) {
    BusWorld w;
    std::vector<int> missing;
    w.bus.SetCallbackNotFoundMessage([&missing](int id) { missing.push_back(id); });
    OnlyMessageID::GetPool().RecoveryAll();

    auto sendBare = [&w](int id) {
        OnlyMessageID* m = OnlyMessageID::GetPool().New();
        m->Init(id);
        w.bus.Send(m);
    };
    sendBare(5);
    w.Drain();
    EXPECT_EQ(missing, std::vector<int>{5});
    EXPECT_EQ(OnlyMessageID::GetPool().GetCount(), 1) << "the unhandled message went back to its pool";

    // Once a list exists the id is handled, even when every record is gone again.
    w.bus.Regist(5, w.a.handler());
    w.bus.UnRegist(5, w.a.handler());
    // The dispatch of the first message removes the dropped record, so the second one meets an
    // empty list; neither may raise the callback.
    sendBare(5);
    sendBare(5);
    w.Drain();
    EXPECT_EQ(missing, std::vector<int>{5});
    // The first of the two sends reused the pooled message and the second made another, so two
    // come back.
    EXPECT_EQ(OnlyMessageID::GetPool().GetCount(), 2);
}

TEST(BusNotFound, NoCallbackInstalledStillReturnsMessage) {
    OnlyMessageID::GetPool().RecoveryAll();
    ActionMessageCenter bus;
    OnlyMessageID* m = OnlyMessageID::GetPool().New();
    m->Init(9);
    bus.Send(m);
    bus.Tick();
    EXPECT_EQ(OnlyMessageID::GetPool().GetCount(), 1);
}

// Covers an id without any list and a handler missing from an existing list; A's registration must
// survive both.
TEST(BusNotFound, DroppingUnknownHandlerOrIdDoesNothing) {
    BusWorld w;
    w.bus.UnRegist(3, w.a.handler());
    w.bus.Regist(1, w.a.handler());
    w.bus.UnRegist(1, w.b.handler());
    w.Send(1, 1);
    w.Drain();
    EXPECT_EQ(w.log, (std::vector<std::string>{"A:1:1", "--"}));
}

TEST(BusLifetime, DestroyedBusHandsQueuedMessagesAndRecordsBack) {
    MessageInt::GetPool().RecoveryAll();
    ActionMessage::GetPool().RecoveryAll();
    // The null log works because the bus is destroyed without a Tick, so the probe is never
    // called.
    Probe p{"P", nullptr, {}};
    {
        ActionMessageCenter bus;
        bus.Regist(1, p.handler());
        bus.Regist(2, p.handler());
        MessageInt* m = MessageInt::GetPool().New();
        m->Init(1, 1);
        bus.Send(m);
    }
    // Leaving the block destroys the bus with its message still queued; that message and the
    // records of both registrations return to their pools.
    EXPECT_EQ(MessageInt::GetPool().GetCount(), 1);
    EXPECT_EQ(ActionMessage::GetPool().GetCount(), 2);
}

// --- handler identity ------------------------------------------------------

struct Base {
    static inline const Base* lastThis = nullptr;
    int seen = 0;
    void On(Message*) {
        // Keeps the `this` the method really received, so a test can tell whether the pointer was
        // adjusted to the right subobject.
        lastThis = this;
        ++seen;
    }
    void Other(Message*) {}
};
struct Derived : Base {
    void Own(Message*) {}
};
struct Padding {
    // Needs real size: an empty first base could share its address with Base, and no pointer
    // adjustment would be needed.
    long pad[3] = {};
};
// Base sits behind another base here, so the object pointer must be adjusted for it.
struct Multi : Padding, Base {};
void FreeOne(Message*) {}
void FreeTwo(Message*) {}

struct IdentityCase {
    std::string name;
    MessageHandler lhs;
    MessageHandler rhs;
    bool equal;
};

// Only the addresses of these objects matter to the table below, since its handlers are compared
// and never called.
Derived gFirst;
Derived gSecond;
Multi gMulti;

TEST(MessageHandlerIdentity, SameOperationOnSameObjectIsEqual) {
    // Handlers come in two forms: Of takes the method as a template argument, the constructor
    // takes it at run time. They must compare equal when object and method agree, also when the
    // same object is given through a pointer to its base.
    const std::vector<IdentityCase> cases = {
        {"same object and method", {&gFirst, &Base::On}, {&gFirst, &Base::On}, true},
        {"fixed and runtime forms of one handler",
         MessageHandler::Of<&Base::On>(&gFirst),
         {&gFirst, &Base::On},
         true},
        {"base method through derived and base pointer",
         {&gFirst, &Base::On},
         {static_cast<Base*>(&gFirst), &Base::On},
         true},
        {"second base through derived and base pointer",
         MessageHandler::Of<&Base::On>(&gMulti),
         {static_cast<Base*>(&gMulti), &Base::On},
         true},
        {"same object, other method", {&gFirst, &Base::On}, {&gFirst, &Base::Other}, false},
        {"other object, same method", {&gFirst, &Base::On}, {&gSecond, &Base::On}, false},
        {"fixed forms on other objects", MessageHandler::Of<&Base::On>(&gFirst),
         MessageHandler::Of<&Base::On>(&gSecond), false},
        {"derived method vs base method", {&gFirst, &Derived::Own}, {&gFirst, &Base::On}, false},
        {"same free function", MessageHandler(&FreeOne), MessageHandler(&FreeOne), true},
        {"other free function", MessageHandler(&FreeOne), MessageHandler(&FreeTwo), false},
        {"free function vs member", MessageHandler(&FreeOne), {&gFirst, &Base::On}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.lhs == c.rhs, c.equal) << c.name;
}

TEST(MessageHandlerIdentity, EveryFormCallsTheMethodOnTheRightSubobject) {
    MessageInt msg;
    msg.Init(42, 0);
    Multi multi;
    const Base* expected = static_cast<Base*>(&multi);
    // Without this difference in address, the checks below would pass even if no pointer were
    // adjusted.
    ASSERT_NE(static_cast<const void*>(expected), static_cast<const void*>(&multi));
    for (const MessageHandler& h :
         {MessageHandler(&multi, &Base::On), MessageHandler::Of<&Base::On>(&multi)}) {
        // Cleared for each form, so a value left by the previous call cannot pass the check.
        Base::lastThis = nullptr;
        h(&msg);
        EXPECT_EQ(Base::lastThis, expected);
    }
    EXPECT_EQ(multi.seen, 2);
}

// A handler registered in one form is found and dropped through the other.
TEST(MessageHandlerIdentity, FormsShareOneRecordOnTheBus) {
    ActionMessageCenter bus;
    Derived target;
    bus.Regist(1, MessageHandler::Of<&Base::On>(&target));
    // Recognised as the handler registered just above, so the message is delivered once, not
    // twice.
    bus.Regist(1, MessageHandler(&target, &Base::On));
    MessageInt* m = MessageInt::GetPool().New();
    m->Init(1, 0);
    bus.Send(m);
    bus.Tick();
    EXPECT_EQ(target.seen, 1);
    // Dropped through the run-time form although it was first registered through the fixed one;
    // the next message then leaves `seen` at 1.
    bus.UnRegist(1, MessageHandler(&target, &Base::On));
    m = MessageInt::GetPool().New();
    m->Init(1, 0);
    bus.Send(m);
    bus.Tick();
    EXPECT_EQ(target.seen, 1);
}

// --- the facade --------------------------------------------------------------

class MessageManagerTest : public ::testing::Test {
  protected:
    // The bus is a singleton, so handlers and queued messages would carry over from one test to
    // another unless it is destroyed on both sides.
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
};

TEST_F(MessageManagerTest, BareIdSendIsQueuedUntilTick) {
    struct Listener {
        std::vector<int> ids;
        void On(Message* m) { ids.push_back(m->messageID); }
    } listener;
    MessageManager* bus = MessageManager::GetInstance();
    bus->Regist(10017, MessageHandler(&listener, &Listener::On));
    // With a bare id the bus makes the message itself; the handler finds the id in messageID.
    bus->Send(10017);
    EXPECT_TRUE(listener.ids.empty()) << "sending never dispatches";
    bus->Tick();
    EXPECT_EQ(listener.ids, std::vector<int>{10017});
    // Uses the fixed form to drop what the constructor form registered, so the facade follows the
    // same identity rules as the bus.
    bus->UnRegist(10017, MessageHandler::Of<&Listener::On>(&listener));
    bus->Send(10017);
    bus->Tick();
    EXPECT_EQ(listener.ids, std::vector<int>{10017});
}

TEST_F(MessageManagerTest, DestroyInstanceGivesAFreshBus) {
    MessageManager* first = MessageManager::GetInstance();
    EXPECT_EQ(MessageManager::GetInstance(), first);
    OnlyMessageID::GetPool().RecoveryAll();
    first->Send(3);
    MessageManager::DestroyInstance();
    EXPECT_EQ(OnlyMessageID::GetPool().GetCount(), 1) << "the queued message went back to its pool";
    std::vector<int> missing;
    // The new bus has no handlers, so a message for id 3 carried over from the old one would be
    // reported here. An empty list after Tick shows that the queue started out empty.
    MessageManager::GetInstance()->SetCallbackNotFoundMessage([&missing](int id) { missing.push_back(id); });
    MessageManager::GetInstance()->Tick();
    EXPECT_TRUE(missing.empty());
}

}  // namespace
