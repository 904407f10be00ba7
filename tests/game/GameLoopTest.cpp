/*
 * Checks the order of work within a game frame: queued messages first, then modules by order id,
 * then pages. Modules, pages and a bus listener write to one shared log, and the tests compare
 * that log after each frame, emptying it as they read. The first fixture ticks the loop object
 * directly with a few logging modules and pages. The second puts the real manager component into a
 * scene and steps the engine, which also covers start-up, the conversion of seconds to
 * milliseconds, pausing and destruction. There the modules stay stopped until the message that the
 * zoo scene has loaded is handled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/Subscriptions.h"
#include "framework/TickBase.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "framework/messages/MessageString.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/loop/GameManagerTick.h"
#include "game/core/loop/GameModuleManager.h"
#include "game/entities/EntityManager.h"
#include "game/modules/AnimalModule.h"
#include "game/modules/BuffModule.h"
#include "game/modules/EntryGateModule.h"
#include "game/modules/GameModule.h"
#include "game/modules/ItemModule.h"
#include "game/modules/LittleZooModule.h"
#include "game/modules/MiscModule.h"
#include "game/modules/MoveMovableEntityMoudle.h"
#include "game/modules/ParkingCenter.h"
#include "game/modules/PlayerDataModule.h"
#include "game/modules/SpawnModule.h"

namespace {

// Shared by the senders and the listener; it is sent only as an integer message, which the
// listener's cast depends on.
constexpr int kTestMessage = 4711;

// One log for all writers, so the order of entries is the order of calls across modules, pages and
// messages. It outlives a test, which is why both fixtures clear it in SetUp.
std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class LoggingModule : public GameModule {
  public:
    using GameModule::GameModule;
    void Init() override { ++inits; }
    void Release() override {}
    void Tick(int deltaTimeMS) override {
        // The module checks its own running state, so a stopped one leaves no entry even if its
        // Tick is called.
        if (!CouldRun()) return;
        Log().push_back("module " + std::to_string(orderID) + " " + std::to_string(deltaTimeMS));
        // Sent during a tick: waits for the next frame's drain.
        if (sendOnTick) MessageInt::Send(kTestMessage, orderID);
    }
    bool sendOnTick = false;
    // Counts Init calls, to show that a repeated start message does not initialise a module again.
    int inits = 0;
};

class LoggingPage : public TickBase {
  public:
    explicit LoggingPage(std::string name) : name(std::move(name)) {}
    void Tick(int deltaTimeMS) override {
        Log().push_back("page " + name + " " + std::to_string(deltaTimeMS));
    }
    std::string name;
};

struct Listener {
    void OnMessage(Message* msg) {
        // The cast is unchecked: this handler may be subscribed only to ids that carry an integer
        // message.
        Log().push_back("message " + std::to_string(static_cast<MessageInt*>(msg)->val));
    }
};

class GameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Singletons outlive a test, so those of the previous one go first; the module manager
        // fetched below then starts without old modules.
        engine::SingletonRegistry::DestroyAll();
        Log().clear();
        subscriptions_.Listen(&listener, Subscriptions::On<&Listener::OnMessage>(kTestMessage));
        auto* modules = GameModuleManager::GetInstance();
        // Added in reverse, so that a log with module 0 first proves sorting by order id rather
        // than by insertion.
        for (int id : {1, 0}) {
            auto module = std::make_unique<LoggingModule>(id);
            // The manager takes ownership in the next line. The raw pointer kept here is valid
            // only until the singletons are destroyed.
            this->modules.push_back(module.get());
            modules->AddMoudle(std::move(module));
        }
        modules->Run();
        tick.AddPageToTick(first.name, &first);
        // A name may be registered without a page: the entry counts in the map, but the frame
        // passes over it.
        tick.AddPageToTick("closed", nullptr);
        tick.AddPageToTick(second.name, &second);
        tick.Run();
    }
    void TearDown() override {
        // The subscription is given up before the singletons go, and before the listener it points
        // to is destroyed with the fixture.
        subscriptions_.Drop();
        engine::SingletonRegistry::DestroyAll();
    }
    // Returns the entries since the last call and empties the log, so each check sees only the
    // frames in between.
    std::vector<std::string> Take() {
        std::vector<std::string> out = Log();
        Log().clear();
        return out;
    }

    GameManagerTick tick;
    LoggingPage first{"UILoading"};
    LoggingPage second{"UIMain"};
    Listener listener;
    std::vector<LoggingModule*> modules;
    Subscriptions subscriptions_;
};

TEST_F(GameLoopTest, AFrameDrainsTheBusThenTicksModulesThenPages) {
    // Sending only queues the message; it is delivered by the drain at the start of the tick.
    MessageInt::Send(kTestMessage, 7);
    tick.Tick(16);
    EXPECT_EQ(Take(), (std::vector<std::string>{"message 7", "module 0 16", "module 1 16",
                                                "page UILoading 16", "page UIMain 16"}));
}

TEST_F(GameLoopTest, PausedOrStoppedTheBusStillDrainsButNothingTicks) {
    struct Case {
        const char* name;
        void (*hold)(GameManagerTick&);
    };
    const Case cases[] = {
        {"paused", [](GameManagerTick& t) { t.Pause(); }},
        {"stopped", [](GameManagerTick& t) { t.Stop(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.hold(tick);
        MessageInt::Send(kTestMessage, 3);
        // Two ticks but one entry: the first drain delivers the message and removes it, and the
        // second finds nothing.
        tick.Tick(16);
        tick.Tick(16);
        EXPECT_EQ(Take(), (std::vector<std::string>{"message 3"}));
        // Undoes both kinds of hold whichever was used, because the next case goes on with the
        // same loop object. The four entries are two modules and two pages.
        tick.isPause = false;
        tick.Run();
        tick.Tick(1);
        EXPECT_EQ(Take().size(), 4u);
    }
}

TEST_F(GameLoopTest, MessagesSentDuringTicksArriveInTheNextFramesDrain) {
    modules[0]->sendOnTick = true;  // order id 1
    tick.Tick(10);
    // No message appears here: the drain of this frame was over before the module sent it.
    // Handlers can therefore count on a module's message arriving no earlier than the following
    // frame.
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 0 10", "module 1 10", "page UILoading 10",
                                                "page UIMain 10"}));
    modules[0]->sendOnTick = false;
    tick.Tick(10);
    EXPECT_EQ(Take().front(), "message 1");
}

TEST_F(GameLoopTest, ThePageMapTakesEachNameOnce) {
    LoggingPage again{"UIMain"};
    // A second page under a used name is an error and does not replace the first, while removing
    // an unknown name does nothing. The count of three includes the entry without a page.
    EXPECT_THROW(tick.AddPageToTick(again.name, &again), std::invalid_argument);
    tick.RemovePageFromTick("nobody");
    EXPECT_EQ(tick.tickedPages.size(), 3u);
    tick.RemovePageFromTick("UILoading");
    EXPECT_FALSE(tick.IsPageTicked("UILoading"));
    tick.Tick(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 0 2", "module 1 2", "page UIMain 2"}));
}

// The component in a scene, woken the way the first scene wakes it.
class GameManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        // Player preferences are kept in memory, and the start-up test relies on finding no
        // earlier record there: it expects a first-time player.
        engine::PlayerPrefs::UseMemoryStore();
        // The car park produces its first car on its first tick, from the game's templates.
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        // The scan follows the change of content path, so that templates are looked up in the
        // game's content.
        engine::Resources::Rescan();
        Log().clear();
        subscriptions_.Listen(&listener, Subscriptions::On<&Listener::OnMessage>(kTestMessage));
        host = engine::GameObject::Create("GameManager");
        // Adding the component wakes the manager, which starts the data hub and creates the game's
        // modules at once. The stores and paths above therefore have to be ready before this line.
        manager = host->AddComponent<GameManager>();
    }
    void TearDown() override {
        subscriptions_.Drop();
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
    }
    // Modules of the test, added after the game's own like any later module.
    LoggingModule* AddModule(int orderID) {
        auto module = std::make_unique<LoggingModule>(orderID);
        LoggingModule* added = module.get();
        GameModuleManager::GetInstance()->AddMoudle(std::move(module));
        return added;
    }
    // Steps the whole engine, so the manager is driven by its component update and not called
    // directly.
    static void Frame(double seconds) { engine::Engine::Get().Step(seconds); }
    std::vector<std::string> Take() {
        std::vector<std::string> out = Log();
        Log().clear();
        return out;
    }

    engine::GameObject* host = nullptr;
    GameManager* manager = nullptr;
    Listener listener;
    Subscriptions subscriptions_;
};

TEST_F(GameManagerTest, WakingStartsTheHubAndLeavesTheModulesStopped) {
    EXPECT_EQ(GameManager::GetInstance(), manager);
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    EXPECT_TRUE(hub->isInit);
    ASSERT_NE(hub->playerData, nullptr);
    EXPECT_TRUE(hub->playerData->isFirst);

    GameModuleManager* modules = GameModuleManager::GetInstance();
    // The game's modules in creation order, numbered from 0.
    ASSERT_EQ(modules->gameModules.size(), 10u);
    auto* playerDataModule = dynamic_cast<PlayerDataModule*>(modules->gameModules[0].get());
    ASSERT_NE(playerDataModule, nullptr);
    // Initialised at creation: it already holds the hub's record.
    EXPECT_EQ(playerDataModule->playerData, hub->playerData.get());
    EXPECT_NE(dynamic_cast<AnimalModule*>(modules->gameModules[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<ParkingCenter*>(modules->gameModules[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<SpawnModule*>(modules->gameModules[3].get()), nullptr);
    EXPECT_NE(dynamic_cast<EntryGateModule*>(modules->gameModules[4].get()), nullptr);
    EXPECT_NE(dynamic_cast<LittleZooModule*>(modules->gameModules[5].get()), nullptr);
    EXPECT_NE(dynamic_cast<BuffModule*>(modules->gameModules[6].get()), nullptr);
    EXPECT_NE(dynamic_cast<ItemModule*>(modules->gameModules[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<MoveMovableEntityMoudle*>(modules->gameModules[8].get()), nullptr);
    EXPECT_NE(dynamic_cast<MiscModule*>(modules->gameModules[9].get()), nullptr);
    for (size_t i = 0; i < modules->gameModules.size(); ++i)
        EXPECT_EQ(modules->gameModules[i]->orderID, static_cast<int>(i));
    // The counter holds the next free number, one past the last module's 9.
    EXPECT_EQ(GameManager::moduleOrderID, 10);
    // Two separate switches: the manager's own loop already runs and drains messages, while the
    // modules' loop waits for the zoo scene.
    EXPECT_FALSE(modules->tickObj->isRunning);
    for (const auto& module : modules->gameModules)
        EXPECT_FALSE(module->isRunning);
    ASSERT_NE(manager->tickObj, nullptr);
    EXPECT_TRUE(manager->tickObj->CouldRun());
    EXPECT_TRUE(manager->tickObj->tickedPages.empty());
}

TEST_F(GameManagerTest, ModulesTickInOrderOnlyFromTheZooSceneMessageOn) {
    // Both ids lie above the game's 0 to 9, and the higher one is added first to show the sorting.
    LoggingModule* late = AddModule(50);
    LoggingModule* early = AddModule(40);
    MessageInt::Send(kTestMessage, 1);
    Frame(0.0169);
    Frame(0.0169);
    // Start-up frames: messages arrive, no module ticks.
    EXPECT_EQ(Take(), (std::vector<std::string>{"message 1"}));

    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    // The message is handled in this frame's drain, which comes before the modules' turn, so they
    // tick in the same frame and not one later. 0.0169 s gives 16 ms.
    Frame(0.0169);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 40 16", "module 50 16"}));
    EXPECT_TRUE(GameModuleManager::GetInstance()->gameModules[0]->CouldRun());

    // Sending it again must be harmless: each module still ticks once per frame, Init is not
    // repeated and the list stays at twelve. The short frame also shows that modules tick with 0
    // ms.
    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    Frame(0.0009);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 40 0", "module 50 0"}));
    EXPECT_EQ(early->inits, 1);
    EXPECT_EQ(late->inits, 1);
    EXPECT_EQ(GameModuleManager::GetInstance()->gameModules.size(), 10u + 2u);
}

TEST_F(GameManagerTest, DeltaTimeBecomesWholeMilliseconds) {
    // One of the game's modules already has order id 1; the added one is ticked all the same.
    AddModule(1);
    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    // This frame handles the scene message and starts the modules; its entry of 0 ms is thrown
    // away so that the cases begin with an empty log.
    Frame(0.0);
    Take();
    struct Case {
        double seconds;
        const char* ticked;
    };
    // The engine clamps a frame to a third of a second.
    for (const Case& c : {Case{0.0169, "module 1 16"}, Case{0.001, "module 1 1"}, Case{0.0009, "module 1 0"},
                          Case{0.25, "module 1 250"}, Case{2.0, "module 1 333"}}) {
        // The fraction is cut off, not rounded: 16.9 becomes 16 and 0.9 becomes 0. A step of 2 s
        // is first limited to a third of a second and arrives as 333.
        SCOPED_TRACE(c.seconds);
        Frame(c.seconds);
        EXPECT_EQ(Take(), (std::vector<std::string>{c.ticked}));
    }
}

TEST_F(GameManagerTest, APausedGameStillHandlesMessages) {
    AddModule(1);
    LoggingPage page{"UIGuidePage"};
    manager->AddPageToTick(page.name, &page);
    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    // 0.03125 is 1/32 and exact in binary, so the 31.25 ms it stands for is cut to 31 without any
    // rounding doubt.
    Frame(0.03125);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 1 31", "page UIGuidePage 31"}));

    manager->Pause(true);
    MessageInt::Send(kTestMessage, 5);
    Frame(0.03125);
    manager->Pause(true);  // setting, not toggling
    Frame(0.03125);
    EXPECT_EQ(Take(), (std::vector<std::string>{"message 5"}));

    manager->Pause(false);
    Frame(0.03125);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 1 31", "page UIGuidePage 31"}));
    // Without an argument the call flips the current state: the first one pauses, the second
    // resumes. With an argument it sets the state, however often it is repeated.
    manager->Pause();
    Frame(0.03125);
    EXPECT_TRUE(Take().empty());
    manager->Pause();
    Frame(0.03125);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(GameManagerTest, APageLeavesTheTickByNameMessage) {
    LoggingPage page{"UILoading"};
    manager->AddPageToTick(page.name, &page);
    // A name nobody registered is ignored, and the page keeps ticking.
    MessageString::Send(GameMessageDefine::UIMessage_RemoveFromTick, "nobody");
    Frame(0.03125);
    EXPECT_EQ(Take(), (std::vector<std::string>{"page UILoading 31"}));
    MessageString::Send(GameMessageDefine::UIMessage_RemoveFromTick, "UILoading");
    // The removal is handled in the drain, before pages get their turn, so the page already misses
    // this frame.
    Frame(0.03125);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameManagerTest, ADestroyedManagerNoLongerHandlesMessages) {
    AddModule(1);
    engine::Object::Destroy(host);
    // The engine needs a step to carry out the destruction; only then is the instance expected to
    // be gone.
    Frame(0.01);
    EXPECT_EQ(GameManager::GetInstance(), nullptr);
    MessageManager::GetInstance()->Send(GameMessageDefine::LoadZooSceneFinished);
    // With the manager gone the test drains the bus itself, so the message really is delivered and
    // the modules stay stopped for want of a handler, not because it is still queued.
    MessageManager::GetInstance()->Tick();
    EXPECT_FALSE(GameModuleManager::GetInstance()->tickObj->isRunning);
}

}  // namespace
