/*
 * Checks how the entry gate module hands out queue places, moves visitors up, redraws the gate
 * sign and makes the countdown and ticket price widgets. Tests reach the module mostly over the
 * bus: a helper sends a request and drains, the replies are logged as short text lines, and Take
 * hands over the lines gathered since the last Take. A visitor first reserves a place, then
 * arrives and fills a reserved one, then checks in and frees it. EntryGateCheckInTest puts real
 * visitor entities at the head of the queue and measures their wait in game frames.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "engine/core/Random.h"
#include "engine/scene/Animator.h"
#include "engine/scene/TextLabel.h"
#include "engine/ui/Image.h"
#include "framework/DravoBigInt.h"
#include "framework/PoolManager.h"
#include "framework/messages/AddVisitorToEntryQueueApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderApply.h"
#include "framework/messages/AddVisitorToEntryQueuePlaceHolderReply.h"
#include "framework/messages/AddVisitorToEntryQueueReply.h"
#include "framework/messages/BroadcastForwardOneStepInQueue.h"
#include "framework/messages/EntryGateCheckInCDFinshedApply.h"
#include "framework/messages/EntryGateCheckInCDFinshedReply.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/GetEntryGateDataApply.h"
#include "framework/messages/GetEntryGateDataReply.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/ModuleSceneSupport.h"
#include "game/core/data/GameConst.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/FSMMachineVisitor.h"
#include "game/entities/FollowPath.h"
#include "game/entities/ResType.h"
#include "game/entities/StateVisitorStayFirstPosInEntryQueue.h"
#include "game/entities/VisitorState.h"
#include "game/modules/EntryGateModule.h"

namespace {

using Id = GameMessageDefine;
using Strings = std::vector<std::string>;

// The gate module on a new game (one gate, id 0, level 1) in a world with the gates' scene nodes.
class EntryGateModuleTest : public EconomyFixture {
  protected:
    void SetUp() override {
        // The order is world, economy data, bus log, module; TearDown takes them down in exactly
        // the reverse order.
        world = std::make_unique<ModuleSceneWorld>();
        EconomyFixture::SetUp();
        bus = std::make_unique<BusLog>();
        // Turns a reply into one line that starts with its message id, such as "10048 true v1
        // 'path_touristwalk_into1' gate 0", so that whole conversations can be compared as string
        // lists. A type without a branch becomes its id and a question mark.
        bus->describe = [](Message* msg) -> std::string {
            if (auto* r = dynamic_cast<AddVisitorToEntryQueuePlaceHolderReply*>(msg))
                return fmt::format("{} {} v{} '{}' gate {}", msg->messageID, r->result, r->entityID,
                                   r->pathName, r->entryID);
            if (auto* q = dynamic_cast<AddVisitorToEntryQueueReply*>(msg))
                return fmt::format("{} v{} at {}", msg->messageID, q->entityID, q->indexInQueue);
            // The reply carries a null gate when the requested one is not open, which is logged as
            // "none".
            if (auto* d = dynamic_cast<GetEntryGateDataReply*>(msg))
                return fmt::format("{} v{} gate {}", msg->messageID, d->entityID,
                                   d->entryGate ? std::to_string(d->entryGate->entryID) : "none");
            if (auto* e = dynamic_cast<EntryGateCheckInCDFinshedReply*>(msg))
                return fmt::format("{} v{}", msg->messageID, e->entityID);
            if (auto* f = dynamic_cast<BroadcastForwardOneStepInQueue*>(msg))
                return fmt::format("{} v{} gate {}", msg->messageID, f->entityID, f->entryID);
            return fmt::format("{} ?", msg->messageID);
        };
        bus->Listen({Id::AddVisitorToEntryQueuePlaceHolderReply, Id::AddVisitorToEntryQueueReply,
                     Id::GetEntryGateDataReply, Id::EntryGateCheckInCDFinshedReply,
                     Id::BroadcastForwardOneStepInEntryGateQueue});
        // Both markers exist before the module is initialised, although only gate 0 is open at
        // that point; gate 1 waits for OpenSecondGate.
        for (int g = 0; g < 2; ++g)
            AddMarker(g);
        module = std::make_unique<EntryGateModule>(4);
        module->Init();
    }
    void TearDown() override {
        // Release runs while the bus log, the economy data and the scene are still alive.
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
        world.reset();
    }

    // A gate marker as the zoo scene has it: the sign with the digits 0 to 8, the barrier and the
    // ticket booth (hidden while the gate is closed).
    static void AddMarker(int g) {
        engine::GameObject* marker = ModuleSceneWorld::Node(fmt::format("damen_02/{}", g));
        engine::GameObject* sign = ModuleSceneWorld::Node("damen_shoufei/gewei", marker->transform());
        for (int d = 0; d <= 8; ++d)
            ModuleSceneWorld::Node(std::to_string(d), sign->transform());
        ModuleSceneWorld::Node("jinzhitongxing", marker->transform());
        if (g > 0) marker->transform()->Find("damen_shoufei")->gameObject()->SetActive(false);
        auto& data = GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData;
        data.EntrySubscriptGB.push_back(marker->transform());
        data.entryGatesVector.push_back(engine::Vector3{160.0f, 0.0f, -10.0f * static_cast<float>(g)});
    }
    // The digits shown on gate g's sign.
    static std::vector<int> Shown(int g) {
        // The digit nodes were created in the order 0 to 8, so a child's index is its digit.
        // activeSelf ignores the parents, so the result does not depend on whether the booth is
        // visible. A list is returned so that two digits lit at once would show up as a failure.
        auto& data = GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData;
        engine::Transform* sign = data.EntrySubscriptGB[static_cast<size_t>(g)]->Find("damen_shoufei/gewei");
        std::vector<int> shown;
        for (int d = 0; d < sign->childCount(); ++d)
            if (sign->GetChild(d)->gameObject()->activeSelf()) shown.push_back(d);
        return shown;
    }

    // One drain delivers the request and also the module's reply, so the caller can Take the
    // answer right after this.
    void Reserve(int visitor) {
        AddVisitorToEntryQueuePlaceHolderApply::Send(visitor);
        bus->Drain();
    }
    // Fills a reserved place, so a Reserve should come first; without one the reply gives position
    // -1.
    void Arrive(int visitor, int gate = 0) {
        AddVisitorToEntryQueueApply::Send(visitor, gate);
        bus->Drain();
    }
    // Plays the part of a visitor whose check-in countdown has ended, so queue tests need no
    // entity and no waiting.
    void CheckedIn(int visitor, int gate = 0) {
        EntryGateCheckInCDFinshedApply::Send(visitor, gate);
        bus->Drain();
    }
    // The player data gets the second gate, with id 1 and level 1, before the broadcast goes out,
    // so the data is complete when the module hears of the new gate count.
    void OpenSecondGate() {
        zoo().entryGateList.push_back(EntryGateData{1, 1});
        zoo().numEntryGate = 2;
        SetValueOfPlayerData::Send(Id::BroadcastEntryGateNumOfPlayerData, 1, BigInteger(0), 1);
        bus->Drain();
    }

    // Held by pointer so that SetUp and TearDown decide when each is created and destroyed, and
    // not the order of declaration.
    std::unique_ptr<ModuleSceneWorld> world;
    std::unique_ptr<BusLog> bus;
    std::unique_ptr<EntryGateModule> module;
};

// Reservations alone can fill the gate: eight succeed with nobody standing there yet, and the
// ninth is refused with an empty path name.
TEST_F(EntryGateModuleTest, AGateOfEightPlacesTakesEightReservationsUntilSomeoneChecksIn) {
    for (int v = 1; v <= 8; ++v)
        Reserve(v);
    Strings expected;
    for (int v = 1; v <= 8; ++v)
        expected.push_back(fmt::format("10048 true v{} 'path_touristwalk_into1' gate 0", v));
    EXPECT_EQ(bus->Take(), expected);

    Reserve(9);
    EXPECT_EQ(bus->Take(), Strings{"10048 false v9 '' gate 0"});

    // Visitor 1 takes the first reserved place and checks in, which yields three lines: its
    // position, the check-in answer, and the call to step forward. One place is now free, so
    // visitor 10 succeeds where visitor 9 failed.
    Arrive(1);
    CheckedIn(1);
    EXPECT_EQ(bus->Take(), (Strings{"10050 v1 at 0", "10054 v1", "10055 v1 gate 0"}));
    Reserve(10);
    EXPECT_EQ(bus->Take(), Strings{"10048 true v10 'path_touristwalk_into1' gate 0"});
}

// Positions follow the order of arrival and not of reservation. Visitor 3 arrives first and gets
// 0, visitor 1 gets 1, and the third place still holds the placeholder.
TEST_F(EntryGateModuleTest, PositionsCountTheVisitorsAlreadyStanding) {
    for (int v : {1, 2, 3})
        Reserve(v);
    bus->Take();
    Arrive(3);
    Arrive(1);
    // A reference to the module's own gate, so the checks further down see the queue as it is
    // after the later arrivals.
    const EntryGate& gate = *module->GetEntryGate(0);
    EXPECT_EQ(gate.visitorQueue, (std::vector<int>{3, 1, GameConst::Place_Holder_ID, -1, -1, -1, -1, -1}));
    // Reservations are not tied to a visitor: any arrival takes the first reserved place.
    Arrive(7);
    // The three reservations are used up by visitors 3, 1 and 7, so visitor 8 is answered with -1
    // and the queue stays as it was.
    Arrive(8);
    EXPECT_EQ(bus->Take(), (Strings{"10050 v3 at 0", "10050 v1 at 1", "10050 v7 at 2", "10050 v8 at -1"}));
    EXPECT_EQ(gate.numOfQueue, 3);
    EXPECT_EQ(gate.visitorQueue, (std::vector<int>{3, 1, 7, -1, -1, -1, -1, -1}));
}

// Gate 5 does not exist. The arrival and the check-in leave no line at all, while the data request
// is still answered, so its sender is not left waiting.
TEST_F(EntryGateModuleTest, RequestsForAGateThatIsNotOpenAreIgnoredExceptTheDataRequest) {
    Arrive(1, 5);
    CheckedIn(1, 5);
    GetEntryGateDataApply::Send(1, 5);
    GetEntryGateDataApply::Send(2, 0);
    bus->Drain();
    EXPECT_EQ(bus->Take(), (Strings{"10052 v1 gate none", "10052 v2 gate 0"}));
}

// The digit is eight minus the visitors standing: with three arrived it is 5, after one check-in
// 6, and 8 again once all three are through.
TEST_F(EntryGateModuleTest, SignShowsTheFreePlacesOfStandingVisitors) {
    Reserve(1);
    EXPECT_EQ(Shown(0), std::vector<int>{8});
    for (int v : {2, 3, 4, 5})
        Reserve(v);
    for (int v : {1, 2, 3})
        Arrive(v);
    Reserve(6);  // reservations redraw the sign; the two reserved places do not count
    EXPECT_EQ(Shown(0), std::vector<int>{5});
    CheckedIn(1);
    // No new reservation is needed here, as a check-in redraws the sign by itself.
    EXPECT_EQ(Shown(0), std::vector<int>{6});
    CheckedIn(2);
    CheckedIn(3);
    EXPECT_EQ(Shown(0), std::vector<int>{8});
}

TEST_F(EntryGateModuleTest, ACheckInSpeedUpgradeChangesTheGateAtOnce) {
    const EntryGate& gate = *module->GetEntryGate(0);
    ASSERT_EQ(gate.checkInCDVal, EntryGateModule::GetCheckinCDValMs(0, 1));
    // The value is a number of levels to add, not the new level: gate 0 goes from 1 to 1 + 4 = 5.
    SetDetailValueOfPlayerData::Send(Id::BroadcastEntryGatePureLevelOfPlayerData, 0, 4, 0);
    bus->Drain();
    EXPECT_EQ(gate.level, 5);
    EXPECT_EQ(gate.checkInCDVal, EntryGateModule::GetCheckinCDValMs(0, 5));
    // Guards against a table in which both levels have the same time; the equality checks alone
    // would pass without any speedup.
    EXPECT_LT(gate.checkInCDVal, EntryGateModule::GetCheckinCDValMs(0, 1));

    // Gate 3 is not open, and an upgrade for it is an error rather than being ignored. The
    // exception is raised during the drain and passes through the bus to the caller, with the gate
    // number at the end of its text.
    SetDetailValueOfPlayerData::Send(Id::BroadcastEntryGatePureLevelOfPlayerData, 3, 1, 0);
    try {
        bus->Drain();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "入口升级异常3");
    }
}

// The new gate gets level 1, its own path and eight places. In the scene its barrier disappears
// and its booth becomes visible.
TEST_F(EntryGateModuleTest, OpeningAGateAddsItAndLiftsItsBarrier) {
    OpenSecondGate();
    const EntryGate* gate = module->GetEntryGate(1);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->level, 1);
    EXPECT_EQ(gate->pathName, "path_touristwalk_into2");
    EXPECT_EQ(gate->visitorQueue.size(), 8u);
    EXPECT_EQ(module->entryNum, 2);
    engine::Transform* marker =
        GlobalDataManager::GetInstance()->zooGameSceneData->entryGateSenceData.EntrySubscriptGB[1].get();
    EXPECT_FALSE(marker->Find("jinzhitongxing")->gameObject()->activeSelf());
    EXPECT_TRUE(marker->Find("damen_shoufei")->gameObject()->activeSelf());
    // The first gate's barrier is not touched.
    EXPECT_TRUE(GlobalDataManager::GetInstance()
                    ->zooGameSceneData->entryGateSenceData.EntrySubscriptGB[0]
                    ->Find("jinzhitongxing")
                    ->gameObject()
                    ->activeSelf());
}

// Gates are picked at random here, yet sixteen reservations must all succeed and end up eight to a
// gate, which shows that a full gate is no longer chosen.
TEST_F(EntryGateModuleTest, ReservationsGoOnlyToGatesWithRoom) {
    OpenSecondGate();
    // Seeded again so that the picks do not depend on how many random numbers the setup used.
    engine::Random::InitState(7);
    std::vector<int> perGate(2, 0);
    for (int v = 1; v <= 16; ++v) {
        Reserve(v);
        for (const std::string& line : bus->Take()) {
            ASSERT_NE(line.find("true"), std::string::npos) << line;
            // The line ends with the gate number, so its last character is enough as long as ids
            // have one digit.
            ++perGate[line.back() - '0'];
        }
    }
    EXPECT_EQ(perGate, (std::vector<int>{8, 8}));
    Reserve(17);
    EXPECT_EQ(bus->Take(), Strings{"10048 false v17 '' gate 1"});
}

// Every visitor of two full queues joins, reaches the head and checks in before one bus drain: the
// pools stocked for the open gates' places hand out what is needed without making one, and the
// replies are those of messages sent one by one.
TEST_F(EntryGateModuleTest, QueueMessagePoolsAreStockedForEveryPlaceOfTheOpenGates) {
    OpenSecondGate();
    // With this off, visitors 1 to 8 get gate 0 and 9 to 16 get gate 1, which is what the v <= 8
    // choices below rely on.
    module->isRandomEntry = false;
    constexpr int kPlaces = 16;
    for (int v = 1; v <= kPlaces; ++v)
        Reserve(v);
    bus->Take();
    // Counts the messages lying unused in each pool. Calling it before the sends and after the
    // drain shows whether a pool grew or a message was not returned.
    const auto idle = [] {
        return std::vector<int>{AddVisitorToEntryQueueApply::GetPool().GetCount(),
                                AddVisitorToEntryQueueReply::GetPool().GetCount(),
                                GetEntryGateDataApply::GetPool().GetCount(),
                                GetEntryGateDataReply::GetPool().GetCount(),
                                EntryGateCheckInCDFinshedApply::GetPool().GetCount(),
                                EntryGateCheckInCDFinshedReply::GetPool().GetCount(),
                                BroadcastForwardOneStepInQueue::GetPool().GetCount()};
    };
    const std::vector<int> before = idle();
    // One of each kind per place must be there beforehand, because none goes back to its pool
    // until the drain.
    for (int count : before)
        ASSERT_GE(count, kPlaces);
    // Nothing is drained between the three loops, so 48 requests wait on the bus together.
    for (int v = 1; v <= kPlaces; ++v)
        AddVisitorToEntryQueueApply::Send(v, v <= 8 ? 0 : 1);
    for (int v = 1; v <= kPlaces; ++v)
        GetEntryGateDataApply::Send(v, v <= 8 ? 0 : 1);
    for (int v = 1; v <= kPlaces; ++v)
        EntryGateCheckInCDFinshedApply::Send(v, v <= 8 ? 0 : 1);
    bus->Drain();
    // All back, and not one more made than the pools held.
    EXPECT_EQ(idle(), before);

    std::map<std::string, int> perKind;
    const Strings lines = bus->Take();
    // The key is the message id, the text up to the first space.
    for (const std::string& line : lines)
        ++perKind[line.substr(0, line.find(' '))];
    EXPECT_EQ(perKind, (std::map<std::string, int>{
                           {"10050", kPlaces}, {"10052", kPlaces}, {"10054", kPlaces}, {"10055", kPlaces}}));
    EXPECT_EQ(lines.front(), "10050 v1 at 0");
    EXPECT_EQ(lines[8], "10050 v9 at 0");
    EXPECT_EQ(lines[kPlaces], "10052 v1 gate 0");
    EXPECT_EQ(lines[2 * kPlaces], "10054 v1");
    EXPECT_EQ(lines[2 * kPlaces + 1], "10055 v1 gate 0");
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(module->GetEntryGate(g)->numOfQueue, 0);
        EXPECT_EQ(module->GetEntryGate(g)->visitorQueue, std::vector<int>(8, -1));
    }
}

// Gates are filled in order of their number: the eighth visitor takes the last place at gate 0 and
// the ninth is the first sent to gate 1.
TEST_F(EntryGateModuleTest, WithoutRandomChoiceTheFirstGateWithRoomIsTaken) {
    OpenSecondGate();
    module->isRandomEntry = false;
    for (int v = 1; v <= 9; ++v)
        Reserve(v);
    const Strings lines = bus->Take();
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[7], "10048 true v8 'path_touristwalk_into1' gate 0");
    EXPECT_EQ(lines[8], "10048 true v9 'path_touristwalk_into2' gate 1");
}

TEST_F(EntryGateModuleTest, GateWidgetsAreMadeOnceUnderTheTicketMountPoint) {
    // The mount node must exist before a widget is requested, since the widgets are expected to
    // hang under it.
    engine::GameObject* mount = ModuleSceneWorld::Node(Config::globalConfig::getInstace().TicketsQueueEffect);
    engine::GameObject* countdown = EntryGateModule::GetVisitCDObject(0);
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->transform()->parent(), mount->transform());
    EXPECT_EQ(countdown->name(), "VisitSeatGB(Clone)_0");
    const float zoom = Config::globalConfig::getInstace().CdTimeZoom;
    EXPECT_FLOAT_EQ(countdown->transform()->localScale().x, zoom);
    EXPECT_FLOAT_EQ(countdown->transform()->position().x, 160.0f);
    engine::Transform* textUI = countdown->transform()->Find("Text_UI");
    EXPECT_FLOAT_EQ(textUI->localScale().y, Config::globalConfig::getInstace().VisitSeatCDScale);
    auto* image = textUI->Find("Image_Skill")->gameObject()->GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);
    // Set to a value other than zero on purpose: the next request must return the same object with
    // its fill put back to zero.
    image->set_fillAmount(0.7f);
    EXPECT_EQ(EntryGateModule::GetVisitCDObject(0), countdown);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.0f);

    engine::GameObject* flutter = EntryGateModule::GetFlutterTextObject(0);
    EXPECT_EQ(flutter->transform()->parent(), mount->transform());
    // Gate 0 stands at (160, 0, 0), so the price text floats at an offset of (10, 15, 10) from it.
    const engine::Vector3 at = flutter->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 170.0f);
    EXPECT_FLOAT_EQ(at.y, 15.0f);
    EXPECT_FLOAT_EQ(at.z, 10.0f);
    engine::GameObject* text = flutter->transform()->Find("SceneFlutterText01")->gameObject();
    EXPECT_EQ(text->GetComponent<engine::TextLabel>()->text,
              "+" + DravoBigInt::ToDisplay(EntryGateModule::GetEntryPrice(-1)));
    auto* animator = text->GetComponent<engine::Animator>();
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "UINumber");
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    // Asking again returns the existing text object, while the countdown of another gate is an
    // object of its own.
    EXPECT_EQ(EntryGateModule::GetFlutterTextObject(0), flutter);
    EXPECT_NE(EntryGateModule::GetVisitCDObject(1), countdown);

    // The text follows the ticket level and the income ratio.
    const std::string& shown = text->GetComponent<engine::TextLabel>()->text;
    // shown refers to the label's own string and changes with it, whereas before and atLevel40 are
    // copies. Each step therefore checks that the text matches the current price and also that it
    // really changed.
    const std::string before = shown;
    zoo().entryTicketsLevel = 40;
    // Called for its effect: the price text is rewritten on each request, not when the player data
    // changes.
    EntryGateModule::GetFlutterTextObject(0);
    EXPECT_EQ(shown, "+" + DravoBigInt::ToDisplay(EntryGateModule::GetEntryPrice(-1)));
    EXPECT_NE(shown, before);
    const std::string atLevel40 = shown;
    zoo().buffRatioCoinInComeMul = 3.0f;
    EntryGateModule::GetFlutterTextObject(0);
    EXPECT_EQ(shown, "+" + DravoBigInt::ToDisplay(EntryGateModule::GetEntryPrice(-1)));
    EXPECT_NE(shown, atLevel40);
}

// Visitors checking in at the head of the gate's queue, ticked as the game loop ticks them: the
// bus drains, then the registry ticks.
class EntryGateCheckInTest : public EntryGateModuleTest {
  protected:
    // Length of one simulated frame and so the resolution of the measured waits.
    static constexpr int kFrameMS = 100;

    void SetUp() override {
        EntryGateModuleTest::SetUp();
        zoo().isGuide = false;
        // Every visitor row may be drawn by GetRandomEntity later, so a template is registered for
        // each row's path beforehand.
        for (const auto& row : *GlobalDataManager::GetInstance()->logicTableResource->GetResListByResType(
                 static_cast<int>(ResType::Visitor)))
            world->AddTemplate(row.cell->templatepath);
        ModuleSceneWorld::Node(Config::globalConfig::getInstace().TicketsQueueEffect);
        // These requests have no branch in describe and are logged with a question mark, which the
        // patterns in Frame pass over.
        bus->Listen({Id::EntryGateCheckInCDFinshedApply});
    }
    void TearDown() override { EntryGateModuleTest::TearDown(); }
    // A visitor standing at the head of gate 0's queue.
    EntityVisitor* HeadOfQueue() {
        Reserve(next);
        Arrive(next);
        EntityVisitor* v = dynamic_cast<EntityVisitor*>(EntityManager::GetInstance()->GetRandomEntity(
            ResType::Visitor, EntityFuncType::Visitor_From_Car));
        // The entity takes the id that was reserved above, because replies are matched to visitors
        // by id.
        v->entityID = next++;
        v->followPath = std::make_unique<FollowPath>();
        auto machine = std::make_unique<FSMMachineVisitor>(v);
        // The state receives the machine's address before ownership moves to the visitor; the
        // address remains the same afterwards.
        machine->AddState(std::make_unique<StateVisitorStayFirstPosInEntryQueue>(
            VisitorState::StayFirstPosInEntryQueue, machine.get()));
        machine->SetDefaultState(VisitorState::StayFirstPosInEntryQueue);
        v->fsmMachine = std::move(machine);
        v->Active();
        v->zooEntryID = 0;  // Active clears the journey's bookkeeping
        EntityManager::GetInstance()->AddToEntityMovables(v);
        // Discards the lines from the reservation and the arrival, so that Frame reads only what
        // the check-in produces.
        bus->Take();
        return v;
    }
    // One game frame, noting when a visitor got its gate's data and when its check-in was answered.
    void Frame() {
        bus->Drain();
        EntityManager::GetInstance()->Tick(kFrameMS);
        // Raised before the lines are read, so a reply delivered by this frame's drain is stamped
        // with this frame's number, the first being 1.
        ++frame;
        for (const std::string& line : bus->Take()) {
            int visitor = 0;
            if (std::sscanf(line.c_str(), "10052 v%d gate 0", &visitor) == 1) started[visitor] = frame;
            if (std::sscanf(line.c_str(), "10054 v%d", &visitor) == 1) ended[visitor] = frame;
        }
    }
    // The frames from the visitor's gate data to the answer to the end of its check-in.
    int CheckInFrames(int visitor) {
        for (int i = 0; i < 1000 && !ended.count(visitor); ++i)
            Frame();
        if (!ended.count(visitor) || !started.count(visitor)) return -1;
        return ended[visitor] - started[visitor];
    }
    // Rounds up, since a wait that ends inside a frame is noticed at that frame's tick: 200 ms
    // takes 2 frames and 250 ms takes (250 + 99) / 100 = 3.
    static int Frames(int ms) { return (ms + kFrameMS - 1) / kFrameMS; }

    // Grows with each HeadOfQueue call, so the first visitor has id 1 and the second id 2.
    int next = 1;
    int frame = 0;
    std::map<int, int> started;
    std::map<int, int> ended;
};

TEST_F(EntryGateCheckInTest, TheHeadOfTheQueueWaitsTheGatesCheckInTimeThenPays) {
    const int wait = EntryGateModule::GetCheckinCDValMs(0, 1);
    // A wait of one frame or less could not be told from no wait at all.
    ASSERT_GT(wait, kFrameMS);
    HeadOfQueue();
    // The countdown runs from the frame the data arrives; the end is answered in the next drain.
    EXPECT_EQ(CheckInFrames(1), Frames(wait));
    EXPECT_EQ(module->GetEntryGate(0)->numOfQueue, 0);
}

TEST_F(EntryGateCheckInTest, AnUpgradeDuringACheckInCountsFromTheNextVisitorOn) {
    const int before = EntryGateModule::GetCheckinCDValMs(0, 1);
    // Level 11 is the starting level 1 plus the ten levels sent below.
    const int after = EntryGateModule::GetCheckinCDValMs(0, 11);
    // More than a frame apart, so the old and the new time cannot round to the same number of
    // frames.
    ASSERT_LT(after, before - kFrameMS);
    HeadOfQueue();
    Frame();
    Frame();  // the countdown runs
    // Only queued here; the first frame inside CheckInFrames delivers it, while visitor 1 is
    // already counting down with the old time.
    SetDetailValueOfPlayerData::Send(Id::BroadcastEntryGatePureLevelOfPlayerData, 0, 10, 0);
    EXPECT_EQ(CheckInFrames(1), Frames(before));
    HeadOfQueue();
    EXPECT_EQ(CheckInFrames(2), Frames(after));
}

TEST_F(EntryGateCheckInTest, AnEntryGateBoostShortensTheWait) {
    // Set before the visitor asks for its gate's data. The value 0.2 corresponds to a wait of 200
    // ms, which is two frames.
    zoo().buffEntryGateCDVal = 0.2f;
    HeadOfQueue();
    EXPECT_EQ(CheckInFrames(1), Frames(200));
}

}  // namespace
