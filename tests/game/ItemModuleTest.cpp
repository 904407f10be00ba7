/*
 * Checks what happens to an item when it is received and when it is used, by sending the module
 * its messages and reading what it sends on. Effects show up as text lines in the bus log, and
 * kept items as ids in the player's item list. Some kinds are applied on receipt, others wait in
 * the list until they are used.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/messages/BroadcastNum.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/modules/ItemModule.h"

namespace {

using Id = GameMessageDefine;
using Strings = std::vector<std::string>;

class ItemModuleTest : public EconomyFixture {
  protected:
    void SetUp() override {
        EconomyFixture::SetUp();
        bus = std::make_unique<BusLog>();
        // A value message becomes "id delta big-delta channel", so the cases can tell an amount
        // sent as a plain number from one sent as a big integer.
        bus->describe = [](Message* msg) {
            if (auto* v = dynamic_cast<SetValueOfPlayerData*>(msg))
                return fmt::format("{} {} {} channel {}", msg->messageID, v->deltaVal,
                                   v->bigIntDeltaVal.ToString(), v->channelID);
            if (auto* n = dynamic_cast<BroadcastNum*>(msg))
                return fmt::format("{} {}", msg->messageID, n->currNum);
            return fmt::format("{} ?", msg->messageID);
        };
        bus->Listen(
            {Id::SetCoinOfPlayerData, Id::SetDiamondOfPlayerData, Id::SetStarOfPlayerData, Id::AddBuff});
        zoo().itemList.clear();
        module = std::make_unique<ItemModule>(7);
        module->Init();
    }
    // The reverse of the set-up: the module is released and destroyed while the bus log and the
    // economy data still exist.
    void TearDown() override {
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
    }
    // Drains after sending, so the effects of the message are complete when the call returns.
    void Get(int id) {
        MessageInt::Send(Id::GetItem, id);
        bus->Drain();
    }
    void Use(int id) {
        MessageInt::Send(Id::UseItem, id);
        bus->Drain();
    }

    std::unique_ptr<BusLog> bus;
    std::unique_ptr<ItemModule> module;
};

struct GetCase {
    int itemID;
    Strings sent;
    std::vector<int> kept;
};

// Coins travel in the big-integer field: 3004 gives "0 1000". Items 2 and 4 use the plain field
// instead, while 500 and 507 send nothing and are stored.
TEST_F(ItemModuleTest, ReceivedItemsApplyOrAreKeptByTheirUse) {
    const GetCase cases[] = {
        {3004, {"10020 0 1000 channel 0"}, {}},
        {2, {"10022 10 0 channel 0"}, {}},
        {4, {"10024 1 0 channel 0"}, {}},
        {500, {}, {500}},
        {507, {}, {507}},
        {42, {}, {}},  // no such item
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.itemID);
        zoo().itemList.clear();
        Get(c.itemID);
        EXPECT_EQ(bus->Take(), c.sent);
        EXPECT_EQ(zoo().itemList, c.kept);
    }
}

// The amount must survive as a 1 followed by 99 zeros, without passing through a native number
// type.
TEST_F(ItemModuleTest, GoldBeyondAnyMachineIntegerIsPaidExactly) {
    Get(3100);  // 10^99
    EXPECT_EQ(bus->Take(), Strings{"10020 0 1" + std::string(99, '0') + " channel 0"});
}

TEST_F(ItemModuleTest, ValueThatDoesNotParseDoesNothing) {
    // Starts with a number, so a lenient conversion would pay 12. The handler is called directly
    // with made-up rows, and the second row shows that a kept item with an unreadable value is not
    // stored either.
    Config::itemCell broken(2, "", "", "", "", 1, "", "12 gold", 1);
    module->getItemCallbacks[ItemType::Coin](9, broken);
    Config::itemCell kept(3, "", "", "", "", 1, "", "x", 2);
    module->getItemCallbacks[ItemType::Buff](9, kept);
    bus->Drain();
    EXPECT_TRUE(bus->Take().empty());
    EXPECT_TRUE(zoo().itemList.empty());
}

// Of the two copies one is removed and one buff message goes out; the other copy stays available.
TEST_F(ItemModuleTest, UsingAKeptItemAppliesItOnceAndRemovesOneCopy) {
    Get(500);
    Get(500);
    ASSERT_EQ(zoo().itemList, (std::vector<int>{500, 500}));
    Use(500);
    EXPECT_EQ(bus->Take(), Strings{"10043 1"});
    EXPECT_EQ(zoo().itemList, std::vector<int>{500});
}

TEST_F(ItemModuleTest, UsingWhatIsNotHeldOrNotKeptDoesNothing) {
    Use(501);   // kept kind, not held
    Use(3004);  // applied on receipt, never kept
    // Forces an item into the list that is normally applied on receipt. Using it must still do
    // nothing and leave it there.
    zoo().itemList = {3004};
    Use(3004);
    EXPECT_TRUE(bus->Take().empty());
    EXPECT_EQ(zoo().itemList, std::vector<int>{3004});
}

}  // namespace
