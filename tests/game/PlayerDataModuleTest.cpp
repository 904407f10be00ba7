/*
 * Tests PlayerDataModule from the outside: a test writes the player record, queues request
 * messages, lets one bus tick deliver them, and then checks the record and what the module sent.
 * In the first fixture messages, sounds, screen calls and animal loads share a single ordered log,
 * so one list comparison proves both content and sequence. Work done inside a handler is logged at
 * once, while messages it sends are logged when delivered, which is why direct calls come ahead of
 * broadcasts. The second fixture lets GameManager create the module and checks the real entities,
 * pages, sounds and analytics lines that result. Config must be loaded before prices are computed,
 * and a record must be prepared before the drain that uses it.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/MessageManager.h"
#include "framework/SoundManager.h"
#include "framework/Subscriptions.h"
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetAddNewAnimalData.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/OpenNewLittleZoo.h"
#include "framework/messages/SetAchievementObjectData.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/EconomyTestSupport.h"
#include "game/RecordingPresentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityManager.h"
#include "game/modules/PlayerDataModule.h"
#include "ui/PageMgr.h"
#include "ui/UIPresentation.h"
#include "ui/UIReceivePage.h"

namespace {

using Id = GameMessageDefine;

// Everything the module sends, every sound it plays and every call it makes on the screens, in the
// order it happens.
class PlayerDataModuleTest : public EconomyFixture {
  protected:
    // The scene's sound manager, writing into the test's log.
    class LoggedSounds : public SoundManager {
      public:
        // Borrowed from the test fixture. PlaySound uses it unchecked, so it has to be set before
        // the first sound; SetUp does that in the statement that adds the component.
        std::vector<std::string>* log = nullptr;
        void PlaySound(const std::string& path) override { log->push_back("sound " + path); }
    };

    // The base fixture comes first, then the recorders, then the module, so the recorders are in
    // place before Init runs. Record subscribes after Init, so messages delivered earlier leave no
    // line.
    void SetUp() override {
        EconomyFixture::SetUp();
        // The presentation writes into the same vector as the sounds and messages, which keeps
        // their relative order visible in one list.
        RecordingPresentation::Install().sink = &log;
        engine::GameObject::Create("Sound")->AddComponent<LoggedSounds>()->log = &log;
        module = std::make_unique<PlayerDataModule>(0);
        module->Init();
        // A message whose id is missing from this list leaves no line, so `log.empty()` says
        // nothing about it. Add an id here before expecting it in a log.
        for (int id :
             {Id::BroadcastCoinOfPlayerData, Id::BroadcastDiamondOfPlayerData, Id::BroadcastStarOfPlayerData,
              Id::BroadcastParkingProfitLevelOfPlayerData, Id::BroadcastOpenNewLittleZoo,
              Id::BroadcastEntryGateLevelOfPlayerData, Id::GetAnimalLevel, Id::UIMessage_ActiveButHidePart,
              Id::AnimalPlayLevelUpEffect, Id::GetItem, Id::BroadcastEntryGatePureLevelOfPlayerData,
              Id::BroadcastEntryGateNumOfPlayerData, Id::BroadcastParkingSpaceLevelOfPlayerData,
              Id::BroadcastParkingEnterCarSpawnLevelOfPlayerData,
              Id::BroadcastLittleZooTicketsLevelPlayerData,
              Id::BroadcastLittleZooVisitorLocationLevelOfPlayerData,
              Id::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData})
            subscriptions_.Listen(this, Subscriptions::On<&PlayerDataModuleTest::Record>(id));
        // Replaces the placing of an animal by a log line, so an animal reward creates no entity
        // in these tests. The hook is called inside the handler, so its line precedes the messages
        // of the same request.
        module->loadAnimal = [this](int zoo, int animal, float radius, const std::vector<float>& offset) {
            log.push_back(fmt::format("load animal {} in {} radius {} offset {}", animal, zoo, radius,
                                      fmt::join(offset, ",")));
        };
    }

    // Undoes SetUp in reverse: the module is released and destroyed while the base fixture's state
    // still exists.
    void TearDown() override {
        module->Release();
        module.reset();
        EconomyFixture::TearDown();
    }

    // One tick handles the queued requests and also delivers the broadcasts those handlers queue,
    // in first-in, first-out order. A throwing handler ends the tick and leaves later messages
    // queued.
    static void Drain() { MessageManager::GetInstance()->Tick(); }

    // Turns a message into one line by its C++ type; the first matching cast decides the format. A
    // plain value broadcast reads as id, current, delta, big current, big delta, so "10078 5 1 0
    // 0" is a level now at 5 after a raise of 1. A type with no branch ends as "id ?", so it still
    // shows up in the comparison.
    void Record(Message* msg) {
        const int id = msg->messageID;
        if (auto* m = dynamic_cast<BroadcastValueOfPlayerData*>(msg)) {
            std::string text = fmt::format("{} {} {} {} {}", id, m->currVal, m->deltaVal,
                                           m->bigIntCurrVal.ToString(), m->bigIntDeltaVal.ToString());
            // Receivers see the record already written.
            if (id == Id::BroadcastCoinOfPlayerData) text += " gold " + zoo().coin;
            // The gold suffix is read from the record at delivery, whereas the numbers before it
            // were fixed when the message was sent. The two differ when several gold requests are
            // handled in one drain.
            log.push_back(text);
        } else if (auto* d = dynamic_cast<BroadcastDetailValueOfPlayerData*>(msg)) {
            log.push_back(fmt::format("{} id {} {} {}", id, d->detailVal, d->currVal, d->deltaVal));
        } else if (auto* s = dynamic_cast<SetDetailValueOfPlayerData*>(msg)) {
            // The two request types have branches of their own because some broadcasts are sent in
            // them: the gate level (10074) and gate count (10076) lines carry the delta and
            // channel of the request, not the new value.
            log.push_back(fmt::format("{} id {} {} channel {}", id, s->detailVal, s->deltaVal, s->channelID));
        } else if (auto* v = dynamic_cast<SetValueOfPlayerData*>(msg)) {
            log.push_back(fmt::format("{} {} {} channel {}", id, v->deltaVal, v->bigIntDeltaVal.ToString(),
                                      v->channelID));
        } else if (auto* i = dynamic_cast<MessageInt*>(msg)) {
            log.push_back(fmt::format("{} {}", id, i->val));
        } else if (auto* t = dynamic_cast<MessageString*>(msg)) {
            log.push_back(fmt::format("{} {}", id, t->str));
        } else if (auto* o = dynamic_cast<BroadcastOpenNewLittleZoo*>(msg)) {
            log.push_back(fmt::format("{} {} extend {} group {} [{}]", id, o->littleZooID, o->isTriggerExtend,
                                      o->triggerLoadGroupID, fmt::join(o->triggerLoadLittleZooIDs, ",")));
        } else if (auto* a = dynamic_cast<GetAddNewAnimalData*>(msg)) {
            log.push_back(fmt::format("{} animal {}", id, a->animalID));
        } else {
            log.push_back(fmt::format("{} ?", id));
        }
    }

    // Drains, expecting the bus's drain to end with the refusal.
    void DrainRefused(const char* refusal) {
        // Catches std::runtime_error and nothing wider, so an exception of another kind escapes
        // and fails the test. The text must match exactly.
        try {
            Drain();
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), refusal);
        }
    }

    // Returns a reference into the player data, so tests can prepare a level by assigning through
    // it and later read what the module wrote there.
    LittleZooModuleData& Enclosure(int id) { return PlayerData::GetLittleZooModuleData(id); }

    std::unique_ptr<PlayerDataModule> module;
    // Shared by Record, the sounds, the presentation and the animal hook. Tests with several
    // phases clear it between them so that each comparison covers one phase.
    std::vector<std::string> log;
    Subscriptions subscriptions_;
};

using Strings = std::vector<std::string>;

// One row per upgrade request: the level it raises, its cost at the starting level, its refusal
// text and what it broadcasts.
struct UpgradeCase {
    const char* name;
    // Queues the request; nothing is handled until the drain.
    std::function<void(PlayerZoo&)> send;
    // Returns a reference, so the same accessor sets the starting level and reads the result.
    std::function<int&(PlayerZoo&)> level;
    int start;
    // The expected price, worked out with the same formula classes the game uses, so a changed
    // price table doesn't break the rows.
    std::function<BigInteger()> cost;
    // The raise expected in the record, which can differ from the delta asked for: the first row
    // asks for 3 and gets 1.
    int increase;
    // Exact text of the exception when the gold is too little; rows may share one.
    const char* refusal;
    std::string broadcast;  // the level broadcast after the raise
};

// Parking and gate prices are looked up with the current level, enclosure prices with the level to
// be reached: seats going from 3 to 4 cost the price for 4. Starting levels have to keep clear of
// reward stages, since the exact-cost test allows two log lines per row. The enclosure rows rely
// on 1001 being the first entry of the record's list, and the gate row on gate 0 being the first
// gate.
std::vector<UpgradeCase> UpgradeCases() {
    return {
        {"parking profit, delta 3 raises by 1",
         [](PlayerZoo&) {
             // The delta of 3 is ignored for the level, which goes from 2 to 3, but is repeated in
             // the broadcast: "10027 3 3 0 0" is level 3, delta 3.
             SetValueOfPlayerData::Send(Id::SetParkingProfitLevelOfPlayerData, 3, BigInteger(0), 0);
         },
         [](PlayerZoo& z) -> int& { return z.parkingCenterData.parkingProfitLevel; }, 2,
         [] { return ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(2); }, 1, "停车场升级扣钱失败",
         "10027 3 3 0 0"},
        {"parking spaces",
         [](PlayerZoo&) {
             SetValueOfPlayerData::Send(Id::SetParkingSpaceLevelOfPlayerData, 1, BigInteger(0), 0);
         },
         [](PlayerZoo& z) -> int& { return z.parkingCenterData.parkingSpaceLevel; }, 4,
         [] { return ParkingCenter_Formula::GetUpGradeNumberConsumption(4); }, 1, "停车场升级扣钱失败",
         "10078 5 1 0 0"},
        {"car arrivals",
         [](PlayerZoo&) {
             SetValueOfPlayerData::Send(Id::SetParkingEnterCarSpawnLevelOfPlayerData, 1, BigInteger(0), 0);
         },
         [](PlayerZoo& z) -> int& { return z.parkingCenterData.parkingEnterCarSpawnLevel; }, 30,
         [] { return ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption(30); }, 1,
         "停车场的来客流量升级", "10080 31 1 0 0"},
        {"ticket price",
         [](PlayerZoo&) {
             SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0);
         },
         [](PlayerZoo& z) -> int& { return z.entryTicketsLevel; }, 100,
         [] { return EntryGateModule_Formula::GetUpGradeConsumption(100); }, 1, "售票口升级扣钱失败",
         "10046 101 1 0 0"},
        {"check-in speed of gate 0",
         [](PlayerZoo&) { SetDetailValueOfPlayerData::Send(Id::SetEntryGatePureLevelOfPlayerData, 0, 1, 0); },
         [](PlayerZoo& z) -> int& { return z.entryGateList[0].level; }, 7,
         [] { return EntryGateModule_Formula::GetUpGradeCheckinSpeedConsumption(0, 7); }, 1, "售票口扣钱失败",
         "10074 id 0 1 channel 0"},
        {"visit price of 1001, asked with the level to be reached",
         [](PlayerZoo&) {
             // Level 30 becomes 31 and the price is the one for 31. The broadcast names the
             // enclosure, then the new level, then the delta.
             SetDetailValueOfPlayerData::Send(Id::SetLittleZooTicketsLevelPlayerData, 1001, 1, 0);
         },
         [](PlayerZoo& z) -> int& { return z.littleZooModuleDatas[0].littleZooTicketsLevel; }, 30,
         [] { return LittleZooModule_Formula::GetUpGradeConsumption(1001, 31); }, 1, "升级动物栏扣钱失败",
         "10082 id 1001 31 1"},
        {"seats of 1001",
         [](PlayerZoo&) {
             SetDetailValueOfPlayerData::Send(Id::SetLittleZooVisitorLocationLevelOfPlayerData, 1001, 1, 0);
         },
         [](PlayerZoo& z) -> int& { return z.littleZooModuleDatas[0].littleZooVisitorSeatLevel; }, 3,
         [] { return LittleZooModule_Formula::GetUpGradeVisitorLocationLevelConsumption(1001, 4); }, 1,
         "升级动物栏扣钱失败", "10084 id 1001 4 1"},
        {"visitor rate of 1001, delta 2",
         [](PlayerZoo&) {
             // Here the delta counts in full: 3 becomes 5. The price is the single one for level
             // 5, not the sum of the prices for 4 and 5.
             SetDetailValueOfPlayerData::Send(Id::SetLittleZooEnterVisitorSpawnLevelOfPlayerData, 1001, 2, 0);
         },
         [](PlayerZoo& z) -> int& { return z.littleZooModuleDatas[0].littleZooEnterVisitorSpawnLevel; }, 3,
         [] { return LittleZooModule_Formula::GetUpGradeEnterVisitorSpawnLevelConsumption(1001, 5); }, 2,
         "升级动物栏扣钱失败", "10086 id 1001 5 2"},
    };
}

// The upper side of the price boundary: gold equal to the cost is enough. In the gold line the
// delta of a payment is the cost as a positive number, unlike a negative gold request, whose delta
// keeps its minus sign.
TEST_F(PlayerDataModuleTest, AnUpgradeThatCostsExactlyTheGoldLeavesZero) {
    for (const UpgradeCase& c : UpgradeCases()) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The rows share one record, so each sets its own level and gold instead of relying on
        // what the previous row left.
        c.level(zoo()) = c.start;
        const BigInteger cost = c.cost();
        // A price of zero would make this row prove nothing about paying, and would make "one coin
        // short" a negative amount in the next test.
        ASSERT_GT(cost, 0);
        zoo().coin = cost.ToString();
        c.send(zoo());
        Drain();
        EXPECT_EQ(zoo().coin, "0");
        EXPECT_EQ(c.level(zoo()), c.start + c.increase);
        EXPECT_EQ(log, (Strings{"10021 0 0 0 " + cost.ToString() + " gold 0", c.broadcast}));
    }
}

// The lower side of the boundary. A refusal is an exception that leaves the bus's tick, so besides
// an unchanged record the test checks what becomes of the messages behind it.
TEST_F(PlayerDataModuleTest, OneCoinShortIsRefusedChangesNothingSendsNothingAndEndsTheDrain) {
    for (const UpgradeCase& c : UpgradeCases()) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.level(zoo()) = c.start;
        const std::string gold = (c.cost() - 1).ToString();
        zoo().coin = gold;
        // Reset for each row, because the previous row's second drain left 5 diamonds and the
        // check below expects exactly 5 again.
        zoo().diamond = 0;
        c.send(zoo());
        // Queued behind the refused request: it waits for the next drain.
        SetValueOfPlayerData::Send(Id::SetDiamondOfPlayerData, 5, BigInteger(0), 0);
        DrainRefused(c.refusal);
        EXPECT_EQ(zoo().coin, gold);
        EXPECT_EQ(c.level(zoo()), c.start);
        EXPECT_EQ(zoo().diamond, 0);
        EXPECT_TRUE(log.empty());
        // The second drain delivers the diamond request and nothing else, which shows that the
        // refused request was taken off the queue and isn't tried again.
        Drain();
        EXPECT_EQ(zoo().diamond, 5);
        EXPECT_EQ(log, (Strings{"10023 5 5 0 0"}));
    }
}

// Going from level 0 to 1 costs 0, so a player without gold can do it. The payment step still runs
// and announces a gold change of 0 ahead of the level.
TEST_F(PlayerDataModuleTest, AFreeUpgradeStillBroadcastsTheGold) {
    zoo().coin = "0";
    Enclosure(1001).littleZooTicketsLevel = 0;
    ASSERT_EQ(LittleZooModule_Formula::GetUpGradeConsumption(1001, 1), 0);
    SetDetailValueOfPlayerData::Send(Id::SetLittleZooTicketsLevelPlayerData, 1001, 1, 0);
    Drain();
    EXPECT_EQ(log, (Strings{"10021 0 0 0 0 gold 0", "10082 id 1001 1 1"}));
}

TEST_F(PlayerDataModuleTest, AnItemStageDeliversInOrderAfterTheRecordIsWritten) {
    // Ticket level 9 to 10 reaches stage 1: item lvreward[1] and a star.
    const auto& ticket = *Config::ticketConfig::getInstace().getCell(1);
    // These two checks pin the content the log below depends on, so a changed reward table fails
    // here with a clear cause.
    ASSERT_EQ(ticket.lvrewardtype[1], 1);
    ASSERT_EQ(ticket.lvreward[1], 3003);
    zoo().entryTicketsLevel = 9;
    const BigInteger cost = EntryGateModule_Formula::GetUpGradeConsumption(9);
    // Ten coins more than the price, so the gold line shows a remainder of 10 and can't be
    // mistaken for a record simply set to zero.
    zoo().coin = (cost + 10).ToString();
    SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    // The direct calls come first, then the messages in sending order: gold, level, the stage's
    // item 3003 and the star, which is delivered as item 4.
    EXPECT_EQ(log, (Strings{
                       // Called inside the handler, before any of its messages is delivered.
                       "money effect",
                       "event GateEntryLevelUp star=1 lvl=10",
                       "10021 0 0 10 " + cost.ToString() + " gold 10",
                       "10046 10 1 0 0",
                       "10071 3003",
                       "10071 4",
                   }));

    // 10 to 11 is no stage.
    log.clear();
    // The price is now taken at level 10, where the first upgrade left the record.
    zoo().coin = EntryGateModule_Formula::GetUpGradeConsumption(10).ToString();
    SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    // Just the gold and level lines: no effect, event, item or star between stages.
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(zoo().entryTicketsLevel, 11);
}

// Level 24 to 25 reaches stage 2 of the parking profit and follows the same order as a ticket
// stage. log[2] is the gold line, left unchecked here.
TEST_F(PlayerDataModuleTest, ParkingProfitStagesGrantItems) {
    zoo().parkingCenterData.parkingProfitLevel = 24;
    zoo().coin = ParkingCenter_Formula::GetUpGradeParkingProfitConsumption(24).ToString();
    SetValueOfPlayerData::Send(Id::SetParkingProfitLevelOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    // Stops the test on a different size, because the lines below index into the log.
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0], "money effect");
    EXPECT_EQ(log[1], "event ParkingLevelUp star=2 lvl=25");
    EXPECT_EQ(log[3], "10027 25 1 0 0");
    EXPECT_EQ(log[4], "10071 3004");
    EXPECT_EQ(log[5], "10071 4");
}

TEST_F(PlayerDataModuleTest, AnAnimalStagePlacesTheAnimalAndOpensTheReceivePage) {
    // Enclosure 1001, level 24 to 25: stage 2 rewards its second animal, 10102.
    Enclosure(1001).littleZooTicketsLevel = 24;
    // Asked with 25, the level to be reached, although the record holds 24.
    const BigInteger cost = LittleZooModule_Formula::GetUpGradeConsumption(1001, 25);
    zoo().coin = cost.ToString();
    // The radius and the page's value are read from the animal's own config row, so the expected
    // lines follow the content.
    const auto& animal = *Config::animalupConfig::getInstace().getCell(10102);
    SetDetailValueOfPlayerData::Send(Id::SetLittleZooTicketsLevelPlayerData, 1001, 1, 0);
    Drain();
    // An animal reward is handled by direct calls rather than as an item message, so among the
    // 10071 lines only the star's remains. The animal is placed before the receive page opens, and
    // both precede the gold and level broadcasts.
    EXPECT_EQ(log, (Strings{
                       fmt::format("load animal 10102 in 1001 radius {} offset 0,0,4", animal.moveradius),
                       "zoo page refreshed and hidden",
                       fmt::format("receive page {}", animal.resourceload),
                       fmt::format("event ReceiveNewAnimal id=10102 b_id={}", animal.resourceload),
                       "event EnclosureLevelUp b_id=1001 star=2 lvl=25",
                       "10021 0 0 0 " + cost.ToString() + " gold 0",
                       "10082 id 1001 25 1",
                       "10065 UIMainPage",
                       "10071 4",
                   }));
}

// Enclosure 1013 isn't in a new record and gate 5 isn't open. The lookup has to fail before the
// payment, or the gold would be gone for an upgrade that never happens. Just std::exception is
// expected, so the kind of error is left open.
TEST_F(PlayerDataModuleTest, UnknownIdsFailBeforeAnythingChanges) {
    zoo().coin = "1000000";
    SetDetailValueOfPlayerData::Send(Id::SetLittleZooTicketsLevelPlayerData, 1013, 1, 0);
    EXPECT_THROW(Drain(), std::exception);
    SetDetailValueOfPlayerData::Send(Id::SetEntryGatePureLevelOfPlayerData, 5, 1, 0);
    EXPECT_THROW(Drain(), std::exception);
    EXPECT_EQ(zoo().coin, "1000000");
    EXPECT_TRUE(log.empty());
}

// Both gold requests are handled before either broadcast is delivered. 100 plus the large income
// ends in 990, and minus 50 it ends in 940; each line carries its own intermediate value, while
// the gold read from the record is already the final one in both.
TEST_F(PlayerDataModuleTest, GoldDiamondsAndStars) {
    zoo().coin = "100";
    zoo().diamond = 2;
    zoo().star = 3;
    // Far beyond 64 bits, so a detour through a built-in integer type would show up as wrong
    // digits.
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0,
                               BigInteger::Parse("123456789012345678901234567890"), 0);
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger(-50), 0);
    SetValueOfPlayerData::Send(Id::SetDiamondOfPlayerData, 4, BigInteger(0), 0);
    SetValueOfPlayerData::Send(Id::SetStarOfPlayerData, -1, BigInteger(0), 0);
    Drain();
    EXPECT_EQ(zoo().coin, "123456789012345678901234567940");
    EXPECT_EQ(zoo().diamond, 6);
    EXPECT_EQ(zoo().star, 2);
    EXPECT_EQ(log, (Strings{
                       "10021 0 0 123456789012345678901234567990 123456789012345678901234567890 gold "
                       "123456789012345678901234567940",
                       "10021 0 0 123456789012345678901234567940 -50 gold 123456789012345678901234567940",
                       "10023 6 4 0 0",
                       "10025 2 -1 0 0",
                   }));
}

// A visit of 70 and a ticket of 13 make 83. The first broadcast still says 70, because its numbers
// were fixed before the ticket was booked.
TEST_F(PlayerDataModuleTest, VisitsAndTicketsAreIncome) {
    zoo().coin = "0";
    zoo().entryTicketsLevel = 10;                // 13 a ticket at ratio 1
    Enclosure(1001).littleZooTicketsLevel = 10;  // 70 a visit at ratio 1
    VisitorVisitCDFinshedReply::Send(7, 0, 1001);
    EntryGateCheckInCDFinshedReply::Send(8);
    Drain();
    EXPECT_EQ(zoo().coin, "83");
    // Sounds are played inside the handlers, so both come before the first gold line.
    EXPECT_EQ(log, (Strings{
                       // Both requests are handled before their broadcasts are delivered.
                       "sound music/SceneMoneyMusic",
                       "sound music/PrintInvoceSound",
                       "10021 0 0 70 70 gold 83",
                       "10021 0 0 83 13 gold 83",
                   }));
}

// The module keeps the gold as a number between payments; whatever else writes the record's text
// (a repaired or loaded record, a test, a debug tool) is what the next payment starts from.
TEST_F(PlayerDataModuleTest, IncomeAndPaymentsStartFromTheRecordsTextWhoeverWroteIt) {
    // The first payment makes the module hold 105 as its number; the outside writes that follow
    // have to win over it.
    zoo().coin = "100";
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger(5), 0);
    Drain();
    EXPECT_EQ(zoo().coin, "105");
    // Adding 1 carries through every digit and makes the text one longer, on a value the module
    // didn't write itself.
    zoo().coin = "99999999999999999999999999999999999999";
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger(1), 0);
    Drain();
    EXPECT_EQ(zoo().coin, "100000000000000000000000000000000000000");
    // Back to a shorter text than the module last wrote.
    zoo().coin = "7";
    SetValueOfPlayerData::Send(Id::SetCoinOfPlayerData, 0, BigInteger(-2), 0);
    Drain();
    EXPECT_EQ(zoo().coin, "5");
    // A payment refused on the outside text leaves it as it is.
    zoo().entryTicketsLevel = 10;
    zoo().coin = "1";
    const BigInteger cost = EntryGateModule_Formula::GetUpGradeConsumption(10);
    // The refusal must neither rewrite the text nor leave a number behind that the next payment
    // would start from; the payment of cost + 3 below ends at 3 and confirms that.
    SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0);
    DrainRefused("售票口升级扣钱失败");
    EXPECT_EQ(zoo().coin, "1");
    zoo().coin = (cost + 3).ToString();
    SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    EXPECT_EQ(zoo().coin, "3");
}

TEST_F(PlayerDataModuleTest, OpeningAnEnclosure) {
    // A new game holds groups 1 (1001 to 1003) and 2 (1004, 1005); group 2's scene part is loaded.
    GlobalDataManager::GetInstance()->zooGameSceneData->AddExtendLoadGroup(2, nullptr);
    // Baseline for telling whether opening an enclosure also adds entries to the record.
    const size_t entries = zoo().littleZooModuleDatas.size();
    zoo().coin = "500";

    // An enclosure in the middle of its group: nothing follows, shown as group -1 and an empty
    // list. The gold stays at 500, as this request takes no payment.
    OpenNewLittleZoo::Send(1002);
    Drain();
    EXPECT_EQ(log, (Strings{"10031 1002 extend false group -1 []"}));
    const LittleZooModuleData& opened = Enclosure(1002);
    EXPECT_EQ(opened.littleZooTicketsLevel, 1);
    EXPECT_EQ(opened.littleZooVisitorSeatLevel, 1);
    EXPECT_EQ(opened.littleZooEnterVisitorSpawnLevel, 1);
    EXPECT_EQ(zoo().coin, "500");

    // The last of group 1: group 2 follows but is loaded already.
    log.clear();
    OpenNewLittleZoo::Send(1003);
    Drain();
    // The following group is named, but with extend false and no ids, since its scene part is
    // there already. The entry count below must not move either.
    EXPECT_EQ(log, (Strings{"10031 1003 extend false group 2 []"}));
    EXPECT_EQ(zoo().littleZooModuleDatas.size(), entries);

    // The last of group 2: group 3 joins the record, closed.
    log.clear();
    OpenNewLittleZoo::Send(1005);
    Drain();
    // Extend true comes with the ids of the new group, and the record grows by the same three
    // entries.
    EXPECT_EQ(log, (Strings{"10031 1005 extend true group 3 [1011,1012,1013]"}));
    ASSERT_EQ(zoo().littleZooModuleDatas.size(), entries + 3);
    for (int id : {1011, 1012, 1013}) {
        const LittleZooModuleData& added = Enclosure(id);
        // The three levels are summed because 0 in all of them is what marks an added enclosure as
        // closed; opening would set each to 1.
        EXPECT_EQ(added.littleZooTicketsLevel + added.littleZooVisitorSeatLevel +
                      added.littleZooEnterVisitorSpawnLevel,
                  0);
    }
    // The module keeps the ids of the last extension, the same ones it broadcast.
    EXPECT_EQ(module->trigerLoadLittleZooIDs, (std::vector<int>{1011, 1012, 1013}));
}

// Opening sets the three levels to 1, so repeating it on an enclosure in use would wipe its
// progress. The request has to be dropped without a message.
TEST_F(PlayerDataModuleTest, OpeningAnOpenEnclosureChangesNothing) {
    LittleZooModuleData& zoo1001 = Enclosure(1001);
    // In order: id, ticket level, seat level, visitor rate level. The values differ from one
    // another and from 1, so a reset or a swap would be noticed.
    zoo1001 = {1001, 40, 7, 9};
    // A leftover from an earlier extension; it must survive, which shows that the request is
    // dropped before this list is touched.
    module->trigerLoadLittleZooIDs = {1011};
    OpenNewLittleZoo::Send(1001);
    Drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(zoo1001.littleZooTicketsLevel, 40);
    EXPECT_EQ(zoo1001.littleZooVisitorSeatLevel, 7);
    EXPECT_EQ(zoo1001.littleZooEnterVisitorSpawnLevel, 9);
    EXPECT_EQ(module->trigerLoadLittleZooIDs, (std::vector<int>{1011}));

    OpenNewLittleZoo::Send(4242);
    try {
        Drain();
        ADD_FAILURE() << "no exception";
    } catch (const std::exception& e) {
        // The id that wasn't found is appended to the text.
        EXPECT_STREQ(e.what(), "动物栏ID在用户数据中没找到4242");
    }
}

TEST_F(PlayerDataModuleTest, OpeningAGatePaysThenAddsIt) {
    // One gate (0) open: the next is gate 1, priced by row 0's number, "2".
    zoo().coin = "2";
    // Channel 6 is an arbitrary marker here: it comes back in the broadcast, which passes on the
    // request's delta and channel and not the new gate count.
    SetValueOfPlayerData::Send(Id::SetEntryGateNumOfPlayerData, 1, BigInteger(0), 6);
    Drain();
    EXPECT_EQ(zoo().coin, "0");
    EXPECT_EQ(zoo().numEntryGate, 2);
    // numEntryGate and the gate list describe the same thing and must grow together. The size is
    // asserted before entry 1 is read.
    ASSERT_EQ(zoo().entryGateList.size(), 2u);
    EXPECT_EQ(zoo().entryGateList[1].entryID, 1);
    EXPECT_EQ(zoo().entryGateList[1].level, 1);
    EXPECT_EQ(log, (Strings{"10021 0 0 0 2 gold 0", "10076 1 0 channel 6"}));

    // The third costs row 1's "150".
    log.clear();
    // One coin below the price. The refusal must come before the gate is added, so count and list
    // both stay at 2.
    zoo().coin = "149";
    SetValueOfPlayerData::Send(Id::SetEntryGateNumOfPlayerData, 1, BigInteger(0), 6);
    DrainRefused("售票口开启扣钱失败");
    EXPECT_EQ(zoo().coin, "149");
    EXPECT_EQ(zoo().numEntryGate, 2);
    EXPECT_EQ(zoo().entryGateList.size(), 2u);
    EXPECT_TRUE(log.empty());
}

// With gates 0 to 7 open there is no next one to price. Unlike a refused payment this ends
// quietly, without an exception, and the ample gold rules out a lack of money as the reason.
TEST_F(PlayerDataModuleTest, WithAllGatesOpenNothingHappens) {
    zoo().entryGateList.clear();
    for (int id = 0; id < 8; ++id)
        zoo().entryGateList.push_back({id, 1});
    zoo().numEntryGate = 8;
    zoo().coin = "1000000000000000000000000";
    SetValueOfPlayerData::Send(Id::SetEntryGateNumOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(zoo().numEntryGate, 8);
    EXPECT_EQ(zoo().entryGateList.size(), 8u);
    EXPECT_EQ(zoo().coin, "1000000000000000000000000");
}

// Training differs from the upgrades above when the gold falls short: the request is dropped
// silently and the drain ends normally.
TEST_F(PlayerDataModuleTest, TrainingAnAnimal) {
    LittleAnimal& tiger = zoo().playerAnimal.getPlayerAnimalCell(10101);
    // The assignment replaces the whole cell, so the entity id has to be set after it.
    tiger = {AnimalState::AlreadyOpen, 2};
    tiger.animalEntityID = 77;
    zoo().playerAnimal.playerAllAnimalsLevel = 2;
    // The formula takes no level, just the animal's id, so the levels are written to the record
    // before it is called.
    const BigInteger cost = LittleZooModule_Formula::GetAnimalUpLevelPriceFormula(10101);

    // Too little gold: nothing at all happens.
    zoo().coin = (cost - 1).ToString();
    SetAchievementObjectData::Send(Id::SetAchievementObject, 1, 10101, 1, BigInteger(0), 0, 1001);
    Drain();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(tiger.animalLevel, 2);

    // Goods of the other kinds are not sold here.
    zoo().coin = (cost * 10).ToString();
    // Gold for ten times the price is available, so the kind of goods is the one thing that can
    // stop these requests.
    for (int belong : {2, 3, 4, 5, 6})
        SetAchievementObjectData::Send(Id::SetAchievementObject, belong, 10101, 1, BigInteger(0), 0, 1001);
    Drain();
    EXPECT_TRUE(log.empty());

    zoo().coin = cost.ToString();
    SetAchievementObjectData::Send(Id::SetAchievementObject, 1, 10101, 1, BigInteger(0), 0, 1001);
    Drain();
    EXPECT_EQ(tiger.animalLevel, 3);
    EXPECT_EQ(zoo().playerAnimal.playerAllAnimalsLevel, 3);
    // The level-up effect is addressed to the entity in the scene (77), the message after it to
    // the animal's id (10101).
    EXPECT_EQ(log, (Strings{"10021 0 0 0 " + cost.ToString() + " gold 0", "10069 77", "10057 animal 10101"}));
}

// Stop leaves the handlers subscribed, while Release removes them and clears playerData. A request
// sent after Release is drained with no one to handle it, so the star count stays at 1.
TEST_F(PlayerDataModuleTest, HandlersAnswerWhileStoppedAndNotAfterRelease) {
    module->Stop();
    SetValueOfPlayerData::Send(Id::SetStarOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    EXPECT_EQ(zoo().star, 1);
    module->Release();
    EXPECT_EQ(module->playerData, nullptr);
    SetValueOfPlayerData::Send(Id::SetStarOfPlayerData, 1, BigInteger(0), 0);
    Drain();
    EXPECT_EQ(zoo().star, 1);
    // Makes the module live again, because TearDown releases it once more.
    module->Init();
}

// The module as the game manager creates it, with the program's presentation, content and sound
// manager.
class PlayerDataModuleInGameTest : public ::testing::Test {
  protected:
    // Hears the one-shot sounds instead of playing them.
    class HeardSounds : public SoundManager {
      public:
        // Collects paths in playing order. Other sound manager behaviour is inherited unchanged.
        void PlaySound(const std::string& path) override { heard.push_back(path); }
        std::vector<std::string> heard;
    };

    // Old singletons go first, then storage, content and analytics are set up. GameManager is
    // added last because it brings up the game modules, which need the presentation, content and
    // sound manager in place.
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        engine::Resources::Rescan();
        engine::AnalyticsService::Open("");
        Presentation::Install(std::make_unique<UIPresentation>());
        sound = engine::GameObject::Create("Sound")->AddComponent<HeardSounds>();
        engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    // Repeats SetUp's first two steps, so singletons and settings of this test aren't carried into
    // the next one.
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
    }

    static PlayerZoo& Zoo() { return GlobalDataManager::GetInstance()->playerData->playerZoo; }
    static void Drain() { MessageManager::GetInstance()->Tick(); }

    // Borrowed: the component belongs to its game object and must not be used once that object is
    // destroyed.
    HeardSounds* sound = nullptr;
};

TEST_F(PlayerDataModuleInGameTest, AnAnimalStageReachedOnTheBusPlacesTheAnimal) {
    // Enclosure 1001 from visit-price level 24 to 25: stage 2 rewards its second animal, 10102.
    LittleZooModuleData& enclosure = PlayerData::GetLittleZooModuleData(1001);
    enclosure.littleZooTicketsLevel = 24;
    const BigInteger cost = LittleZooModule_Formula::GetUpGradeConsumption(1001, 25);
    Zoo().coin = cost.ToString();
    const LittleAnimal& animal = Zoo().playerAnimal.getPlayerAnimalCell(10102);
    // The animal must not be owned beforehand, or the level of 1 checked later would prove
    // nothing.
    ASSERT_EQ(animal.animalLevel, 0);
    // Stars are compared with this count, so the test doesn't depend on how many a new game starts
    // with.
    const int starsBefore = Zoo().star;

    SetDetailValueOfPlayerData::Send(GameMessageDefine::SetLittleZooTicketsLevelPlayerData, 1001, 1, 0);
    // The new-animal page opens (without an enclosure page to redraw); the rest of the reward goes on.
    ASSERT_NO_THROW(Drain());

    EXPECT_EQ(enclosure.littleZooTicketsLevel, 25);
    EXPECT_EQ(Zoo().coin, "0");
    // Owned and placed: a wandering animal entity waits to join the registry on its next tick.
    EXPECT_EQ(animal.animalLevel, 1);
    // New entities wait in this list until the registry's next tick, so they are looked up here
    // and not among the registered ones.
    const std::vector<EntityMovable*>& placed = EntityManager::GetInstance()->entityMovableAdds;
    ASSERT_EQ(placed.size(), 1u);
    auto* wanderer = dynamic_cast<EntityAnimalWander*>(placed[0]);
    ASSERT_NE(wanderer, nullptr);
    EXPECT_EQ(wanderer->animalID, 10102);
    // The record keeps the id of the placed entity; that link lets later messages, such as the
    // level-up effect, reach the right animal.
    EXPECT_EQ(wanderer->entityID, animal.animalEntityID);
    // The stage's star went through the item module.
    EXPECT_EQ(Zoo().star, starsBefore + 1);
    // The upgrade plays no sound of its own: only the new-animal page's.
    EXPECT_EQ(sound->heard, std::vector<std::string>{Config::globalConfig::getInstace().BuildShowMusic});
    const UIReceivePage* receive = PageMgr::GetPage<UIReceivePage>();
    ASSERT_NE(receive, nullptr);
    EXPECT_TRUE(receive->isActive());
    EXPECT_EQ(std::any_cast<int>(receive->m_data),
              Config::animalupConfig::getInstace().getCell(10102)->resourceload);
    // Both events reach the analytics services (the first is not started here: the second only).
    std::istringstream lines(engine::AnalyticsService::LastEvents(10));
    std::vector<nlohmann::json> sent;
    for (std::string line; std::getline(lines, line);)
        sent.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0]["service"], "named");
    EXPECT_EQ(sent[0]["event"], "ReceiveNewAnimal");
    EXPECT_EQ(sent[0]["params"]["id"], 10102);
    // b_id means different things in the two events: here the animal's resource, in the second the
    // enclosure.
    EXPECT_EQ(sent[0]["params"]["b_id"], Config::animalupConfig::getInstace().getCell(10102)->resourceload);
    EXPECT_EQ(sent[1]["event"], "EnclosureLevelUp");
    EXPECT_EQ(sent[1]["params"]["b_id"], 1001);
    EXPECT_EQ(sent[1]["params"]["star"], 2);
    EXPECT_EQ(sent[1]["params"]["lvl"], 25);
}

TEST_F(PlayerDataModuleInGameTest, IncomePlaysItsSoundOnTheSoundManagerAndPurchasesPlayNone) {
    const auto& global = Config::globalConfig::getInstace();
    // Enough for both purchases, so a refusal can't be the reason for the silence.
    Zoo().coin = "1000000";
    Zoo().entryTicketsLevel = 10;
    LittleZooModuleData& enclosure = PlayerData::GetLittleZooModuleData(1001);
    enclosure.littleZooTicketsLevel = 10;
    LittleAnimal& tiger = Zoo().playerAnimal.getPlayerAnimalCell(10101);
    tiger = {AnimalState::AlreadyOpen, 2};
    // Compared relatively, as the seat level of a new game isn't set by this test.
    const int seats = enclosure.littleZooVisitorSeatLevel;
    // Purchases: an enclosure's seats and animal training.
    SetDetailValueOfPlayerData::Send(GameMessageDefine::SetLittleZooVisitorLocationLevelOfPlayerData, 1001, 1,
                                     0);
    SetAchievementObjectData::Send(GameMessageDefine::SetAchievementObject, 1, 10101, 1, BigInteger(0), 0,
                                   1001);
    Drain();
    EXPECT_EQ(enclosure.littleZooVisitorSeatLevel, seats + 1);
    EXPECT_EQ(tiger.animalLevel, 3);
    EXPECT_TRUE(sound->heard.empty());

    VisitorVisitCDFinshedReply::Send(7, 0, 1001);
    EntryGateCheckInCDFinshedReply::Send(8);
    Drain();
    // One sound per income, in the order of the requests: the visit, then the ticket.
    EXPECT_EQ(sound->heard, (std::vector<std::string>{global.SceneMoneyMusic, global.SceneTicketSoldMusic}));

    // Without a sound manager the income is still booked, silently.
    engine::Object::Destroy(sound->gameObject());
    // Makes sure the manager is really gone; otherwise the drain below would say nothing about
    // running without one. From here on the sound pointer is stale.
    ASSERT_EQ(SoundManager::GetInstance(), nullptr);
    const std::string before = Zoo().coin;
    EntryGateCheckInCDFinshedReply::Send(9);
    ASSERT_NO_THROW(Drain());
    // Just the change is checked here; the exact ticket amount is covered by the income test of
    // the first fixture.
    EXPECT_NE(Zoo().coin, before);
}

}  // namespace
