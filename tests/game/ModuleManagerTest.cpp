/*
 * Tests how the module manager adds, orders, ticks, pauses, stops and releases game modules, using
 * a module that writes what happens to it into one shared string log. Each test takes the lines
 * out of the log and compares them as a list, so the order of the calls is checked as well as
 * their presence. The manager is a singleton: the fixture destroys the registry before each test
 * and only then fetches the pointer, which is valid for that test alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SingletonRegistry.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/modules/GameModule.h"
#include "game/modules/MoveMovableEntityMoudle.h"

namespace {

// The log is a function static shared by the modules and the fixture. It outlives every test, so
// SetUp has to clear it.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

// Records its init, release and the ticks in which it was allowed to work.
class RecordingModule : public GameModule {
  public:
    using GameModule::GameModule;
    void Init() override { Log().push_back("init " + std::to_string(orderID)); }
    void Release() override { Log().push_back("release " + std::to_string(orderID)); }
    void Tick(int deltaTimeMS) override {
        if (CouldRun())
            Log().push_back("tick " + std::to_string(orderID) + " " + std::to_string(deltaTimeMS));
    }
};

class ModuleManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        Log().clear();
        manager = GameModuleManager::GetInstance();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
    void Add(int orderID) { manager->AddMoudle(std::make_unique<RecordingModule>(orderID)); }
    std::vector<std::string> Take() {
        std::vector<std::string> out = Log();
        Log().clear();
        return out;
    }
    std::vector<int> Order() const {
        std::vector<int> ids;
        for (const auto& m : manager->gameModules)
            ids.push_back(m->orderID);
        return ids;
    }
    GameModuleManager* manager = nullptr;
};

TEST_F(ModuleManagerTest, TheModuleTickRunsFromTheStart) {
    ASSERT_NE(manager->tickObj, nullptr);
    EXPECT_EQ(manager->tickObj->manager, manager);
    EXPECT_TRUE(manager->tickObj->CouldRun());
}

TEST_F(ModuleManagerTest, ModulesTickInOrderIdOrderWhateverTheAddOrder) {
    for (int id : {5, 1, 3, 0})
        Add(id);
    // Each module is initialised when added, before the next one exists.
    EXPECT_EQ(Take(), (std::vector<std::string>{"init 5", "init 1", "init 3", "init 0"}));
    // The list itself is already sorted here, before any tick: 5, 1, 3, 0 were added and 0, 1, 3,
    // 5 are held.
    EXPECT_EQ(Order(), (std::vector<int>{0, 1, 3, 5}));

    manager->Run();
    manager->Tick(16);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tick 0 16", "tick 1 16", "tick 3 16", "tick 5 16"}));
}

TEST_F(ModuleManagerTest, RunStopAndPauseReachEveryModule) {
    for (int id : {2, 1})
        Add(id);
    // Drops the two init lines so that the empty checks below speak about ticks only.
    Take();
    // Added modules start stopped; the module tick runs but each module decides for itself.
    manager->Tick(5);
    EXPECT_TRUE(Take().empty());

    manager->Run();
    for (const auto& m : manager->gameModules)
        EXPECT_TRUE(m->CouldRun());

    manager->Pause();
    EXPECT_TRUE(manager->tickObj->isPause);
    for (const auto& m : manager->gameModules)
        EXPECT_TRUE(m->isPause);
    manager->Tick(5);
    EXPECT_TRUE(Take().empty());

    manager->Pause();  // a toggle: resumes
    manager->Tick(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tick 1 7", "tick 2 7"}));

    manager->Stop();
    for (const auto& m : manager->gameModules)
        EXPECT_FALSE(m->isRunning);
    manager->Tick(7);
    EXPECT_TRUE(Take().empty());

    // A stopped module tick ticks nobody, even a module that runs by itself.
    manager->gameModules[0]->Run();
    manager->Tick(7);
    EXPECT_TRUE(Take().empty());
    // The qualified call runs only the base class version, so it starts the tick object without
    // starting the modules. Module 1 was started by hand above and module 2 is still stopped,
    // which leaves one line.
    manager->tickObj->TickBase::Run();
    manager->Tick(7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"tick 1 7"}));
}

TEST_F(ModuleManagerTest, RealseStopsReleasesInOrderAndForgets) {
    for (int id : {4, 2, 9})
        Add(id);
    manager->Run();
    Take();
    manager->Realse();
    EXPECT_EQ(Take(), (std::vector<std::string>{"release 2", "release 4", "release 9"}));
    EXPECT_TRUE(manager->gameModules.empty());
    EXPECT_FALSE(manager->tickObj->isRunning);
}

TEST_F(ModuleManagerTest, MoveMovableEntityMoudleStopsOnRelease) {
    manager->AddMoudle(std::make_unique<MoveMovableEntityMoudle>(8));
    manager->Run();
    // Release is called on the module directly, so the stop must come from the module itself and
    // not from the manager's Realse.
    GameModule& module = *manager->gameModules[0];
    EXPECT_TRUE(module.CouldRun());
    module.Release();
    EXPECT_FALSE(module.isRunning);
}

}  // namespace
