/*
 * Checks the lifetime rules of three kinds of singleton and of the registry that ends them
 * together. Plain singletons are built on first use, scene singletons follow the waking and
 * destruction of a component, and self-adding ones also create a persistent host object. The
 * registry tests record destructor calls in a shared list to prove the order of destruction. Since
 * this state is static, the fixtures reset it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/AdsService.h"
#include "engine/services/AnalyticsService.h"
#include "framework/Singleton.h"
#include "framework/SingletonComponent.h"
#include "framework/SingletonComponentSelfAdd.h"

namespace {

// Counts constructions and Init calls in statics, which outlive the instance and so can be
// compared across a destroy and a rebuild.
class Counted : public Singleton<Counted> {
  public:
    static inline int constructed = 0;
    static inline int inits = 0;
    static inline Counted* seenInsideInit = nullptr;

    // Takes the construction number, so the first instance after a reset has serial 1 and its
    // replacement 2. Comparing serials is more reliable than comparing addresses, which the
    // allocator may reuse.
    int serial = ++constructed;
    void Init() override {
        ++inits;
        // Works only if the instance is stored before Init is called; otherwise this call would
        // build another one and recurse.
        seenInsideInit = GetInstance();  // must not build a second instance
    }
};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The old instance goes before the counters are cleared, so the next GetInstance
        // constructs again and counts from zero.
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
    // One Init for each instance built: 1 + 1 = 2.
    EXPECT_EQ(Counted::inits, 2);
}

// --- scene singletons ----------------------------------------------------------

class ZooCam : public SingletonComponent<ZooCam> {};

class SoundBox : public SingletonComponent<SoundBox> {
  public:
    bool wasInstanceInOwnAwake = false;
    void Awake() override {
        // The base handler registers the component. An override that left it out would not become
        // the instance, and the check on the next line would be false.
        SingletonComponent<SoundBox>::Awake();
        wasInstanceInOwnAwake = GetInstance() == this;
    }
};

class Host : public SingletonComponentSelfAdd<Host> {};

class SceneSingletonTest : public ::testing::Test {
  protected:
    // The world is rebuilt before and after each test, so components and persistent hosts do not
    // leak into the next one.
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }

    template <class C>
    static C* Spawn(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<C>();
    }
    // Runs `f` inside one engine frame, where destruction waits for the frame's end as in play.
    static void InFrame(std::function<void()> f) {
        // The hook may be called again on later frames, so the function is emptied by
        // std::exchange just before it runs and is executed once. The shared pointer keeps that
        // state common to every copy of the hook.
        auto pending = std::make_shared<std::function<void()>>(std::move(f));
        engine::Engine::Get().AddFrameHook(engine::FramePhase::Update, [pending] {
            if (*pending) std::exchange(*pending, nullptr)();
        });
        engine::Engine::Get().Step(1.0 / 60.0);
    }
    static int PersistentNamed(const std::string& name) {
        int n = 0;
        // Adds 1 for each matching root, since the comparison converts to 0 or 1.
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
    // No frame is stepped here, so destruction requested outside a frame must take effect by the
    // next line.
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
    // Drops the instance but leaves its host object in the scene. The next GetInstance has to
    // create a host again, finds the name taken and throws.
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
    // The reference turns false once the object is destroyed, so it can be tested safely where a
    // raw pointer would dangle.
    engine::Ref<engine::GameObject> host = first->gameObject();
    // Destroying the component, unlike DestroyInstance above, removes the host as well, which is
    // why the same name can be used again afterwards.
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
    // If the stray had cleared the instance on its way out, this call would try to make a second
    // host under a name already in use.
    EXPECT_EQ(Host::GetInstance("RoutineRunner"), instance);
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

TEST_F(SceneSingletonTest, WorldTearDownForgetsSceneSingletons) {
    Spawn<ZooCam>("Cam");
    Host::GetInstance("RoutineRunner");
    // A world reset must clear the static instance pointers too, or GetInstance would return
    // components of the old world.
    engine::Engine::Reset();
    EXPECT_EQ(ZooCam::GetInstance(), nullptr);
    EXPECT_NO_THROW(Host::GetInstance("RoutineRunner"));
    EXPECT_EQ(PersistentNamed("RoutineRunner"), 1);
}

}  // namespace

// --- the registry: one call ends everything a run made ---------------------------

std::vector<std::string>& Ended() {
    // A function-local static is created on first use, so the list exists whenever a destructor
    // first writes to it.
    static std::vector<std::string> ended;
    return ended;
}

// Made on first use; `Base` is what each one's Init builds on.
template <const char* Name, class Base = void>
class Managed : public Singleton<Managed<Name, Base>> {
  public:
    void Init() override {
        // A manager without a Base skips this branch at compile time. With one, the Base is made
        // while this Init is still running.
        if constexpr (!std::is_void_v<Base>) Base::GetInstance();
    }
    ~Managed() override { Ended().push_back(Name); }
};
// Template arguments cannot be string literals, so each name is a constant array. Distinct arrays
// also make distinct Managed types, each with its own instance.
constexpr char kBus[] = "bus";
constexpr char kData[] = "data";
constexpr char kModules[] = "modules";
using Bus = Managed<kBus>;
using Data = Managed<kData>;
using Modules = Managed<kModules, Data>;  // its Init makes the data hub first

// Touches another manager while it goes, as a module does when it drops its handlers.
constexpr char kLate[] = "late";
class Late : public Singleton<Late> {
  public:
    void Init() override {}
    ~Late() override {
        // Recorded before the bus is touched, so the list shows this destruction ahead of that of
        // a bus made here.
        Ended().push_back(kLate);
        Bus::GetInstance();
    }
};

class SingletonRegistryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Destroying what is left over appends to the list, so the list is cleared afterwards.
        engine::SingletonRegistry::DestroyAll();
        Ended().clear();
    }
    void TearDown() override { engine::SingletonRegistry::DestroyAll(); }
};

TEST_F(SingletonRegistryTest, EverythingGoesTheLastMadeFirst) {
    Bus::GetInstance();
    Modules::GetInstance();
    ZooCam* cam = engine::GameObject::Create("Cam")->AddComponent<ZooCam>();
    ASSERT_EQ(ZooCam::GetInstance(), cam);
    engine::SingletonRegistry::DestroyAll();
    // The modules' Init made the data hub before the modules registered: the modules go first.
    EXPECT_EQ(Ended(), (std::vector<std::string>{kModules, kData, kBus}));
    // GetInstanceIfAny looks without creating; GetInstance would build a new bus and hide the
    // result.
    EXPECT_EQ(Bus::GetInstanceIfAny(), nullptr);
    EXPECT_EQ(Modules::GetInstanceIfAny(), nullptr);
    EXPECT_EQ(Data::GetInstanceIfAny(), nullptr);
    EXPECT_EQ(ZooCam::GetInstance(), nullptr);
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
    // The next run builds afresh.
    EXPECT_NE(Bus::GetInstance(), nullptr);
}

TEST_F(SingletonRegistryTest, WhatADestroyMakesAgainGoesToo) {
    // Made before the bus, so it is destroyed after it and finds no bus left to reuse.
    Late::GetInstance();
    Bus::GetInstance();
    engine::SingletonRegistry::DestroyAll();
    // The bus, made last, went first; the late one made a new bus on its way out: that one went too.
    EXPECT_EQ(Ended(), (std::vector<std::string>{kBus, kLate, kBus}));
    EXPECT_EQ(Bus::GetInstanceIfAny(), nullptr);
    // DestroyAll has to go on until the registry is empty; a single pass over the entries present
    // at the start would miss the new bus.
    EXPECT_EQ(engine::SingletonRegistry::size(), 0u);
}

TEST_F(SingletonRegistryTest, ASingletonDestroyedOnItsOwnLeavesTheRegistry) {
    Bus::GetInstance();
    Data::GetInstance();
    EXPECT_EQ(engine::SingletonRegistry::size(), 2u);
    Bus::DestroyInstance();
    EXPECT_EQ(engine::SingletonRegistry::size(), 1u);
    // Removes the "bus" entry written by DestroyInstance, so the list afterwards holds just what
    // DestroyAll ended.
    Ended().clear();
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(Ended(), (std::vector<std::string>{kData})) << "the bus is not destroyed twice";
}

TEST_F(SingletonRegistryTest, TheServiceStandInsStartAfreshEachRun) {
    // Using a service is what registers it, so DestroyAll can reset its state as it does for
    // singletons.
    engine::AnalyticsService::Event("design", "one");
    engine::AdsService::Initialize();
    ASSERT_EQ(engine::AnalyticsService::eventCount(), 1);
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(engine::AnalyticsService::eventCount(), 0);
    EXPECT_FALSE(engine::AdsService::isInitialized());
    // Used again, they register again.
    engine::AnalyticsService::Event("design", "two");
    // This second round fails if the service registers only once per process, because the count
    // would then stay at 1.
    engine::SingletonRegistry::DestroyAll();
    EXPECT_EQ(engine::AnalyticsService::eventCount(), 0);
}
