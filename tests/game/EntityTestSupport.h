#pragma once
// A fresh world for the entity tests: a new engine world, bus, path stores and data hub (on an
// in-memory preferences store), entities on plain scene objects and a recorder of bus deliveries.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Vector3.h"
#include "framework/EntityMovable.h"
#include "framework/Message.h"
#include "framework/MessageManager.h"
#include "game/core/GlobalDataManager.h"
#include "game/entities/CalcPathManager.h"
#include "game/entities/GroundParingSpacePathManager.h"
#include "game/entities/LittleZooPosManager.h"
#include "game/entities/PathManager.h"

namespace entitytest {

inline void ExpectNear(engine::Vector3 actual, engine::Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Everything delivered for the ids it listens to, with what the message said then.
struct BusRecorder {
    struct Seen {
        int id;
        Message* msg;
        std::string text;
    };
    std::vector<Seen> seen;
    std::function<void(Message*)> onMessage;

    void On(Message* m) {
        seen.push_back({m->messageID, m, m->ToString()});
        if (onMessage) onMessage(m);
    }
    void Listen(int id) { MessageManager::GetInstance()->Regist(id, this, &BusRecorder::On); }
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
};

class EntityWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::PlayerPrefs::UseMemoryStore();
        FreshSingletons();
    }
    void TearDown() override {
        FreshSingletons();
        engine::Engine::Reset();
        engine::PlayerPrefs::UseMemoryStore();
    }
    static void FreshSingletons() {
        MessageManager::DestroyInstance();
        PathManager::DestroyInstance();
        CalcPathManager::DestroyInstance();
        GroundParingSpacePathManager::DestroyInstance();
        LittleZooPosManager::DestroyInstance();
        GlobalDataManager::DestroyInstance();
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
        while (seconds > 1e-12) {
            double step = seconds > 0.25 ? 0.25 : seconds;
            engine::Time::BeginFrame(step, 0.0);
            seconds -= step;
        }
    }

    std::vector<std::unique_ptr<EntityMovable>> entities;
};

}  // namespace entitytest
