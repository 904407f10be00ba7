/*
 * Sends the framework's message classes through MessageManager and checks what the handlers
 * receive. A table holds two sends per class, and one test body runs them all: it queues the
 * first, drains the bus, then sends the second and expects the same pooled instance with only the
 * new contents. A Recorder stands in for the receivers and notes each message while it is being
 * delivered, since the instance goes back to its pool afterwards. The remaining tests cover
 * several sends in one frame, arrival messages and their owners, and sends that consist of an id
 * alone.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/SingletonRegistry.h"
#include "framework/BigInteger.h"
#include "framework/EntityMovable.h"
#include "framework/MessageManager.h"
#include "framework/OnlyMessageID.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/AddVisitorToEntryQueueApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"
#include "framework/messages/AddVisitorToEntryQueueReply.h"
#include "framework/messages/BroadcastAllLittleZooData.h"
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"
#include "framework/messages/BroadcastForwardOneStepInQueue.h"
#include "framework/messages/BroadcastNum.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/EntryGateCheckInCDFinshedApply.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetAddNewAnimalData.h"
#include "framework/messages/GetEntryGateDataApply.h"
#include "framework/messages/GetEntryGateDataReply.h"
#include "framework/messages/GetUnlockAnimalsReply.h"
#include "framework/messages/LittleZooData.h"
#include "framework/messages/LittleZooDataReply.h"
#include "framework/messages/MessageArrivedEx.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/OpenNewLittleZoo.h"
#include "framework/messages/SetAchievementObjectData.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "framework/messages/SpawnVisitorFromGroundParking.h"
#include "framework/messages/UIMessage_AddToTick.h"
#include "framework/messages/VisitorGetRandomLittleZooApply.h"
#include "framework/messages/VisitorGetRandomLittleZooReply.h"
#include "framework/messages/VisitorGetVisitSeatApply.h"
#include "framework/messages/VisitorGetVisitSeatReply.h"
#include "framework/messages/VisitorVisitCDFinshed.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "framework/messages/VisitorWhereLeaveFromApply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "framework/messages/WanderArrived.h"
#include "game/entities/FollowPath.h"
#include "game/messages/MessageArrived.h"

namespace {

// Stands in for objects of classes the framework only knows by name; never dereferenced.
template <class T>
T* Fake() {
    // Each T has its own slot, so the pointer is never null and is the same on each call for one
    // type. That is enough to fill a pointer field and see whether a later null replaces it.
    static char slot;
    return reinterpret_cast<T*>(&slot);
}

// Lets the table use plain numbers for the function type; the message text prints the same number,
// as in funcType=101.
EntityFuncType Func(int v) {
    return static_cast<EntityFuncType>(v);
}

// One delivery as seen by the handler. The id and text are copies made at that moment; msg is kept
// to tell which instance came, and its fields may have changed by the time a test looks at it.
struct Delivery {
    Message* msg;
    int id;
    std::string text;
};

// A handler is made from the address of a Recorder and its On method, so a Recorder has to stay in
// place while the bus can still deliver to it.
struct Recorder {
    std::vector<Delivery> seen;
    // The text must be taken here, during the drain. Later the message is back in its pool, where
    // its fields may be cleared or filled by the next send.
    void On(Message* m) { seen.push_back({m, m->messageID, m->ToString()}); }
};

// Each test works with a MessageManager of its own, so handlers and queued messages from one test
// cannot reach the next.
class CatalogueFixture : public ::testing::Test {
  protected:
    // Also clears what a test of another suite may have left in the registry.
    void SetUp() override { engine::SingletonRegistry::DestroyAll(); }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    // Asks for the instance each time instead of storing it, because a stored pointer would not
    // survive DestroyAll.
    MessageManager* bus() { return MessageManager::GetInstance(); }
};

// One row of the table, with the message type hidden behind std::function. Each class has its own
// Send signature, and this lets a single test body call them all the same way.
struct CatalogueCase {
    std::string name;
    std::function<void()> purgePool;
    std::function<Message*()> sendFirst;
    std::function<Message*()> sendSecond;
    // The two ids differ only where the class takes its id as an argument of Send; the other
    // classes have a fixed one and repeat it.
    int firstId;
    int secondId;
    std::string secondText;
};

// GoogleTest finds this overload when it prints a parameter. Without it, a failing case would be
// shown as the raw bytes of the struct.
void PrintTo(const CatalogueCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds a row from two tuples holding the arguments of T::Send. T must be named by the caller;
// the tuple types are deduced and may differ from each other, as long as their members convert to
// what Send takes.
template <class T, class First, class Second>
CatalogueCase Case(First first, Second second, int firstId, int secondId, std::string text) {
    // std::apply spreads the tuple into the parameters of T::Send. The cast to Message* gives the
    // result one type for all classes, which CatalogueCase needs.
    auto send = [](const auto& args) {
        return static_cast<Message*>(std::apply([](const auto&... a) { return T::Send(a...); }, args));
    };
    // The text starts with the class name, so the part before the first space serves as the test
    // name: "LittleZooData entityID=7, ..." gives LittleZooData. A text without a space, such as
    // "MessageArrivedEx", is used whole, because find then returns npos. This has to be done
    // before text is moved from below.
    std::string name = text.substr(0, text.find(' '));
    // The lambdas hold their tuples by value, since first and second are gone once this function
    // returns while the sends run much later, inside the test.
    return {name,
            [] { T::GetPool().RecoveryAll(); },
            [first, send] { return send(first); },
            [second, send] { return send(second); },
            firstId,
            secondId,
            std::move(text)};
}

class CatalogueRoundTrip : public CatalogueFixture, public ::testing::WithParamInterface<CatalogueCase> {};

// A send queues a pooled instance under its id; the handler reads it during the drain; the next
// send reuses that very instance and overwrites every field, including a given id.
TEST_P(CatalogueRoundTrip, ReusedInstanceCarriesOnlyTheNewPayload) {
    const CatalogueCase& c = GetParam();
    // The pool is reached through the message class and not through the fixture, so it is put in
    // order here, before the first send. The check on the reused instance further down depends on
    // what the pool holds at this point.
    c.purgePool();
    Recorder rec;
    bus()->Regist(c.firstId, MessageHandler(&rec, &Recorder::On));
    // In many rows both ids are equal, and then the same handler is registered twice for one id.
    // The test still expects a single delivery per send, so a repeated registration must not lead
    // to a second call.
    bus()->Regist(c.secondId, MessageHandler(&rec, &Recorder::On));

    // The pointer returned by Send is kept for comparison only. The bus owns the delivery, and the
    // instance goes back to the pool once the drain is over.
    Message* first = c.sendFirst();
    EXPECT_EQ(first->messageID, c.firstId);
    EXPECT_TRUE(rec.seen.empty()) << "sending only queues";
    bus()->Tick();
    // An assertion, because the next lines index into seen.
    ASSERT_EQ(rec.seen.size(), 1u);
    EXPECT_EQ(rec.seen[0].msg, first);
    EXPECT_EQ(rec.seen[0].id, c.firstId);

    // Sent only after the drain. Had the first message still been queued, the pool would have had
    // to supply another instance and the comparison below would fail.
    Message* second = c.sendSecond();
    EXPECT_EQ(second, first) << "the pool hands the returned instance out again";
    bus()->Tick();
    ASSERT_EQ(rec.seen.size(), 2u);
    // The reused instance still carried the first id, so for rows with two ids this shows that
    // Send sets the id anew each time and does not leave it to the constructor.
    EXPECT_EQ(rec.seen[1].id, c.secondId);
    // The text lists the fields, and the second send mostly uses other values than the first, so a
    // field that Send forgot to set would show its old value here.
    EXPECT_EQ(rec.seen[1].text, c.secondText);
}

// Only the address of this map is put in a message, so the null zoo inside is never touched.
const std::map<int, LittleZoo*> kZoos = {{1001, nullptr}};
// Thirty digits, far more than 64 bits can hold, so a message that passed the number on through a
// built-in integer would fail the text check.
const BigInteger kHuge = BigInteger::Parse("123456789012345678901234567890");
// The same for negative numbers: about -9.9e19 is below the smallest 64-bit value, roughly
// -9.2e18.
const BigInteger kNegHuge = BigInteger::Parse("-98765432109876543210");
using G = GameMessageDefine;
using V = VisitorStage;
using std::make_tuple;
using IDs = std::vector<int>;

// Each row gives the arguments of the first send, those of the second, both ids and the text of
// the second. Fake pointers and long strings belong in the first send, whose text is not compared;
// the second uses null pointers, printed as 0x0, because a real address would change from run to
// run. Classes that take their id start the tuple with int(...), which makes it a plain int. The
// table must stay below the numbers it copies, since objects in one source file are initialised
// from top to bottom.
const std::vector<CatalogueCase> kCatalogue = {
    Case<SpawnVisitorFromCar>(make_tuple(V::GotoParking, Func(1)), make_tuple(V::GotoZoo, Func(101)),
                              G::SpawnVisitorFromCar, G::SpawnVisitorFromCar,
                              "SpawnVisitorFromCar stage=GotoZoo, funcType=101"),
    Case<SpawnVisitorFromGroundParking>(make_tuple(V::GotoZoo, Func(2), 1, 2),
                                        make_tuple(V::GotoParking, Func(103), 3, 4),
                                        G::SpawnVisitorFromGroundParking, G::SpawnVisitorFromGroundParking,
                                        "SpawnVisitorFromGroundParking stage=GotoParking, funcType=103, "
                                        "groupID=3, idx=4"),
    Case<LittleZooData>(make_tuple(1, 2), make_tuple(7, 1001), G::LittleZooData, G::LittleZooData,
                        "LittleZooData entityID=7, littleZooID=1001"),
    Case<LittleZooDataReply>(make_tuple(1, Fake<LittleZoo>()),
                             make_tuple(8, static_cast<LittleZoo*>(nullptr)), G::LittleZooDataReply,
                             G::LittleZooDataReply, "LittleZooDataReply entityID=8, littleZoo=0x0"),
    Case<VisitorVisitCDFinshed>(make_tuple(1, 2, 3), make_tuple(4, 5, 6), G::VisitorVisitCDFinshed,
                                G::VisitorVisitCDFinshed,
                                "VisitorVisitCDFinshed entityID=4, indexInVisitQueue=5, littleZooID=6"),
    Case<VisitorVisitCDFinshedReply>(
        make_tuple(1, 2, 3), make_tuple(4, 5, 6), G::VisitorVisitCDFinshedReply,
        G::VisitorVisitCDFinshedReply,
        "VisitorVisitCDFinshedReply entityID=4, indexInVisitQueue=5, littleZooID=6"),
    Case<BroadcastAllLittleZooData>(make_tuple(&kZoos),
                                    make_tuple(static_cast<const std::map<int, LittleZoo*>*>(nullptr)),
                                    G::BroadcastAllLittleZooData, G::BroadcastAllLittleZooData,
                                    "BroadcastAllLittleZooData littleZooMap=0x0"),
    Case<GetUnlockAnimalsReply>(make_tuple(Fake<const std::vector<Animal>>()),
                                make_tuple(static_cast<const std::vector<Animal>*>(nullptr)),
                                G::GetUnlockAnimalsReply, G::GetUnlockAnimalsReply,
                                "GetUnlockAnimalsReply animals=0x0"),
    Case<OpenNewLittleZoo>(make_tuple(1), make_tuple(1002), G::OpenNewLittleZoo, G::OpenNewLittleZoo,
                           "OpenNewLittleZoo littleZooID=1002"),
    Case<BroadcastOpenNewLittleZoo>(make_tuple(1, true, 2, IDs{3, 4, 5}), make_tuple(1002, false, -1, IDs{9}),
                                    G::BroadcastOpenNewLittleZoo, G::BroadcastOpenNewLittleZoo,
                                    "BroadcastOpenNewLittleZoo littleZooID=1002, isTriggerExtend=false, "
                                    "triggerLoadGroupID=-1, triggerLoadLittleZooIDs=[9]"),
    Case<AddVisitorToEntryQueuePlaceHolderApply>(
        make_tuple(1), make_tuple(2), G::AddVisitorToEntryQueuePlaceHolderApply,
        G::AddVisitorToEntryQueuePlaceHolderApply, "AddVisitorToEntryQueuePlaceHolderApply entityID=2"),
    Case<AddVisitorToEntryQueuePlaceHolderReply>(
        make_tuple(true, 1, std::string("a path name longer than the small buffer"), 2),
        make_tuple(false, 3, std::string("p1"), 4), G::AddVisitorToEntryQueuePlaceHolderReply,
        G::AddVisitorToEntryQueuePlaceHolderReply,
        "AddVisitorToEntryQueuePlaceHolderReply result=false, entityID=3, pathName=p1, entryID=4"),
    Case<AddVisitorToEntryQueueApply>(make_tuple(1, 2), make_tuple(3, 4), G::AddVisitorToEntryQueueApply,
                                      G::AddVisitorToEntryQueueApply,
                                      "AddVisitorToEntryQueueApply entityID=3, entryID=4"),
    Case<AddVisitorToEntryQueueReply>(make_tuple(1, 2), make_tuple(3, 4), G::AddVisitorToEntryQueueReply,
                                      G::AddVisitorToEntryQueueReply,
                                      "AddVisitorToEntryQueueReply entityID=3, indexInQueue=4"),
    Case<GetEntryGateDataApply>(make_tuple(1, 2), make_tuple(3, 4), G::GetEntryGateDataApply,
                                G::GetEntryGateDataApply, "GetEntryGateDataApply entityID=3, entryID=4"),
    Case<GetEntryGateDataReply>(make_tuple(1, Fake<EntryGate>()),
                                make_tuple(3, static_cast<EntryGate*>(nullptr)), G::GetEntryGateDataReply,
                                G::GetEntryGateDataReply, "GetEntryGateDataReply entityID=3, entryGate=0x0"),
    Case<EntryGateCheckInCDFinshedApply>(make_tuple(1, 2), make_tuple(3, 4),
                                         G::EntryGateCheckInCDFinshedApply, G::EntryGateCheckInCDFinshedApply,
                                         "EntryGateCheckInCDFinshedApply entityID=3, entryID=4"),
    Case<EntryGateCheckInCDFinshedReply>(make_tuple(1), make_tuple(3), G::EntryGateCheckInCDFinshedReply,
                                         G::EntryGateCheckInCDFinshedReply,
                                         "EntryGateCheckInCDFinshedReply entityID=3"),
    Case<VisitorWhereLeaveFromApply>(make_tuple(1), make_tuple(3), G::VisitorWhereLeaveFromApply,
                                     G::VisitorWhereLeaveFromApply, "VisitorWhereLeaveFromApply entityID=3"),
    Case<VisitorWhereLeaveFromReply>(
        make_tuple(1, true, 2, 3), make_tuple(4, false, -1, -1), G::VisitorWhereLeaveFromReply,
        G::VisitorWhereLeaveFromReply,
        "VisitorWhereLeaveFromReply entityID=4, isFromGround=false, groupID=-1, idx=-1"),
    Case<VisitorGetRandomLittleZooApply>(make_tuple(1, true), make_tuple(2, false),
                                         G::VisitorGetRandomLittleZooApply, G::VisitorGetRandomLittleZooApply,
                                         "VisitorGetRandomLittleZooApply entityID=2, isFirstApply=false"),
    Case<VisitorGetRandomLittleZooReply>(
        make_tuple(1, true, 2, 3, true, IDs{4, 5}), make_tuple(6, false, -1, -1, false, IDs{}),
        G::VisitorGetRandomLittleZooReply, G::VisitorGetRandomLittleZooReply,
        "VisitorGetRandomLittleZooReply entityID=6, result=false, groupID=-1, "
        "littleZooID=-1, isCrossGroup=false, crossLittleZooIDs=[]"),
    Case<VisitorGetVisitSeatApply>(make_tuple(1, 2, 3), make_tuple(4, 5, 6), G::VisitorGetVisitSeatApply,
                                   G::VisitorGetVisitSeatApply,
                                   "VisitorGetVisitSeatApply entityID=4, groupID=5, littleZooID=6"),
    Case<VisitorGetVisitSeatReply>(
        make_tuple(1, true, 2, 3),
        make_tuple(4, false, 5, -1), G::VisitorGetVisitSeatReply, G::VisitorGetVisitSeatReply,
        "VisitorGetVisitSeatReply entityID=4, result=false, littleZooID=5, idxOfQueue=-1"),
    Case<UIMessage_AddToTick>(make_tuple(Fake<TickBase>(), std::string("UIMainPage")),
                              make_tuple(static_cast<TickBase*>(nullptr), std::string()),
                              G::UIMessage_AddToTick, G::UIMessage_AddToTick, "UIMessage_AddToTick page=0x0"),
    Case<SetValueOfPlayerData>(
        make_tuple(int(G::SetCoinOfPlayerData), 1, BigInteger(2), 0),
        make_tuple(int(G::SetEntryGateNumOfPlayerData), 1, kHuge, 5), G::SetCoinOfPlayerData,
        G::SetEntryGateNumOfPlayerData,
        "SetValueOfPlayerData deltaVal=1, bigIntDeltaVal=123456789012345678901234567890, "
        "channelID=5"),
    Case<SetDetailValueOfPlayerData>(make_tuple(int(G::SetEntryGatePureLevelOfPlayerData), 1, 2, 3),
                                     make_tuple(int(G::SetLittleZooTicketsLevelPlayerData), 1001, 1, 0),
                                     G::SetEntryGatePureLevelOfPlayerData,
                                     G::SetLittleZooTicketsLevelPlayerData,
                                     "SetDetailValueOfPlayerData detailVal=1001, deltaVal=1, channelID=0"),
    Case<BroadcastValueOfPlayerData>(
        make_tuple(int(G::BroadcastCoinOfPlayerData), 1, 2, kHuge, BigInteger(4)),
        make_tuple(int(G::BroadcastParkingProfitLevelOfPlayerData), 5, 1, BigInteger(0), kNegHuge),
        G::BroadcastCoinOfPlayerData, G::BroadcastParkingProfitLevelOfPlayerData,
        "BroadcastValueOfPlayerData currVal=5, deltaVal=1, bigIntCurrVal=0, "
        "bigIntDeltaVal=-98765432109876543210"),
    Case<BroadcastDetailValueOfPlayerData>(
        make_tuple(int(G::BroadcastLittleZooTicketsLevelPlayerData), 1, 2, 3),
        make_tuple(int(G::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData), 1002, 7, 1),
        G::BroadcastLittleZooTicketsLevelPlayerData, G::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData,
        "BroadcastDetailValueOfPlayerData detailVal=1002, currVal=7, deltaVal=1"),
    Case<BroadcastNum>(make_tuple(int(G::AddBuff), 1, 1.5f, kHuge),
                       make_tuple(int(G::AddBuffSucceed), 2, 0.25f, BigInteger(3)), G::AddBuff,
                       G::AddBuffSucceed, "BroadcastNum currNum=2, fCurrNum=0.25, bigCurrNum=3"),
    Case<BroadcastForwardOneStepInQueue>(make_tuple(int(G::BroadcastForwardOneStepInExitGateQueue), 1, 2),
                                         make_tuple(int(G::BroadcastForwardOneStepInEntryGateQueue), 3, 4),
                                         G::BroadcastForwardOneStepInExitGateQueue,
                                         G::BroadcastForwardOneStepInEntryGateQueue,
                                         "BroadcastForwardOneStepInQueue entityID=3, entryID=4"),
    Case<MessageGroundParkingSpace>(make_tuple(int(G::LetGroundParingCarLeave), 1, 2),
                                    make_tuple(int(G::ParkingCarInGroundParking), 3, 4),
                                    G::LetGroundParingCarLeave, G::ParkingCarInGroundParking,
                                    "MessageGroundParkingSpace groupID=3, idx=4"),
    // Its constructor's id is never what it is delivered under.
    Case<GetAddNewAnimalData>(make_tuple(int(G::GetAnimalLevel), 1, 2),
                              make_tuple(int(G::GetAnimalLevel), 10101, 1001), G::GetAnimalLevel,
                              G::GetAnimalLevel, "GetAddNewAnimalData animalID=10101, littleZooID=1001"),
    // Send takes costVal before littleZooID; the fields keep their declared order.
    Case<SetAchievementObjectData>(make_tuple(int(G::SetAchievementObject), 1, 2, 3, kHuge, 5, 6),
                                   make_tuple(int(G::SetAchievementObject), 1, 10101, 1, kNegHuge, 0, 1001),
                                   G::SetAchievementObject, G::SetAchievementObject,
                                   "SetAchievementObjectData belongID=1, goodsID=10101, purchaseQuantity=1, "
                                   "bigIntCostVal=-98765432109876543210, littleZooID=1001, costVal=0"),
    // The framework's own classes.
    Case<MessageArrivedEx>(
        make_tuple(int(VelmoraBuildinMessage::ArrivedRightAngle), Fake<BehaviourBase>()),
        make_tuple(int(VelmoraBuildinMessage::ArrivedEx), static_cast<BehaviourBase*>(nullptr)),
        VelmoraBuildinMessage::ArrivedRightAngle, VelmoraBuildinMessage::ArrivedEx, "MessageArrivedEx"),
    Case<MessageInt>(make_tuple(int(G::AnimalPlayLevelUpEffect), 1), make_tuple(int(G::GetItem), 2),
                     G::AnimalPlayLevelUpEffect, G::GetItem, "MessageInt val=2"),
    Case<MessageString>(
        make_tuple(int(G::UIMessage_ActiveButHidePart), "a text longer than the small buffer"),
        make_tuple(int(G::UIMessage_OnClickButShowPart), "UIMainPage"), G::UIMessage_ActiveButHidePart,
        G::UIMessage_OnClickButShowPart, "MessageString str=UIMainPage"),
    Case<WanderArrived>(make_tuple(1), make_tuple(2), VelmoraBuildinMessage::WanderArrived,
                        VelmoraBuildinMessage::WanderArrived, "WanderArrived entityID=2"),
    Case<OnlyMessageID>(make_tuple(int(G::LoadZooSceneFinished)), make_tuple(int(G::CalcOffline)),
                        G::LoadZooSceneFinished, G::CalcOffline, "OnlyMessageID messageID=10093"),
};

// Test names come from the class names and GoogleTest refuses duplicates, so a second row for the
// same class would need a different name.
INSTANTIATE_TEST_SUITE_P(Catalogue, CatalogueRoundTrip, ::testing::ValuesIn(kCatalogue),
                         [](const auto& info) { return info.param.name; });

// An instance may be handed out again only after it has been delivered. If the second send reused
// the queued one, both deliveries would show the data of the second.
TEST_F(CatalogueFixture, TwoSendsInOneFrameAreDistinctInstances) {
    Recorder rec;
    bus()->Regist(G::LittleZooData, MessageHandler(&rec, &Recorder::On));
    LittleZooData* a = LittleZooData::Send(1, 1001);
    LittleZooData* b = LittleZooData::Send(2, 1002);
    EXPECT_NE(a, b);
    // One drain delivers both messages, in the order they were sent.
    bus()->Tick();
    ASSERT_EQ(rec.seen.size(), 2u);
    EXPECT_EQ(rec.seen[0].text, "LittleZooData entityID=1, littleZooID=1001");
    EXPECT_EQ(rec.seen[1].text, "LittleZooData entityID=2, littleZooID=1002");
}

// A pooled message can lie unused for a long time, and the mover it pointed to may be destroyed
// meanwhile. The pointer therefore has to be cleared when the message goes back, not when it is
// next sent.
TEST_F(CatalogueFixture, ArrivalMessagesForgetTheirMoverWhenPooled) {
    Recorder rec;
    bus()->Regist(VelmoraBuildinMessage::Arrived, MessageHandler(&rec, &Recorder::On));
    bus()->Regist(VelmoraBuildinMessage::ArrivedRightAngle, MessageHandler(&rec, &Recorder::On));
    // A real follower: the message's text reads its fields.
    FollowPath follower;
    MessageArrived* arrived = MessageArrived::Send(&follower);
    MessageArrivedEx* arrivedEx =
        MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, Fake<BehaviourBase>());
    EXPECT_EQ(arrived->messageID, VelmoraBuildinMessage::Arrived);
    bus()->Tick();
    ASSERT_EQ(rec.seen.size(), 2u);
    // Reading the messages after the drain works because the pool keeps them alive; they are
    // returned, not deleted.
    EXPECT_EQ(arrived->followPath, nullptr);
    EXPECT_EQ(arrivedEx->followPath, nullptr);
}

// Arrivals go to the handlers of the mover's owner, as the owner is when the message is handed out.
TEST_F(CatalogueFixture, ArrivalsAreForTheirMoversOwnerOnly) {
    Recorder any;
    Recorder own;
    Recorder other;
    // The last argument ties a handler to one entity id; without it the handler gets the message
    // whoever it concerns. The handler for 8 is registered first, so it would be the first to be
    // called if the id from the time of sending were used.
    bus()->Regist(VelmoraBuildinMessage::Arrived, MessageHandler(&other, &Recorder::On), 8);
    bus()->Regist(VelmoraBuildinMessage::Arrived, MessageHandler(&any, &Recorder::On));
    bus()->Regist(VelmoraBuildinMessage::Arrived, MessageHandler(&own, &Recorder::On), 7);
    // The owner is looked up through the mover during Tick, so both must live until then and not
    // just until the send.
    EntityMovable owner;
    owner.entityID = 8;
    FollowPath follower;
    follower.ownerEntity = &owner;
    MessageArrived::Send(&follower);
    owner.entityID = 7;  // read when handed out, not when sent
    FollowPath ownerless;
    // With no owner there is no id to match, so this message and the next one, which has no mover
    // at all, reach only the handler registered without an id. Neither may cause a null pointer to
    // be followed.
    MessageArrived::Send(&ownerless);
    MessageArrived::Send(nullptr);
    bus()->Tick();
    // The three sends all reach the general handler. The handler for 7 gets only the first, whose
    // owner had become 7 by then, and the handler for 8 gets nothing.
    EXPECT_EQ(any.seen.size(), 3u);
    EXPECT_EQ(own.seen.size(), 1u);
    EXPECT_TRUE(other.seen.empty());
}

// The bus can send an id without any data. It wraps the id in an OnlyMessageID, so handlers still
// receive a proper Message object.
TEST_F(CatalogueFixture, BareIdSendsTravelAsOnlyMessageID) {
    Recorder rec;
    bus()->Regist(G::UIMessage_OpenOfflinePage, MessageHandler(&rec, &Recorder::On));
    bus()->Send(G::UIMessage_OpenOfflinePage);
    bus()->Tick();
    ASSERT_EQ(rec.seen.size(), 1u);
    // The cast inspects the object after its delivery, which is possible because it is pooled and
    // still exists.
    EXPECT_NE(dynamic_cast<OnlyMessageID*>(rec.seen[0].msg), nullptr);
    // Written as a number to pin the value of the enumerator: inserting an entry ahead of it in
    // the enum would shift it and fail here.
    EXPECT_EQ(rec.seen[0].id, 10094);
}

}  // namespace
