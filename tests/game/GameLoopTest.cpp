#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/TickBase.h"
#include "framework/messages/MessageInt.h"
#include "game/core/GameManagerTick.h"
#include "game/core/GameModuleManager.h"
#include "game/modules/GameModule.h"

namespace {

constexpr int kTestMessage = 4711;

std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
}

class LoggingModule : public GameModule {
  public:
    using GameModule::GameModule;
    void Init() override {}
    void Release() override {}
    void Tick(int deltaTimeMS) override {
        if (!CouldRun()) return;
        Log().push_back("module " + std::to_string(orderID) + " " + std::to_string(deltaTimeMS));
        // Sent during a tick: waits for the next frame's drain.
        if (sendOnTick) MessageInt::Send(kTestMessage, orderID);
    }
    bool sendOnTick = false;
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
        Log().push_back("message " + std::to_string(static_cast<MessageInt*>(msg)->val));
    }
};

class GameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageManager::DestroyInstance();
        GameModuleManager::DestroyInstance();
        Log().clear();
        MessageManager::GetInstance()->Regist(kTestMessage, &listener, &Listener::OnMessage);
        auto* modules = GameModuleManager::GetInstance();
        for (int id : {1, 0}) {
            auto module = std::make_unique<LoggingModule>(id);
            this->modules.push_back(module.get());
            modules->AddMoudle(std::move(module));
        }
        modules->Run();
        tick.AddPageToTick(first.name, &first);
        tick.AddPageToTick("closed", nullptr);
        tick.AddPageToTick(second.name, &second);
        tick.Run();
    }
    void TearDown() override {
        MessageManager::GetInstance()->UnRegist(kTestMessage, &listener, &Listener::OnMessage);
        GameModuleManager::DestroyInstance();
    }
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
};

TEST_F(GameLoopTest, AFrameDrainsTheBusThenTicksModulesThenPages) {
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
        tick.Tick(16);
        tick.Tick(16);
        EXPECT_EQ(Take(), (std::vector<std::string>{"message 3"}));
        tick.isPause = false;
        tick.Run();
        tick.Tick(1);
        EXPECT_EQ(Take().size(), 4u);
    }
}

TEST_F(GameLoopTest, MessagesSentDuringTicksArriveInTheNextFramesDrain) {
    modules[0]->sendOnTick = true;  // order id 1
    tick.Tick(10);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 0 10", "module 1 10", "page UILoading 10",
                                                "page UIMain 10"}));
    modules[0]->sendOnTick = false;
    tick.Tick(10);
    EXPECT_EQ(Take().front(), "message 1");
}

TEST_F(GameLoopTest, ThePageMapTakesEachNameOnce) {
    LoggingPage again{"UIMain"};
    EXPECT_THROW(tick.AddPageToTick(again.name, &again), std::invalid_argument);
    tick.RemovePageFromTick("nobody");
    EXPECT_EQ(tick.tickedPages.size(), 3u);
    tick.RemovePageFromTick("UILoading");
    EXPECT_FALSE(tick.IsPageTicked("UILoading"));
    tick.Tick(2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"module 0 2", "module 1 2", "page UIMain 2"}));
}

}  // namespace
