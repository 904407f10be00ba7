/*
 * Tests the car park: when cars arrive, which space or garage they get, how visitors find a way
 * out, what the sign shows, when the building is rebuilt and how the tutorial reacts. The fixture
 * builds a scene from copied content, starts a fresh message bus and runs one ParkingCenter on it.
 * Tests drive the module with Tick or with messages that are delivered by draining the bus, then
 * read its counters, its spaces, the sign's digit nodes, the logged replies and the lists of cars
 * given to or taken from the registry. Set-up and tear-down order matters, because the world and
 * the bus log each destroy singletons when they are made and when they go.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/globalConfig.h"
#include "config/parkingConfig.h"
#include "config/resourceConfig.h"
#include "engine/core/Random.h"
#include "framework/PoolManager.h"
#include "framework/SimpleParticle.h"
#include "framework/VelmoraBuildinMessage.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageArrivedEx.h"
#include "framework/messages/MessageGroundParkingSpace.h"
#include "framework/messages/SpawnVisitorFromCar.h"
#include "framework/messages/VisitorWhereLeaveFromApply.h"
#include "framework/messages/VisitorWhereLeaveFromReply.h"
#include "game/EconomyTestSupport.h"
#include "game/ModuleBusSupport.h"
#include "game/ModuleSceneSupport.h"
#include "game/RecordingPresentation.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitorCar.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/ResType.h"
#include "game/modules/ParkingCenter.h"

namespace {

using Id = GameMessageDefine;
using Strings = std::vector<std::string>;

// Templates for every model of a resource type, so the registry can draw any of them.
void AddModels(ModuleSceneWorld& world, ResType type) {
    for (const auto& row :
         *GlobalDataManager::GetInstance()->logicTableResource->GetResListByResType(static_cast<int>(type)))
        world.AddTemplate(row.cell->templatepath);
}

// The car park on a new game (all levels 1) after the zoo has loaded, with the free-space sign's
// two digit rows in the scene.
class ParkingCenterTest : public EconomyFixture {
  protected:
    // The world comes first because its constructor destroys all singletons and would wipe
    // anything the economy fixture had prepared. The module comes after the bus log for the same
    // reason: the log's constructor replaces the message manager, and subscriptions made earlier
    // would be lost with the old one.
    void SetUp() override {
        world = std::make_unique<ModuleSceneWorld>();
        EconomyFixture::SetUp();
        zoo().isGuide = false;
        AddModels(*world, ResType::Car);
        const Config::globalConfig& global = Config::globalConfig::getInstace();
        // Each of the two rows gets children named 0 to 9, all hidden, so a child's index equals
        // the digit it stands for. Sign relies on that.
        for (const std::string* path : {&global.ParkingNumber0, &global.ParkingNumber1}) {
            engine::GameObject* sign = ModuleSceneWorld::Node(*path);
            for (int d = 0; d < 10; ++d)
                ModuleSceneWorld::Node(std::to_string(d), sign->transform())->SetActive(false);
        }
        bus = std::make_unique<BusLog>();
        // Turns a message into one short line, for example "10063 v5 ground 0 0" for visitor 5
        // sent to group 0, space 0. The casts pick the fields to print; other messages show only
        // their number.
        bus->describe = [](Message* msg) -> std::string {
            if (auto* r = dynamic_cast<VisitorWhereLeaveFromReply*>(msg))
                return fmt::format("{} v{} {} {} {}", msg->messageID, r->entityID,
                                   r->isFromGround ? "ground" : "garage", r->groupID, r->idx);
            if (auto* s = dynamic_cast<SpawnVisitorFromCar*>(msg))
                return fmt::format("{} stage {} type {}", msg->messageID, static_cast<int>(s->stage),
                                   static_cast<int>(s->funcType));
            return fmt::format("{}", msg->messageID);
        };
        bus->Listen({Id::VisitorWhereLeaveFromReply, Id::SpawnVisitorFromCar});
        module = std::make_unique<ParkingCenter>(2);
        module->Init();
        // The module must already have been initialised to hear this message, and the drain
        // delivers it before Run and before the test body starts.
        MessageManager::GetInstance()->Send(Id::LoadZooSceneFinished);
        bus->Drain();
        module->Run();
    }
    // Undoes SetUp in reverse. The module is released while its bus still exists, and the world
    // goes last because it destroys the singletons and restores the content path.
    void TearDown() override {
        module->Release();
        module.reset();
        bus.reset();
        EconomyFixture::TearDown();
        world.reset();
    }

    // The number on the sign, from the digit children shown.
    static std::string Sign() {
        std::string text;
        const Config::globalConfig& global = Config::globalConfig::getInstace();
        // The tens row is read first and the units row second, so 7 reads "07". A row with no
        // digit or several digits shown is put in brackets, such as "[]" or "[12]", which makes a
        // wrong sign visible in the failed comparison.
        for (const std::string* path : {&global.ParkingNumber1, &global.ParkingNumber0}) {
            engine::Transform* sign = engine::GameObject::Find(*path)->transform();
            std::string digits;
            for (int d = 0; d < sign->childCount(); ++d)
                if (sign->GetChild(d)->gameObject()->activeSelf()) digits += std::to_string(d);
            text += digits.size() == 1 ? digits : "[" + digits + "]";
        }
        return text;
    }
    // Cars the registry was given since the last call, by function type.
    std::vector<int> NewCars() {
        std::vector<int> types;
        // The list of added cars is read from where the last call stopped, and the mark then moves
        // to its end. Calling this and ignoring the result therefore skips the cars so far.
        auto& adds = EntityManager::GetInstance()->entityMovableAdds;
        for (size_t i = seenAdds; i < adds.size(); ++i)
            types.push_back(adds[i]->entityFuncType);
        seenAdds = adds.size();
        return types;
    }
    // The player data is changed before the broadcast, so a handler that reads the data sees the
    // same level as the message carries. The message also holds the difference: going from level 1
    // to 8 sends 8 and 7.
    void SpaceLevel(int level) {
        const int old = zoo().parkingCenterData.parkingSpaceLevel;
        zoo().parkingCenterData.parkingSpaceLevel = level;
        BroadcastValueOfPlayerData::Send(Id::BroadcastParkingSpaceLevelOfPlayerData, level, level - old,
                                         BigInteger(0), BigInteger(0));
        bus->Drain();
    }
    void Park(int group, int idx) {
        MessageGroundParkingSpace::Send(Id::ParkingCarInGroundParking, group, idx);
        bus->Drain();
    }
    void AskWayOut(int visitor) {
        VisitorWhereLeaveFromApply::Send(visitor);
        bus->Drain();
    }
    // The car-park mount with the building pieces and the upgrade effect as templates.
    engine::GameObject* PrepareBuilding() {
        // The row lists the building pieces as text ids; each id is converted to a number and
        // looked up in the resource table to find the path where a template is needed.
        const Config::parkingCell& row = *Config::parkingConfig::getInstace().getCell(1);
        for (const std::string& piece : row.openggroup)
            world->AddTemplate(Config::resourceConfig::getInstace().getCell(std::stoi(piece))->templatepath);
        world->AddTemplate(
            Config::globalConfig::getInstace().ParkingUpEffect,
            R"({ "name": "Fx_ParkingUp", "components": [ { "type": "ParticleSystem", "duration": 1.0 } ] })");
        engine::GameObject* mount = ModuleSceneWorld::Node("ParckingSencePos");
        // The module takes the mount from the scene data, so creating the node alone would not be
        // enough.
        GlobalDataManager::GetInstance()->zooGameSceneData->ParckingSencePos = mount;
        return mount;
    }
    // Group and index both count from zero. The result is dereferenced unchecked, so the space
    // must exist.
    ParkingSpace& Space(int group, int idx) { return *module->groundParking->GetSpace(group, idx); }

    std::unique_ptr<ModuleSceneWorld> world;
    std::unique_ptr<BusLog> bus;
    std::unique_ptr<ParkingCenter> module;
    size_t seenAdds = 0;
};

// The registry's cars hold their function type as an int, so the enum values are cast once here
// for the comparisons.
constexpr int kGround = static_cast<int>(EntityFuncType::GroundParkingCar);
constexpr int kGarage = static_cast<int>(EntityFuncType::VisitorCar_EnterZoo);

TEST_F(ParkingCenterTest, NewGameHasTwelveGroundSpacesAndSixCarsAMinute) {
    EXPECT_EQ(module->numMaxParking, 12);
    EXPECT_EQ(module->groundParking->GroupCount(), 2);
    EXPECT_EQ(module->groundParking->groupParkingSpaceDic.at(1).parkingspaces.size(), 6u);
    // The interval is in milliseconds: 60000 / 10000 gives the six cars a minute.
    EXPECT_EQ(module->enterCarSpawnInterval, 10000);
    EXPECT_EQ(Sign(), "12");
}

TEST_F(ParkingCenterTest, FirstCarComesAtOnceTheSecondTwoIntervalsAfterTheStartThenOneAnInterval) {
    std::vector<int> at;
    // Fifty ticks of one second; the time of each tick that produced a car is noted. The first
    // tick brings one at 1000, the next comes at 20000 and not at 10000, and from then on the gap
    // is 10000.
    for (int t = 1000; t <= 50000; t += 1000) {
        module->Tick(1000);
        for (int type : NewCars()) {
            EXPECT_EQ(type, kGround);
            at.push_back(t);
        }
    }
    EXPECT_EQ(at, (std::vector<int>{1000, 20000, 30000, 40000, 50000}));
    EXPECT_EQ(module->numGroundParkingCar, 5);
    // Spaces are taken in order, group by group.
    EXPECT_EQ(Space(0, 4).spaceState, ParkingSpaceState::BeLocked);
    EXPECT_NE(Space(0, 4).parkingCar, nullptr);
    EXPECT_TRUE(Space(0, 5).IsFree());
}

TEST_F(ParkingCenterTest, NoTimeIsCollectedWhileEverySpaceHasItsCar) {
    module->enterCarSpawnInterval = 1000;
    // With a one-second interval the twelve spaces are filled by the twelfth tick. The thirteenth
    // finds no room, so the collected time read below is that of a full car park.
    for (int i = 0; i < 13; ++i)
        module->Tick(1000);
    ASSERT_EQ(module->numGroundParkingCar, 12);
    const int collected = module->enterCarAccumulativeTime;
    module->Tick(5000);
    EXPECT_EQ(module->enterCarAccumulativeTime, collected);

    // A claimed car leaves the count at once but frees its space only when it has driven off: the
    // interval that ends meanwhile produces nothing and its time is gone.
    Park(0, 0);
    AskWayOut(7);
    ASSERT_EQ(module->numGroundParkingCar, 11);
    // Moves the mark past the twelve cars already made, so the next check sees only what the
    // coming tick adds.
    NewCars();
    module->Tick(1500);
    EXPECT_TRUE(NewCars().empty());
    // The tick adds 1500 and the finished interval takes 1000 away although no car came, so 500 is
    // left over.
    EXPECT_EQ(module->enterCarAccumulativeTime, collected + 500);
}

TEST_F(ParkingCenterTest, AtSpaceLevelEightTheGarageTakesTheCarsTheGroundCannot) {
    // Needed before the level changes: going from 1 to 8 rebuilds the building, and that throws
    // when there is no mount.
    PrepareBuilding();
    SpaceLevel(8);
    EXPECT_EQ(module->numMaxParking, 54);
    EXPECT_EQ(module->groundParking->GroupCount(), 8);
    module->enterCarSpawnInterval = 1000;
    std::vector<int> types;
    for (int i = 0; i < 60; ++i) {
        module->Tick(1000);
        for (int type : NewCars())
            types.push_back(type);
    }
    // Sixty intervals are more than enough, so the total stops at the limit and not for want of
    // time. Eight groups of six give 48 ground spaces, which fill first; the remaining 54 - 48 = 6
    // cars go to the garage.
    ASSERT_EQ(types.size(), 54u);
    EXPECT_EQ(std::count(types.begin(), types.begin() + 48, kGround), 48);
    EXPECT_EQ(std::count(types.begin() + 48, types.end(), kGarage), 6);
    EXPECT_EQ(module->numUnderParkingCar, 6);
}

TEST_F(ParkingCenterTest, WayOutFollowsTheCarsThatAreThere) {
    struct Case {
        const char* name;
        int ground;    // ground cars parked
        int garage;    // garage cars counted
        bool driving;  // the ground cars are still driving in
        std::string reply;
        // The garage count after the reply. A garage reply takes one off, so 2 becomes 1 and 0
        // becomes -1; a ground reply leaves it as it was.
        int underAfter;
    };
    const Case cases[] = {
        {"only ground cars", 3, 0, false, "10063 v5 ground 0 0", 0},
        {"only garage cars", 0, 2, false, "10063 v5 garage 0 0", 1},
        {"no cars at all", 0, 0, false, "10063 v5 garage 0 0", -1},
        {"ground cars still driving in", 3, 0, true, "10063 v5 garage 0 0", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lays the ground spaces out again so that states from the case before do not carry over.
        module->groundParking->Init(1);
        for (int i = 0; i < c.ground; ++i) {
            // A space is locked while its car is on the way and becomes parking once the car
            // stands in it. Leaving out the second step gives a car that is counted but cannot be
            // offered to a visitor.
            Space(0, i).SetBeLocked();
            if (!c.driving) Space(0, i).SetParking();
        }
        module->numGroundParkingCar = c.ground;
        module->numUnderParkingCar = c.garage;
        // A fixed seed makes any random choice in the reply the same on every run.
        engine::Random::InitState(3);
        AskWayOut(5);
        EXPECT_EQ(bus->Take(), Strings{c.reply});
        EXPECT_EQ(module->numUnderParkingCar, c.underAfter);
        if (c.reply.find("ground") != std::string::npos) {
            EXPECT_EQ(module->numGroundParkingCar, c.ground - 1);
            // The claimed car's space goes from parking back to locked, so no second visitor is
            // sent to it and no new car takes it.
            EXPECT_EQ(Space(0, 0).spaceState, ParkingSpaceState::BeLocked);
        }
    }
}

TEST_F(ParkingCenterTest, SignShowsTwoDigitsWithinItsRange) {
    // Numbers outside 0 to 99 are held at the nearest end, so -3 shows "00" and 120 shows "99".
    // Single digits get a leading zero.
    const std::pair<int, const char*> cases[] = {{-3, "00"}, {120, "99"}, {7, "07"}, {12, "12"}, {0, "00"}};
    for (const auto& [n, shown] : cases) {
        module->ShowLeftParkingNum(n);
        EXPECT_EQ(Sign(), shown) << n;
    }
}

TEST_F(ParkingCenterTest, ParkingAndLeavingCarsMoveTheSignAndTheSpace) {
    // One millisecond is enough, as the first car does not wait for an interval. It gets space 0,
    // 0, the one used below.
    module->Tick(1);
    ASSERT_EQ(NewCars(), std::vector<int>{kGround});
    Park(0, 0);
    EXPECT_TRUE(Space(0, 0).IsParking());
    // The sign counts parked cars only: it goes from 12 to 11 on arrival in the space, not when
    // the car was made.
    EXPECT_EQ(Sign(), "11");
    MessageGroundParkingSpace::Send(Id::LetGroundParingCarLeave, 0, 0);
    bus->Drain();
    EXPECT_TRUE(Space(0, 0).IsFree());
    EXPECT_EQ(Space(0, 0).parkingCar, nullptr);
    EXPECT_EQ(Sign(), "12");
}

TEST_F(ParkingCenterTest, GarageCarsBringVisitorsAndTakeThemAway) {
    module->SpawnVisitorCar(EntityFuncType::VisitorCar_EnterZoo);
    auto* car = dynamic_cast<EntityVisitorCar*>(EntityManager::GetInstance()->entityMovableAdds.back());
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->isActive);
    EXPECT_FLOAT_EQ(car->moveSpeed, Config::globalConfig::getInstace().ZooCarSpeed);
    EXPECT_EQ(car->followPath->pathName, Config::globalConfig::getInstace().NaturalVisitorInto);

    // Not at the end yet: nothing happens.
    MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, car->followPath.get());
    bus->Drain();
    EXPECT_TRUE(bus->Take().empty());
    // The same message is sent again with the end flag set. Only now are the visitors announced,
    // the car removed and the sign lowered from 12 to 11.
    car->followPath->isArrivedEnd = true;
    MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, car->followPath.get());
    bus->Drain();
    EXPECT_EQ(bus->Take(), Strings{"10001 stage 0 type 101"});
    EXPECT_EQ(EntityManager::GetInstance()->entityMovableRemoves, std::vector<EntityMovable*>{car});
    EXPECT_EQ(Sign(), "11");

    MessageManager::GetInstance()->Send(Id::SpawnVisitorCarLeaveZoo);
    bus->Drain();
    auto* leaving = dynamic_cast<EntityVisitorCar*>(EntityManager::GetInstance()->entityMovableAdds.back());
    ASSERT_NE(leaving, nullptr);
    EXPECT_EQ(leaving->entityFuncType, static_cast<int>(EntityFuncType::VisitorCar_LeaveZoo));
    EXPECT_EQ(leaving->followPath->pathName, Config::globalConfig::getInstace().NaturalVisitorOut_2);
    // A leaving car gives its place back as soon as it is made, before it has reached the end of
    // its path.
    EXPECT_EQ(Sign(), "12");
    leaving->followPath->isArrivedEnd = true;
    MessageArrivedEx::Send(VelmoraBuildinMessage::ArrivedRightAngle, leaving->followPath.get());
    bus->Drain();
    // Reaching the end on the way out announces no visitors; the car is just removed, as the
    // second entry in the list.
    EXPECT_TRUE(bus->Take().empty());
    EXPECT_EQ(EntityManager::GetInstance()->entityMovableRemoves.size(), 2u);
}

TEST_F(ParkingCenterTest, CarsOfOtherKindsAreRefused) {
    // The exception is caught by hand because its text is checked too, which EXPECT_THROW alone
    // does not do.
    try {
        module->SpawnVisitorCar(EntityFuncType::Shuttle);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "car 没有这种功能类型Shuttle");
    }
    // The refusal comes before anything is registered, and the second call must likewise leave the
    // space free rather than locked.
    EXPECT_TRUE(EntityManager::GetInstance()->entityMovableAdds.empty());
    EXPECT_THROW(module->SpawnInGroundParkingCar(EntityFuncType::VisitorCar_EnterZoo, Space(0, 0)),
                 std::runtime_error);
    EXPECT_TRUE(Space(0, 0).IsFree());
}

TEST_F(ParkingCenterTest, BuildingIsRebuiltOnlyWhenTheSpaceLevelCrossesAStage) {
    engine::GameObject* mount = PrepareBuilding();
    engine::Ref<engine::GameObject> original = ModuleSceneWorld::Node("parking_original", mount->transform());

    // The stages end at levels 1 to 8; from 8 on the building stays.
    SpaceLevel(8);
    // The old piece may be destroyed or merely hidden at this point; both count as replaced. After
    // the next frame it must no longer be among the mount's children.
    EXPECT_TRUE(!original || !original->activeSelf());
    ModuleSceneWorld::Frames(1);
    ASSERT_EQ(mount->transform()->childCount(), 2);  // the new piece and the effect
    engine::GameObject* piece = mount->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(piece->name(), "parking_lvl_8(Clone)");
    auto* effect = mount->transform()->GetChild(1)->gameObject()->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->isPlaying());

    SpaceLevel(9);
    ModuleSceneWorld::Frames(1);
    ASSERT_EQ(mount->transform()->childCount(), 2);
    // Comparing the pointer shows that the same piece stayed, not that an equal one was built. The
    // number of places still follows level 9.
    EXPECT_EQ(mount->transform()->GetChild(0)->gameObject(), piece);
    EXPECT_EQ(module->numMaxParking, ParkingCenter::GetParkingSpace(9));
    EXPECT_EQ(module->groundParking->GroupCount(), 8);
}

TEST_F(ParkingCenterTest, AMissingMountStopsTheRebuild) {
    try {
        // The mount was not prepared in this test, so the scene data has none to give.
        ParkingCenter::LoadParkingScene(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "报错：停车场挂点资源对象为  null");
    }
}

TEST_F(ParkingCenterTest, TutorialFollowsTheFirstCarAndEndsWhenAGroundCarLeaves) {
    zoo().isGuide = true;
    RecordingPresentation& screens = RecordingPresentation::Install();
    screens.hasTutorial = true;
    screens.hasGuidePage = true;
    // References into the recording object, so each later check reads its current values and
    // writing to the procedure changes what the module sees.
    int& procedure = screens.guideProcedure;
    const std::vector<EntityMovable*>& followed = screens.followed;
    const int& clicks = screens.dialogClicks;

    module->Tick(1);
    EntityMovable* car = EntityManager::GetInstance()->entityMovableAdds.back();
    // Three frames make 0.09 s and the fourth makes 0.12 s, so the camera begins to follow
    // somewhere between the two and not at once.
    ModuleSceneWorld::Frames(3, 0.03);
    EXPECT_TRUE(followed.empty());  // 0.09 s
    ModuleSceneWorld::Frames(1, 0.03);
    EXPECT_EQ(followed, std::vector<EntityMovable*>{car});

    // Any value other than the end value would do; it lets the check below show that the module
    // wrote the procedure itself.
    procedure = 7;
    MessageGroundParkingSpace::Send(Id::LetGroundParingCarLeave, 0, 0);
    bus->Drain();
    EXPECT_EQ(procedure, ParkingCenter::GuideEndProcedure);
    EXPECT_EQ(clicks, 1);

    // Without a tutorial page the hook does nothing.
    screens.hasGuidePage = false;
    procedure = 7;
    MessageGroundParkingSpace::Send(Id::LetGroundParingCarLeave, 0, 0);
    EXPECT_NO_THROW(bus->Drain());
    EXPECT_EQ(procedure, 7);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
