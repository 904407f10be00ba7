// A subscription set: a table of handlers listened to together, dropped together and with its owner,
// each handler's payload class checked as the message is handed over.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SingletonRegistry.h"
#include "framework/MessageManager.h"
#include "framework/Subscriptions.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"

namespace {

// In these tests kNumber goes with a MessageInt payload and kText with a MessageString; the
// wrong-class test breaks that pairing on purpose.
constexpr int kNumber = 40001;
constexpr int kText = 40002;

// One log for all owners, so the order between owners can be compared as well. Being static it
// outlives a test, and SetUp has to clear it.
std::vector<std::string>& Heard() {
    static std::vector<std::string> heard;
    return heard;
}

class Owner {
  public:
    explicit Owner(std::string name) : name_(std::move(name)) {}
    void Listen() {
        // kNumber is listed twice, so one number message calls OnNumber and then OnAny, in table
        // order.
        subscriptions_.Listen(this, Subscriptions::On<&Owner::OnNumber>(kNumber),
                              Subscriptions::On<&Owner::OnText>(kText),
                              Subscriptions::On<&Owner::OnAny>(kNumber));
    }
    void Drop() { subscriptions_.Drop(); }
    bool listening() const { return !subscriptions_.empty(); }

  private:
    void OnNumber(const MessageInt& number) {
        Heard().push_back(name_ + " number " + std::to_string(number.val));
    }
    void OnText(const MessageString& text) { Heard().push_back(name_ + " text " + text.str); }
    // Takes the plain message pointer, so it depends on no payload class and reads only the id.
    void OnAny(Message* msg) { Heard().push_back(name_ + " any " + std::to_string(msg->messageID)); }

    std::string name_;
    Subscriptions subscriptions_;
};

class SubscriptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        Heard().clear();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    // Send only queues; handlers run inside Tick. The swap hands over the log and leaves it empty,
    // so the next call returns only newer entries.
    static std::vector<std::string> Drain() {
        MessageManager::GetInstance()->Tick();
        std::vector<std::string> out;
        out.swap(Heard());
        return out;
    }
};

TEST_F(SubscriptionsTest, HandlersAnswerInTheOrderTheyWereListenedTo) {
    Owner first("first");
    Owner second("second");
    first.Listen();
    second.Listen();
    MessageInt::Send(kNumber, 7);
    MessageString::Send(kText, "hi");
    // Messages go out in the order sent, and for each one the handlers run in listening order:
    // both of the first owner's number handlers, then the second's, and only then the text.
    EXPECT_EQ(Drain(), (std::vector<std::string>{"first number 7", "first any 40001", "second number 7",
                                                 "second any 40001", "first text hi", "second text hi"}));
}

TEST_F(SubscriptionsTest, DroppingLetsGoOfTheWholeTableAndListeningAgainWorks) {
    Owner owner("o");
    owner.Listen();
    owner.Drop();
    EXPECT_FALSE(owner.listening());
    MessageInt::Send(kNumber, 1);
    EXPECT_TRUE(Drain().empty());
    owner.Listen();
    MessageInt::Send(kNumber, 2);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"o number 2", "o any 40001"}));
}

TEST_F(SubscriptionsTest, AnOwnerThatGoesTakesItsHandlersWithIt) {
    auto owner = std::make_unique<Owner>("gone");
    owner->Listen();
    Owner stays("stays");
    stays.Listen();
    // Destroying the owner must unregister its handlers, as they were bound to its address and the
    // message below would otherwise reach a dead object.
    owner.reset();
    MessageInt::Send(kNumber, 3);
    EXPECT_EQ(Drain(), (std::vector<std::string>{"stays number 3", "stays any 40001"}));
}

TEST_F(SubscriptionsTest, ACopiedOwnerStartsWithoutTheOriginalsHandlers) {
    auto original = std::make_unique<Owner>("original");
    original->Listen();
    // The name is copied but the subscriptions start empty. Handlers carried over would still
    // point at the original, and both sets would try to drop them.
    Owner copy = *original;
    EXPECT_FALSE(copy.listening());
    original.reset();  // drops the original's handlers only once
    MessageInt::Send(kNumber, 4);
    EXPECT_TRUE(Drain().empty());
}

TEST_F(SubscriptionsTest, AMessageOfTheWrongClassIsAnErrorNotACast) {
    Owner owner("o");
    owner.Listen();
    MessageString::Send(kNumber, "not a number");
    // The class is checked at delivery, so Send accepts the message and Tick throws. OnNumber
    // comes first in the table, so the exception leaves before OnAny is reached.
    EXPECT_THROW(MessageManager::GetInstance()->Tick(), std::invalid_argument);
    EXPECT_TRUE(Heard().empty()) << "no handler saw the message under the wrong class";
}

TEST_F(SubscriptionsTest, ASetOutlivingItsBusDropsNothingAndMakesNoNewBus) {
    Owner owner("o");
    owner.Listen();
    MessageManager::DestroyInstance();
    // The handlers went with the bus, so there is nothing to remove. Drop must look for an
    // existing bus only; a creating lookup would leave a new one behind and fail the check below.
    owner.Drop();
    EXPECT_EQ(MessageManager::GetInstanceIfAny(), nullptr);
}

}  // namespace
