/*
 * Runs the enclosure module against a small scene and a saved record, and checks how it serves
 * visitors and follows the player's upgrades. Requests go in as bus messages, and the replies are
 * read back as text lines after a drain. Visitors ask for an enclosure and then for a seat, and
 * report the end of their visit, which frees the seat. Level messages resize or reload an open
 * enclosure, and opening one can add the next part of the zoo and move the exit area. The saved
 * record is shared between test and module, so tests usually change it before sending the message
 * that announces the change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/resourceConfig.h"
#include "engine/core/Random.h"
#include "engine/scene/TextLabel.h"
#include "framework/DravoBigInt.h"
#include "framework/PoolManager.h"
#include "framework/messages/BroadcastDetailValueOfPlayerData.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/LittleZooData.h"
#include "framework/messages/LittleZooDataReply.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/VisitorGetRandomLittleZooApply.h"
#include "framework/messages/VisitorGetRandomLittleZooReply.h"
#include "framework/messages/VisitorGetVisitSeatApply.h"
#include "framework/messages/VisitorGetVisitSeatReply.h"
#include "framework/messages/VisitorVisitCDFinshed.h"
#include "framework/messages/VisitorVisitCDFinshedReply.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/ModuleSceneSupport.h"
#include "game/RecordingPresentation.h"
#include "game/core/boot/StateLoadPartSceneForGame.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/LittleZooBuildinPos.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/modules/LittleZooModule.h"

namespace {

using Id = GameMessageDefine;
using Strings = std::vector<std::string>;

// The enclosure's row lists one model resource per stage; a stage beyond that list throws.
std::string ModelPath(int littleZooID, int stage) {
    const int resource = Config::buildupConfig::getInstace().getCell(littleZooID)->loadresource.at(stage);
    return Config::resourceConfig::getInstace().getCell(resource)->templatepath;
}

std::string ResourcePath(int resource) {
    return Config::resourceConfig::getInstace().getCell(resource)->templatepath;
}

// The enclosure module with groups 1 (1001, 1002, 1003) and 2 (1004, 1005) in the saved record, in
// a world with the enclosure parent node and the exit area.
class LittleZooModuleTest : public EconomyFixture {
  protected:
    // The order matters: the world and the economy data come first, then the scene nodes and the
    // recording screens, and last the module, whose Init reads the saved record.
    void SetUp() override {
        world = std::make_unique<ModuleSceneWorld>();
        EconomyFixture::SetUp();
        // Each row is id, ticket level, seat level and visitor-rate level. Ticket level 0 means
        // closed, so 1001 to 1003 are open, and 1001 alone starts with three seats.
        SetEnclosures({{1001, 1, 3, 1}, {1002, 1, 1, 1}, {1003, 1, 1, 1}, {1004, 0, 0, 0}, {1005, 0, 0, 0}});
        bus = std::make_unique<BusLog>();
        // Puts each reply into one line, message number first, so a test can compare a whole
        // exchange, including its order. A message of no listed type is logged by its number
        // alone.
        bus->describe = [](Message* msg) -> std::string {
            if (auto* r = dynamic_cast<VisitorGetRandomLittleZooReply*>(msg))
                return fmt::format("{} v{} {} group {} zoo {}", msg->messageID, r->entityID, r->result,
                                   r->groupID, r->littleZooID);
            if (auto* s = dynamic_cast<VisitorGetVisitSeatReply*>(msg))
                return fmt::format("{} v{} {} zoo {} seat {}", msg->messageID, s->entityID, s->result,
                                   s->littleZooID, s->idxOfQueue);
            if (auto* d = dynamic_cast<LittleZooDataReply*>(msg))
                return fmt::format("{} v{} zoo {}", msg->messageID, d->entityID,
                                   d->littleZoo ? d->littleZoo->littleZooID : -1);
            if (auto* e = dynamic_cast<VisitorVisitCDFinshedReply*>(msg))
                return fmt::format("{} v{} seat {} zoo {}", msg->messageID, e->entityID, e->indexInVisitQueue,
                                   e->littleZooID);
            if (auto* t = dynamic_cast<MessageString*>(msg))
                return fmt::format("{} {}", msg->messageID, t->str);
            return fmt::format("{}", msg->messageID);
        };
        bus->Listen({Id::VisitorGetRandomLittleZooReply, Id::VisitorGetVisitSeatReply, Id::LittleZooDataReply,
                     Id::VisitorVisitCDFinshedReply, Id::BroadcastAfterExtendSceneAndModifiedPath,
                     Id::UIMessage_ActiveButHidePart});
        ZooGameSceneData& scene = *GlobalDataManager::GetInstance()->zooGameSceneData;
        scene.littleZooParentNode = ModuleSceneWorld::Node("LittleZoo")->transform();
        scene.endNode = ModuleSceneWorld::Node("end")->transform();
        screens = &RecordingPresentation::Install();
        module = std::make_unique<LittleZooModule>(5);
        module->Init();
    }
    // Undoes the set-up backwards, so the module can still reach the bus, the player data and the
    // scene while it is released.
    void TearDown() override {
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
        world.reset();
    }

    // A live visitor in the registry.
    EntityVisitor* Visitor() {
        // Takes the visitor from the pool and gives it a new id, since replies and lookups go by
        // id. The closing tick passes 0, so no time goes by for it.
        EntityVisitor* v = EntityVisitor::pool().New();
        v->entityID = EntityManager::GetNewEntityID();
        v->entityFuncType = static_cast<int>(EntityFuncType::Visitor_From_Car);
        v->Reset();
        EntityManager::GetInstance()->AddToEntityMovables(v);
        EntityManager::GetInstance()->Tick(0);
        return v;
    }
    // The flag marks a visitor's first request, which ignores the group it stands in; later
    // requests start from stayGroupID.
    void Choose(EntityVisitor* v, bool first) {
        VisitorGetRandomLittleZooApply::Send(v->entityID, first);
        bus->Drain();
    }
    void AskSeat(int visitor, int zoo) {
        VisitorGetVisitSeatApply::Send(visitor, 0, zoo);
        bus->Drain();
    }
    // Announces a level without writing it to the saved record. Where the module works from the
    // record, the test has to set the level there first.
    void Detail(int id, int littleZooID, int level, int delta = 1) {
        BroadcastDetailValueOfPlayerData::Send(id, littleZooID, level, delta);
        bus->Drain();
    }
    static LittleZooModuleData& Saved(int id) { return PlayerData::GetLittleZooModuleData(id); }
    static engine::Vector3 Seat(int zoo, int idx) {
        return LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(zoo)->visitPosList.at(idx);
    }
    // The model currently recorded for the enclosure. Ask again after a level change, because the
    // entry may then lead to another object; an enclosure without a model throws.
    static engine::Transform* Model(int zoo) {
        return GlobalDataManager::GetInstance()->zooGameSceneData->loadLittleZoo.at(zoo)->transform();
    }

    std::unique_ptr<ModuleSceneWorld> world;
    std::unique_ptr<BusLog> bus;
    std::unique_ptr<LittleZooModule> module;
    RecordingPresentation* screens = nullptr;
    // The enclosures the showcase page was asked for.
    std::vector<int> Shown() const {
        std::vector<int> out;
        // Picks the calls that begin with "showcase " and reads the id after those nine
        // characters.
        for (const std::string& call : screens->calls)
            if (call.rfind("showcase ", 0) == 0) out.push_back(std::stoi(call.substr(9)));
        return out;
    }
};

// Init creates runtime objects for the three open enclosures, and a closed one is answered with
// null. In the visit queue -1 stands for a free seat.
TEST_F(LittleZooModuleTest, OpenedEnclosuresGetRuntimeObjectsFromTheirLevels) {
    EXPECT_EQ(module->littleZooMap.size(), 3u);
    EXPECT_EQ(module->GetLittleZoo(1004), nullptr);
    const LittleZoo& zoo = *module->GetLittleZoo(1001);
    EXPECT_EQ(zoo.maxLenthOfVisitQueue, LittleZooModule::OpenVisitPosNumber(1001, 3));
    EXPECT_EQ(zoo.visitQueue, std::vector<int>(3, -1));
    EXPECT_EQ(zoo.waitQueue.size(), 3u);
    // GetVisitDurationMS serves as a divisor here: a value of 12 would give 60 / 12 * 1000 = 5000.
    // A larger value therefore means a shorter visit.
    EXPECT_EQ(zoo.visitCDValue,
              static_cast<int>(60.0f / LittleZooModule::GetVisitDurationMS(1001, 1) * 1000.0f));
    EXPECT_EQ(zoo.buildinPos, LittleZooBuildinPosManager::GetInstance()->GetLittleZooBuildinPos(1001));
}

// How often each enclosure is chosen for visitors that have seen nothing, by the group weights.
TEST_F(LittleZooModuleTest, FirstChoiceFollowsTheGroupWeights) {
    struct Case {
        const char* name;
        std::vector<int> weights;  // of 1001, 1002, 1003
        std::vector<int> closed;
        std::map<int, double> share;
    };
    const Case cases[] = {
        {"table weights", {3, 4, 3}, {}, {{1001, 0.3}, {1002, 0.4}, {1003, 0.3}}},
        {"weight 0 is never chosen", {0, 5, 0}, {}, {{1002, 1.0}}},
        {"closed enclosures are left out", {3, 4, 3}, {1002}, {{1001, 0.5}, {1003, 0.5}}},
    };
    // A reference into the live group table, so assigning to it changes what the module draws
    // from. The copy below is there to put the original weights back at the end.
    auto& weights = GlobalDataManager::GetInstance()->logicTableGroup->weightStartIDMaps.at(1).weights;
    const std::vector<int> tableWeights = weights;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        weights = c.weights;
        // Opens the three again for each case, because the case before may have closed one.
        for (int id : {1001, 1002, 1003})
            Saved(id).littleZooTicketsLevel = 1;
        // A closed enclosure drops out together with its weight: without 1002 the weights 3 and 3
        // remain, which gives one half each.
        for (int id : c.closed)
            Saved(id).littleZooTicketsLevel = 0;
        // A fixed seed makes the draws, and so the measured shares, the same on each run.
        engine::Random::InitState(11);
        std::map<int, int> counts;
        EntityVisitor* v = Visitor();
        constexpr int kDraws = 3000;
        for (int i = 0; i < kDraws; ++i) {
            // Each choice is recorded as visited. Without clearing, group 1 would be used up after
            // three draws.
            v->visitedGroupMap.clear();
            v->stayGroupID = 5;  // a first request ignores where the visitor is
            Choose(v, true);
            const Strings lines = bus->Take();
            ASSERT_EQ(lines.size(), 1u);
            int zoo = 0;
            // The id is skipped with %*d and not counted, so one converted value means that the
            // whole line matched up to the enclosure number.
            ASSERT_EQ(std::sscanf(lines[0].c_str(), "10088 v%*d true group 1 zoo %d", &zoo), 1) << lines[0];
            ++counts[zoo];
        }
        // The shares below would not notice a rare wrong choice, so this loop rejects any
        // enclosure that the case does not list.
        for (const auto& [zoo, count] : counts)
            EXPECT_TRUE(c.share.count(zoo)) << zoo;
        // With 3000 draws the standard deviation of a share is about 0.009, so the tolerance of
        // 0.03 is a little over three of them.
        for (const auto& [zoo, share] : c.share)
            EXPECT_NEAR(counts[zoo] / static_cast<double>(kDraws), share, 0.03) << zoo;
    }
    weights = tableWeights;
}

TEST_F(LittleZooModuleTest, VisitedEnclosuresAreLeftOutThenTheNextGroupIsTried) {
    Saved(1004).littleZooTicketsLevel = 1;
    EntityVisitor* v = Visitor();
    // The requests below are not first ones, so the search begins in this group.
    v->stayGroupID = 1;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) {
        Choose(v, false);
        int zoo = 0;
        const Strings lines = bus->Take();
        ASSERT_EQ(std::sscanf(lines.at(0).c_str(), "10088 v%*d true group 1 zoo %d", &zoo), 1) << lines[0];
        seen.push_back(zoo);
    }
    // The order of the draws is random; what counts is that three requests gave three different
    // enclosures.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<int>{1001, 1002, 1003}));
    std::vector<int> recorded = v->visitedGroupMap.at(1);
    std::sort(recorded.begin(), recorded.end());
    EXPECT_EQ(recorded, seen);

    // Everything of group 1 seen: group 2's opened enclosure, 1004 (1005 is closed).
    Choose(v, false);
    EXPECT_EQ(bus->Take(), Strings{fmt::format("10088 v{} true group 2 zoo 1004", v->entityID)});
    // The choice is filed under the group of the enclosure, 2, and not under the group where the
    // visitor stands.
    EXPECT_EQ(v->visitedGroupMap.at(2), std::vector<int>{1004});
    // The visitor still stands in group 1; with nothing left anywhere the answer fails.
    Choose(v, false);
    EXPECT_EQ(bus->Take(), Strings{fmt::format("10088 v{} false group -1 zoo -1", v->entityID)});
}

// With group 1 seen completely, the search goes on to group 2, finds 1004 and 1005 closed, and
// answers with a failure.
TEST_F(LittleZooModuleTest, NextGroupWithoutOpenedEnclosuresEndsTheSearch) {
    EntityVisitor* v = Visitor();
    for (int id : {1001, 1002, 1003})
        EntityVisitor::RecordVisitedLittleZoo(v, 1, id);
    Choose(v, true);
    EXPECT_EQ(bus->Take(), Strings{fmt::format("10088 v{} false group -1 zoo -1", v->entityID)});

    // An id without a visitor still gets a reply carrying that id, with the same -1 values as a
    // failed search.
    VisitorGetRandomLittleZooApply::Send(987654, true);  // no such visitor
    bus->Drain();
    EXPECT_EQ(bus->Take(), Strings{"10088 v987654 false group -1 zoo -1"});
}

// Three seats for four visitors: 11, 12 and 13 get seats 0 to 2, and 14 is refused at once with -1
// instead of being left without an answer.
TEST_F(LittleZooModuleTest, SeatsAreHandedOutInOrderAndFreedAtTheEndOfAVisit) {
    for (int v : {11, 12, 13, 14})
        AskSeat(v, 1001);
    EXPECT_EQ(bus->Take(), (Strings{"10090 v11 true zoo 1001 seat 0", "10090 v12 true zoo 1001 seat 1",
                                    "10090 v13 true zoo 1001 seat 2", "10090 v14 false zoo -1 seat -1"}));
    // Frees seat 1, and the next visitor to ask gets exactly that seat. Seats keep their index, so
    // the queue reads 11, 15, 13 afterwards.
    VisitorVisitCDFinshed::Send(12, 1, 1001);
    bus->Drain();
    AskSeat(15, 1001);
    EXPECT_EQ(bus->Take(), (Strings{"10014 v12 seat 1 zoo 1001", "10090 v15 true zoo 1001 seat 1"}));
    EXPECT_EQ(module->GetLittleZoo(1001)->visitQueue, (std::vector<int>{11, 15, 13}));

    // An enclosure that is not open is answered too, so the visitor can choose again.
    AskSeat(16, 1004);
    EXPECT_EQ(bus->Take(), Strings{"10090 v16 false zoo -1 seat -1"});
}

TEST_F(LittleZooModuleTest, MoreSeatsAreAddedFreeAtTheEndAndSeatedVisitorsStay) {
    AskSeat(21, 1001);
    AskSeat(22, 1001);
    // The level goes into the record first and is then announced, as the message reports a change
    // that has already been made.
    Saved(1001).littleZooVisitorSeatLevel = 5;
    Detail(Id::BroadcastLittleZooVisitorLocationLevelOfPlayerData, 1001, 5);
    const LittleZoo& zoo = *module->GetLittleZoo(1001);
    // Going from three to five seats adds two entries of -1 at the end. Moving the others would
    // break the seat index that visitors 21 and 22 were given.
    EXPECT_EQ(zoo.visitQueue, (std::vector<int>{21, 22, -1, -1, -1}));
    EXPECT_EQ(zoo.maxLenthOfVisitQueue, 5);
    // The waiting queue and both stored lengths grow together with the seats.
    EXPECT_EQ(zoo.waitQueue.size(), 5u);
    EXPECT_EQ(zoo.maxLenthOfWaitQueue, 5);
}

TEST_F(LittleZooModuleTest, AFasterVisitorRateShortensTheNextVisit) {
    // Copied before the message, because the runtime object is updated in place.
    const int before = module->GetLittleZoo(1001)->visitCDValue;
    Saved(1001).littleZooEnterVisitorSpawnLevel = 21;
    Detail(Id::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData, 1001, 21, 20);
    const int after = module->GetLittleZoo(1001)->visitCDValue;
    EXPECT_EQ(after, static_cast<int>(60.0f / LittleZooModule::GetVisitDurationMS(1001, 21) * 1000.0f));
    EXPECT_LT(after, before);
}

// Unlike a seat request, these two messages have no failure reply. 1004 is in the record but
// closed and 1009 is not in the record at all; neither has a runtime object.
TEST_F(LittleZooModuleTest, DataAndVisitEndsOfAnEnclosureWithoutRuntimeObjectThrow) {
    LittleZooData::Send(7, 1001);
    bus->Drain();
    EXPECT_EQ(bus->Take(), Strings{"10012 v7 zoo 1001"});
    struct Case {
        std::function<void()> send;
        const char* text;
    };
    const Case cases[] = {
        {[] { LittleZooData::Send(7, 1004); }, "没找到动物栏信息 1004"},
        {[] { VisitorVisitCDFinshed::Send(7, 0, 1009); }, "查不到LittleZoo 1009"},
    };
    for (const Case& c : cases) {
        // Sending just queues the message. The handler runs inside Drain, so that is where the
        // exception comes out.
        c.send();
        try {
            bus->Drain();
            ADD_FAILURE() << "no exception for " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST_F(LittleZooModuleTest, EndOfAVisitPlaysTheSeatsCoinEffectMadeOnce) {
    AskSeat(31, 1001);
    AskSeat(32, 1001);
    VisitorVisitCDFinshed::Send(32, 1, 1001);
    bus->Drain();
    // The effect belongs to the seat, not to the visitor: seat 1 gets one when visitor 32 leaves
    // it.
    SimpleParticle& sp = *module->GetLittleZoo(1001)->buildinPos->visitCoinSpList.at(1);
    ASSERT_TRUE(sp.isInit());
    EXPECT_TRUE(sp.IsPlaying());
    engine::GameObject* effect = sp.particles.at(0)->gameObject();
    const engine::Vector3 at = effect->transform()->position();
    EXPECT_FLOAT_EQ(at.x, Seat(1001, 1).x);
    // The height is the configured value itself and is not added to the height of the seat; x and
    // z come from the seat.
    EXPECT_FLOAT_EQ(at.y, Config::globalConfig::getInstace().LittleZooCoinEffectOffsetY);
    EXPECT_FLOAT_EQ(at.z, Seat(1001, 1).z);
    // Seat 0 is still taken by 31, so visitor 33 gets seat 1 again. The end of this visit must
    // play the existing effect object.
    AskSeat(33, 1001);
    VisitorVisitCDFinshed::Send(33, 1, 1001);
    bus->Drain();
    EXPECT_EQ(sp.particles.at(0)->gameObject(), effect);
    // No visit has ended on seat 0 yet, so its effect has not been created.
    EXPECT_FALSE(module->GetLittleZoo(1001)->buildinPos->visitCoinSpList.at(0)->isInit());
}

// Level 10 is the first of a new stage. The steps 8 to 9 and 10 to 11 stay within a stage and must
// keep the model, while 9 to 10 replaces it.
TEST_F(LittleZooModuleTest, TicketLevelSwapsTheModelOnlyAcrossAStage) {
    for (int stage : {1, 2})
        world->AddTemplate(ModelPath(1001, stage));
    LittleZooModule::LoadLittleZoo(1001, 1, nullptr, false);
    engine::Transform* first = Model(1001);
    // Detail's default delta of 1 makes each of these messages a single step up.
    Detail(Id::BroadcastLittleZooTicketsLevelPlayerData, 1001, 9);  // 8 -> 9, same stage
    EXPECT_EQ(Model(1001), first);
    Detail(Id::BroadcastLittleZooTicketsLevelPlayerData, 1001, 10);  // 9 -> 10
    engine::Transform* second = Model(1001);
    EXPECT_NE(second, first);
    // The replacement takes the enclosure's id as its name and hangs under the same parent node,
    // at the enclosure's own position.
    EXPECT_EQ(second->gameObject()->name(), "1001");
    EXPECT_EQ(second->parent(),
              GlobalDataManager::GetInstance()->zooGameSceneData->littleZooParentNode.get());
    EXPECT_FLOAT_EQ(second->position().x, LittleZooPosManager::GetInstance()->GetPos(1001).x);
    Detail(Id::BroadcastLittleZooTicketsLevelPlayerData, 1001, 11);  // 10 -> 11
    EXPECT_EQ(Model(1001), second);
    // The first enclosure is never shown off.
    EXPECT_TRUE(Shown().empty());
}

// Adds what an opening needs: models, animals and zoo parts as templates, with group 1 one
// enclosure short of complete and no exit area in the scene.
class LittleZooOpeningTest : public LittleZooModuleTest {
  protected:
    void SetUp() override {
        LittleZooModuleTest::SetUp();
        for (int zoo : {1003, 1004, 1005, 1011, 1012, 1013}) {
            // Stage 0 is needed as well as stage 1, because the enclosures of a newly added group
            // appear closed at first.
            for (int stage : {0, 1})
                world->AddTemplate(ModelPath(zoo, stage));
            // The first animal of an enclosure is placed when it opens, so its template has to be
            // there too.
            const int animal = Config::buildupConfig::getInstace().getCell(zoo)->animalid.front();
            world->AddTemplate(
                ResourcePath(Config::animalupConfig::getInstace().getCell(animal)->resourceload));
        }
        for (int part : {5008, 5002})
            world->AddTemplate(ResourcePath(part));
        // The exit area's template stands half a part along from the origin, as the game's does.
        world->AddTemplate(ResourcePath(5001), R"({"name": "end", "transform": {"position": [26.5, 0, 0]}})");
        Saved(1003).littleZooTicketsLevel = 0;
        // Only group 1, which has no part of its own: the loader has made no exit area.
        ZooGameSceneData& scene = *GlobalDataManager::GetInstance()->zooGameSceneData;
        // The object is destroyed through the reference before the reference is cleared; the other
        // way round the node would be left in the scene.
        engine::Object::Destroy(scene.endNode->gameObject());
        scene.endNode = nullptr;
    }
    // The player-data module has opened the enclosure at level 1.
    void Open(int zoo, int group, const std::vector<int>& added) {
        // The three levels are raised before the message goes out, because the module expects to
        // find the enclosure open in the record.
        LittleZooModuleData& saved = Saved(zoo);
        saved.littleZooTicketsLevel = saved.littleZooVisitorSeatLevel =
            saved.littleZooEnterVisitorSpawnLevel = 1;
        // The next group's enclosures join the record closed, as the player-data module adds them.
        auto& datas = EconomyFixture::zoo().littleZooModuleDatas;
        // Skips ids that are already there. 1004 and 1005 are in the record from the base set-up,
        // and a second entry would make the id ambiguous.
        for (int id : added)
            if (std::none_of(datas.begin(), datas.end(), [id](const auto& d) { return d.littleZooID == id; }))
                datas.push_back(LittleZooModuleData{id, 0, 0, 0});
        // A group of -1 means that the opening brings no new group, and the flag is derived from
        // that.
        BroadcastOpenNewLittleZoo::Send(zoo, group != -1, group, added);
        bus->Drain();
    }
    static engine::Vector3 Exit() {
        engine::Transform* exit = GlobalDataManager::GetInstance()->zooGameSceneData->endNode.get();
        // A position far from any part stands for "no exit area", so a comparison fails cleanly
        // instead of following a null reference.
        return exit ? exit->position() : engine::Vector3{-1e6f, -1e6f, -1e6f};
    }
};

// 1003 is the last closed enclosure of group 1. Opening it shows it off, puts its first animal in
// place, loads the part of group 2 with two closed enclosures, and sets the exit area behind that
// part.
TEST_F(LittleZooOpeningTest, OpeningTheLastOfAGroupLoadsTheNextGroupAndMovesTheExit) {
    Open(1003, 2, {1004, 1005});
    ASSERT_NE(module->GetLittleZoo(1003), nullptr);
    EXPECT_EQ(module->GetLittleZoo(1003)->visitQueue.size(), 1u);
    EXPECT_EQ(Shown(), std::vector<int>{1003});
    // The message naming the main page has to come before the one without content.
    EXPECT_EQ(bus->Take(), (Strings{"10065 UIMainPage", "10036"}));
    EXPECT_EQ(zoo().BuildShowTransform.get(), Model(1003)->gameObject());

    // The first animal of the enclosure is placed and owned.
    const auto& adds = EntityManager::GetInstance()->entityMovableAdds;
    // One animal and no more, although the models of 1004 and 1005 were loaded in the same step.
    // The ASSERT also guards the index below.
    ASSERT_EQ(adds.size(), 1u);
    auto* animal = dynamic_cast<EntityAnimalWander*>(adds[0]);
    ASSERT_NE(animal, nullptr);
    EXPECT_EQ(animal->animalID, Config::buildupConfig::getInstace().getCell(1003)->animalid.front());
    EXPECT_TRUE(animal->isActive);

    ZooGameSceneData& scene = *GlobalDataManager::GetInstance()->zooGameSceneData;
    ASSERT_TRUE(scene.IsExtendGroupContains(2));
    EXPECT_EQ(scene.extendLoadGroup.at(2)->name(), "ExtendPart_2");
    // The first added part starts at x = 0; later parts follow towards negative x.
    EXPECT_FLOAT_EQ(scene.extendLoadGroup.at(2)->transform()->position().x, 0.0f);
    for (int closed : {1004, 1005})
        EXPECT_EQ(Model(closed)->parent(), scene.littleZooParentNode.get());
    // The first part brings the exit area, after it: 26.5 - 53.
    EXPECT_FLOAT_EQ(Exit().x, -26.5f);
    EXPECT_FLOAT_EQ(Exit().z, 0.0f);
}

// Parts are 53 long. The second one starts at -53, and the exit area, whose template stands at
// 26.5, ends up two lengths further on, at 26.5 - 106 = -79.5.
TEST_F(LittleZooOpeningTest, AFurtherGroupIsPlacedAfterTheEarlierParts) {
    Open(1003, 2, {1004, 1005});
    Open(1004, 3, {1011, 1012, 1013});
    ZooGameSceneData& scene = *GlobalDataManager::GetInstance()->zooGameSceneData;
    EXPECT_FLOAT_EQ(scene.extendLoadGroup.at(3)->transform()->position().x, -53.0f);
    EXPECT_FLOAT_EQ(Exit().x, 26.5f - 106.0f);

    // A restart builds the same zoo from the record: the exit area stands where it stood.
    const engine::Vector3 before = Exit();
    ModuleSceneWorld::Node("Camera");
    // Models of 1001 and 1002 have not been needed so far, but the loader builds the whole zoo and
    // asks for them too.
    for (int zoo : {1001, 1002})
        for (int stage = 0; stage <= 5; ++stage)
            world->AddTemplate(ModelPath(zoo, stage));
    std::vector<int> loadGroup;
    StateLoadPartSceneForGame loader(nullptr, loadGroup);
    // Set by hand because LoadLittleZoo is called on its own here, outside the normal run of the
    // state.
    loader.playerData = GlobalDataManager::GetInstance()->playerData.get();
    loader.LoadLittleZoo();
    // Growing the zoo while playing and building it from the record place the exit in two
    // different ways. The positions have to agree, or the exit would jump after a restart.
    const engine::Vector3 after = Exit();
    EXPECT_FLOAT_EQ(after.x, before.x);
    EXPECT_FLOAT_EQ(after.y, before.y);
    EXPECT_FLOAT_EQ(after.z, before.z);
}

TEST_F(LittleZooOpeningTest, OpeningWithoutANewGroupLeavesTheExitWhereItIs) {
    Open(1003, 2, {1004, 1005});
    const engine::Vector3 exit = Exit();
    // Opening 1004 completes nothing; opening a group whose part is there already adds none.
    Open(1004, -1, {});
    EXPECT_FLOAT_EQ(Exit().x, exit.x);
    // Discards the messages of the first two openings, so the last check sees just those of 1005.
    bus->Take();
    // Names group 2, whose part is already loaded. The part count stays at one and the exit does
    // not move, yet the usual two messages are still sent.
    Open(1005, 2, {});
    EXPECT_FLOAT_EQ(Exit().x, exit.x);
    EXPECT_EQ(GlobalDataManager::GetInstance()->zooGameSceneData->extendLoadGroup.size(), 1u);
    EXPECT_EQ(bus->Take(), (Strings{"10065 UIMainPage", "10036"}));
}

TEST_F(LittleZooModuleTest, OpeningMarkFollowsTheStarsAndHidesWhenAllAreOpen) {
    world->AddTemplate(Config::globalConfig::getInstace().ExclamatoryEffectRes);
    Saved(1003).littleZooTicketsLevel = 0;
    // The sign has to exist at this path below the enclosure parent, because the module switches
    // it off while the opening mark is shown.
    engine::GameObject* close =
        ModuleSceneWorld::Node("1003/animation/close",
                               GlobalDataManager::GetInstance()->zooGameSceneData->littleZooParentNode.get());
    module->Run();
    const int need = LittleZooModule::AddNewlittleZooCoin(1003);
    // Makes sure that one star less than needed is still a valid amount.
    ASSERT_GT(need, 0);

    zoo().star = need - 1;
    // The check runs once 1000 has been added up over the ticks: 999 does nothing yet, and one
    // more sets it off.
    module->Tick(999);
    EXPECT_FALSE(module->newLittleZooFlagTrans);
    module->Tick(1);
    ASSERT_TRUE(module->newLittleZooFlagTrans);
    // With one star missing the mark is created but kept hidden, and the closed sign stays
    // visible.
    EXPECT_FALSE(module->newLittleZooFlagTrans->gameObject()->activeSelf());
    EXPECT_TRUE(close->activeSelf());

    // With exactly the needed stars the two swap: the mark appears above the enclosure and the
    // sign disappears.
    zoo().star = need;
    module->Tick(1000);
    EXPECT_TRUE(module->newLittleZooFlagTrans->gameObject()->activeSelf());
    EXPECT_FALSE(close->activeSelf());
    const engine::Vector3 at = module->newLittleZooFlagTrans->position();
    EXPECT_FLOAT_EQ(at.x, LittleZooPosManager::GetInstance()->GetPos(1003).x);
    EXPECT_FLOAT_EQ(at.y, Config::globalConfig::getInstace().LittleZooExclamatoryEffectOffsetY);

    // With nothing left to open, the next check has to hide the mark again, since there is no
    // enclosure for it to stand on.
    for (LittleZooModuleData& data : zoo().littleZooModuleDatas)
        data.littleZooTicketsLevel = 1;
    module->Tick(1000);
    EXPECT_FALSE(module->newLittleZooFlagTrans->gameObject()->activeSelf());
}

// The scene has no sign node for 1003 this time. The check then throws an error naming the
// enclosure and the child it looked for.
TEST_F(LittleZooModuleTest, OpeningMarkNeedsTheClosedSignOfTheEnclosure) {
    world->AddTemplate(Config::globalConfig::getInstace().ExclamatoryEffectRes);
    Saved(1003).littleZooTicketsLevel = 0;
    module->Run();
    try {
        module->Tick(1000);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "报错：动物栏1003下没有子对象close");
    }
}

// The widgets are kept per enclosure and seat: asking again for seat 2 returns the same object,
// and seat 1 gets its own.
TEST_F(LittleZooModuleTest, SeatWidgetsAreMadeOnceUnderTheEnclosureMountPoint) {
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    engine::GameObject* mount = ModuleSceneWorld::Node(global.BuildVisitEffect);
    const engine::Vector3 seat = Seat(1001, 2);
    engine::GameObject* countdown = LittleZooModule::GetVisitCDObject(1001, seat, 2);
    EXPECT_EQ(countdown->transform()->parent(), mount->transform());
    EXPECT_FLOAT_EQ(countdown->transform()->localScale().z, global.CdTimeZoom);
    const engine::Vector3 at = countdown->transform()->position();
    EXPECT_FLOAT_EQ(at.x, seat.x + global.CdTimeOffset_x);
    EXPECT_FLOAT_EQ(at.y, seat.y + global.CdTimeOffset_y);
    EXPECT_FLOAT_EQ(at.z, seat.z + global.CdTimeOffset_z);
    EXPECT_EQ(LittleZooModule::GetVisitCDObject(1001, seat, 2), countdown);
    EXPECT_NE(LittleZooModule::GetVisitCDObject(1001, Seat(1001, 1), 1), countdown);

    engine::GameObject* flutter = LittleZooModule::GetFlutterTextObject(1001, seat, 2);
    EXPECT_FLOAT_EQ(flutter->transform()->position().x, seat.x);
    // A reference to the label's own text, so the later comparisons see each update without
    // looking the label up again.
    const std::string& shown = flutter->transform()
                                   ->Find("SceneFlutterText01")
                                   ->gameObject()
                                   ->GetComponent<engine::TextLabel>()
                                   ->text;
    EXPECT_EQ(shown, "+" + DravoBigInt::ToDisplay(LittleZooModule::GetLittleZooPrice(1001, 1)));

    // The text follows what the price depends on: the visit-price level and the income ratio.
    const std::string atLevel1 = shown;
    // Asking for the widget again is what refreshes its text; changing the level alone does not.
    Saved(1001).littleZooTicketsLevel = 60;
    LittleZooModule::GetFlutterTextObject(1001, seat, 2);
    EXPECT_EQ(shown, "+" + DravoBigInt::ToDisplay(LittleZooModule::GetLittleZooPrice(1001, 60)));
    EXPECT_NE(shown, atLevel1);
    const std::string atLevel60 = shown;
    zoo().buffRatioCoinInComeMul = 3.0f;
    // Seat 1 is asked for first after the ratio has changed. If one remembered price served the
    // whole enclosure, seat 2 would then count as up to date and keep its old text.
    LittleZooModule::GetFlutterTextObject(1001, Seat(1001, 1), 1);
    EXPECT_EQ(LittleZooModule::GetFlutterTextObject(1001, seat, 2), flutter);
    EXPECT_EQ(shown, "+" + DravoBigInt::ToDisplay(LittleZooModule::GetLittleZooPrice(1001, 60)));
    EXPECT_NE(shown, atLevel60);
}

}  // namespace
