/*
 * Lets a test build entities, push bus messages and entity ticks by hand, and check what was
 * delivered. EntityWorldTest drops the global singletons before and after a test and points the
 * content path at the source tree in between, so state from one test does not reach the next.
 * Tests place bare movers with MakeEntity or complete visitors with SpawnVisitor, then alternate
 * delivery and ticking through Frame. A BusRecorder has to be listening before the messages are
 * drained; it keeps them in delivery order.
 */
#pragma once
// A fresh world for the entity tests: a new engine world, bus, path stores and data hub (on an
// in-memory preferences store), entities on plain scene objects and a recorder of bus deliveries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/services/PlayerPrefs.h"
#include "framework/EntityMovable.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"
#include "framework/Subscriptions.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/EntityManager.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/FSMMachineVisitor.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/LittleZooBuildinPosManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/PathManager.h"
#include "game/entities/StateVisitorChoseLittleZoo.h"
#include "game/entities/StateVisitorEnterLittleZooApply.h"
#include "game/entities/StateVisitorEntryQueue.h"
#include "game/entities/StateVisitorGotoGroundParking.h"
#include "game/entities/StateVisitorGotoParking.h"
#include "game/entities/StateVisitorGotoZooEntry.h"
#include "game/entities/StateVisitorLeaveFromZooEntry.h"
#include "game/entities/StateVisitorLeaveNonLittleZoo.h"
#include "game/entities/StateVisitorLeaveZooEntryQueueFull.h"
#include "game/entities/StateVisitorStayFirstPosInEntryQueue.h"
#include "game/entities/VisitorState.h"

namespace entitytest {

// Compares component by component with an absolute tolerance, so a failure names the axis that is
// off and the test carries on.
inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Everything delivered for the ids it listens to, with what the message said then.
struct BusRecorder {
    struct Seen {
        int id;
        // Useful for identity checks. Read the content from text, which was taken at delivery,
        // because a pooled message object can be filled again for a later send.
        Message* msg;
        std::string text;
    };
    std::vector<Seen> seen;
    // Optional hook that runs after the message has been recorded, so a callback that looks at
    // seen already finds the current one there.
    std::function<void(Message*)> onMessage;

    void On(Message* m) {
        seen.push_back({m->messageID, m, m->ToString()});
        if (onMessage) onMessage(m);
    }
    // Hands this to the bus, so the recorder must stay at the same address while it is subscribed.
    void Listen(int id) { subscriptions_.Listen(this, Subscriptions::On<&BusRecorder::On>(id)); }
    int Count(int id) const {
        int n = 0;
        for (const Seen& s : seen)
            n += s.id == id ? 1 : 0;
        return n;
    }
    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const Seen& s : seen)
            ids.push_back(s.id);
        return ids;
    }
    // Declared last and therefore destroyed first, while seen and onMessage still exist.
    Subscriptions subscriptions_;
};

class EntityWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Runs before the rest of the setup, so the steps below do not act on singletons left by
        // an earlier test.
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(7);
        // Saved before the path is replaced; TearDown needs it to put the old one back.
        previousContent_ = engine::Application::contentPath();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/content");
        // Has to follow the path change, so that the scan covers the new content directory.
        // TearDown repeats the pair for the restored path.
        engine::Resources::Rescan();
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        engine::PlayerPrefs::UseMemoryStore();
        engine::Application::set_contentPath(previousContent_);
        engine::Resources::Rescan();
    }
    // A bare movable entity on a new scene object at `pos`, facing +z.
    EntityMovable* MakeEntity(engine::Vector3 pos, int entityID = 7) {
        auto entity = std::make_unique<EntityMovable>();
        engine::GameObject* go = engine::GameObject::Create("mover" + std::to_string(entityID));
        go->transform()->set_position(pos);
        entity->mainSceneObject = go;
        entity->entityID = entityID;
        entities.push_back(std::move(entity));
        return entities.back().get();
    }

    static void Drain() { MessageManager::GetInstance()->Tick(); }
    // Advances the engine's game clock without running a frame.
    static void AdvanceClock(double seconds) {
        // Feeds the clock steps of at most a quarter second: 0.6 becomes 0.25, 0.25 and about 0.1.
        // The tiny threshold stops a rounding remainder from causing one more step; zero or a
        // negative value does nothing.
        while (seconds > 1e-12) {
            double step = seconds > 0.25 ? 0.25 : seconds;
            engine::Time::BeginFrame(step, 0.0);
            seconds -= step;
        }
    }

    // One game frame as the game loop runs it: the bus drains, then the registry ticks.
    static void Frame(int deltaTimeMS = 100) {
        Drain();
        EntityManager::GetInstance()->Tick(deltaTimeMS);
    }

    // A visitor equipped as the spawning module equips one, with the eleven states.
    static EntityVisitor* SpawnVisitor(EntityFuncType type, int defaultState = VisitorState::GotoZooEntry,
                                       int groupID = -1, int idx = -1) {
        EntityManager* registry = EntityManager::GetInstance();
        // The cast is unchecked, so type must be one for which the registry yields an
        // EntityVisitor.
        auto* v = static_cast<EntityVisitor*>(registry->GenEntitySceneObject(101, type));
        v->groundParkingGroupID = groupID;
        v->groundParkingIdx = idx;
        registry->AddToEntityMovables(v);
        v->InitAnim();
        v->moveSpeed = 6.0f;
        if (!v->followPath) v->followPath = std::make_unique<FollowPath>();
        // A visitor that already has a machine keeps it and is only sent to the wanted state;
        // otherwise the machine is built from scratch.
        if (v->fsmMachine) {
            v->fsmMachine->GotoState(defaultState);
        } else {
            auto machine = std::make_unique<FSMMachineVisitor>(v);
            // The states are given this raw pointer. It stays correct after the move into
            // v->fsmMachine, since only ownership changes hands and the machine stays where it is.
            FSMMachine* m = machine.get();
            m->AddState(std::make_unique<StateVisitorGotoZooEntry>(VisitorState::GotoZooEntry, m));
            m->AddState(std::make_unique<StateVisitorEntryQueue>(VisitorState::EntryQueue, m));
            m->AddState(std::make_unique<StateVisitorStayFirstPosInEntryQueue>(
                VisitorState::StayFirstPosInEntryQueue, m));
            m->AddState(std::make_unique<StateVisitorChoseLittleZoo>(VisitorState::ChoseLittleZoo, m));
            m->AddState(
                std::make_unique<StateVisitorEnterLittleZooApply>(VisitorState::EnterLittleZooApply, m));
            m->AddState(std::make_unique<StateVisitorLeaveZooEntryQueueFull>(
                VisitorState::LeaveZooEntryQueueFull, m));
            m->AddState(std::make_unique<StateVisitorLeaveNonLittleZoo>(VisitorState::LeaveNonLittleZoo, m));
            m->AddState(std::make_unique<StateVisitorLeaveFromZooEntry>(VisitorState::LeaveFromZooEntry, m));
            m->AddState(std::make_unique<StateVisitorGotoParking>(VisitorState::GotoParking, m));
            m->AddState(std::make_unique<StateVisitorGotoGroundParking>(VisitorState::GotoGroundParking, m));
            m->SetDefaultState(defaultState);
            v->fsmMachine = std::move(machine);
        }
        // Comes last, when path, machine and starting state are in place.
        v->Active();
        return v;
    }
    // Gives -1 both for a visitor without a machine and for a machine without a current state.
    static int CurrentState(EntityVisitor* v) {
        FSMState* s = v->fsmMachine ? v->fsmMachine->GetCurrentState() : nullptr;
        return s != nullptr ? s->stateName : -1;
    }

    // Destroyed with the fixture object, which is after TearDown has already dropped the
    // singletons.
    std::vector<std::unique_ptr<EntityMovable>> entities;

  private:
    std::string previousContent_;
};

}  // namespace entitytest
