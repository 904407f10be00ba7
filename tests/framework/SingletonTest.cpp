#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "framework/Singleton.h"
#include "framework/SingletonComponent.h"
#include "framework/SingletonComponentSelfAdd.h"

namespace {

class Counted : public Singleton<Counted> {
  public:
    static inline int constructed = 0;
    static inline int inits = 0;
    static inline Counted* seenInsideInit = nullptr;

    int serial = ++constructed;
    void Init() override {
        ++inits;
        seenInsideInit = GetInstance();  // must not build a second instance
    }
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Counted::DestroyInstance();
        Counted::constructed = Counted::inits = 0;
        Counted::seenInsideInit = nullptr;
    }
    void TearDown() override { Counted::DestroyInstance(); }
};

TEST_F(SingletonTest, FirstUseCreatesAndInitialisesOnce) {
    Counted* first = Counted::GetInstance();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Counted::GetInstance(), first);
    EXPECT_EQ(Counted::constructed, 1);
    EXPECT_EQ(Counted::inits, 1);
}

TEST_F(SingletonTest, GetInstanceInsideInitReturnsInstanceUnderConstruction) {
    Counted* first = Counted::GetInstance();
    EXPECT_EQ(Counted::seenInsideInit, first);
    EXPECT_EQ(Counted::constructed, 1);
}

TEST_F(SingletonTest, DestroyInstanceMakesNextCallBuildAndInitAgain) {
    const int firstSerial = Counted::GetInstance()->serial;
    Counted::DestroyInstance();
    EXPECT_EQ(Counted::constructed, 1) << "nothing is built until the next use";
    EXPECT_NE(Counted::GetInstance()->serial, firstSerial);
    EXPECT_EQ(Counted::inits, 2);
}

// --- scene singletons ----------------------------------------------------------

class ZooCam : public SingletonComponent<ZooCam> {};

class SoundBox : public SingletonComponent<SoundBox> {
  public:
    bool wasInstanceInOwnAwake = false;
    void Awake() override {
        SingletonComponent<SoundBox>::Awake();
        wasInstanceInOwnAwake = GetInstance() == this;
    }
};

class Host : public SingletonComponentSelfAdd<Host> {};

class SceneSingletonTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    template <class C>
    static C* Spawn(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<C>();
    }
    // Runs `f` inside one engine frame, where destruction waits for the frame's end as in play.
    static void InFrame(std::function<void()> f) {
        auto pending = std::make_shared<std::function<void()>>(std::move(f));
        engine::Engine::Get().AddFrameHook(engine::FramePhase::Update, [pending] {
            if (*pending) std::exchange(*pending, nullptr)();
        });
        engine::Engine::Get().Step(1.0 / 60.0);
    }
    static int PersistentNamed(const std::string& name) {
        int n = 0;
        for (engine::GameObject* g : engine::Engine::Get().persistentScene()->GetRootGameObjects())
            n += g->name() == name;
        return n;
    }
};

TEST_F(SceneSingletonTest, LastComponentToWakeIsTheInstance) {
    EXPECT_EQ(ZooCam::GetInstance(), nullptr);
    ZooCam* first = Spawn<ZooCam>("CamA");
    EXPECT_EQ(ZooCam::GetInstance(), first);
    ZooCam* second = Spawn<ZooCam>("CamB");
    EXPECT_EQ(ZooCam::GetInstance(), second);
}

TEST_F(SceneSingletonTest, OnlyDestroyingTheInstanceClearsIt) {
    ZooCam* first = Spawn<ZooCam>("CamA");
    ZooCam* second = Spawn<ZooCam>("CamB");
    engine::Object::Destroy(first->gameObject());
    EXPECT_EQ(ZooCam::GetInstance(), second) << "an older component going away leaves the instance";
    engine::Object::Destroy(second->gameObject());
    EXPECT_EQ(ZooCam::GetInstance(), nullptr);
}

TEST_F(SceneSingletonTest, OwnWakeHandlerRunsAfterRegistering) {
    SoundBox* box = Spawn<SoundBox>("Sound");
    EXPECT_TRUE(box->wasInstanceInOwnAwake);
}

TEST_F(SceneSingletonTest, SelfAddCreatesOnePersistentHost) {
    Host* a = Host::GetInstance("RoutineRunner");
    Host* b = Host::GetInstance("RoutineRunner");
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->gameObject()->name(), "RoutineRunner");
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

TEST_F(SceneSingletonTest, SelfAddRefusesTheNameOfAHostItStillKeeps) {
    Host::GetInstance("RoutineRunner");
    Host::DestroyInstance();
    try {
        Host::GetInstance("RoutineRunner");
        FAIL() << "expected the duplicate-name exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "用做单件组件的场景节点重名，请换一个节点名称");
    }
}

TEST_F(SceneSingletonTest, DestroyingTheSelfAddComponentTakesItsHostAndFreesTheName) {
    Host* first = Host::GetInstance("RoutineRunner");
    engine::Ref<engine::GameObject> host = first->gameObject();
    InFrame([first] { engine::Object::Destroy(first); });
    EXPECT_FALSE(host) << "the host went with its component";
    Host* again = Host::GetInstance("RoutineRunner");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

TEST_F(SceneSingletonTest, DestroyingAnotherSelfAddComponentSparesTheInstance) {
    Host* instance = Host::GetInstance("RoutineRunner");
    Host* stray = Spawn<Host>("Stray");
    engine::Object::Destroy(stray->gameObject());
    EXPECT_EQ(Host::GetInstance("RoutineRunner"), instance);
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

TEST_F(SceneSingletonTest, WorldTearDownForgetsSceneSingletons) {
    Spawn<ZooCam>("Cam");
    Host::GetInstance("RoutineRunner");
    engine::Engine::Reset();
    EXPECT_EQ(ZooCam::GetInstance(), nullptr);
    EXPECT_NO_THROW(Host::GetInstance("RoutineRunner"));
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

}  // namespace
