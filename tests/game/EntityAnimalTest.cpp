#include <gtest/gtest.h>

#include <memory>

#include "EntityTestSupport.h"
#include "config/animalupConfig.h"
#include "engine/core/Engine.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/PoolManager.h"
#include "framework/SimpleAnimation.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageInt.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityManager.h"
#include "game/entities/PathWander.h"

namespace {

using entitytest::ExpectNear;

class EntityAnimalTest : public entitytest::EntityWorldTest {
  protected:
    // An animal of the table's species 10101, made from its model as the enclosure loader makes it.
    static EntityAnimalWander* MakeAnimal() {
        const Config::animalupCell* row = Config::animalupConfig::getInstace().getCell(kAnimalID);
        if (row == nullptr) return nullptr;
        auto* animal = static_cast<EntityAnimalWander*>(EntityManager::GetInstance()->GenEntitySceneObject(
            row->resourceload, EntityFuncType::Animal_Wander));
        animal->animalID = kAnimalID;
        return animal;
    }
    static constexpr int kAnimalID = 10101;
};

TEST_F(EntityAnimalTest, AtAPathEndTheAnimalPosesForItsClipsLengthThenWalksBack) {
    // Placed as the enclosure loader places an animal.
    EntityAnimalWander* animal = MakeAnimal();
    ASSERT_NE(animal, nullptr);
    EntityManager* registry = EntityManager::GetInstance();
    animal->pathWander = std::make_unique<PathWander>();
    auto path = std::make_shared<PathList>(PathList{{0, 0, 0}, {1, 0, 0}});
    animal->set_position({0, 0, 0});
    animal->pathWander->Init(animal, path, 10.0f, 0.0f);  // 0.1 s a traverse
    animal->anim = std::make_unique<SimpleAnimation>();
    animal->anim->Init(animal->mainSceneObject.get());
    animal->Active();
    registry->AddToEntityMovables(animal);
    EXPECT_EQ(animal->anim->lastAnimName, "walk");

    // Past the end of the line: the wanderer reports it and the animal poses.
    for (int i = 0; i < 3 && !animal->isStopWander; ++i) {
        AdvanceClock(0.06);
        Frame(60);
        Drain();
    }
    ASSERT_TRUE(animal->isStopWander);
    EXPECT_FALSE(animal->isPlayWalk);
    EXPECT_FALSE(animal->pathWander->isRunning);
    const std::string pose = animal->anim->lastAnimName;
    EXPECT_TRUE(pose == "pose" || pose == "idle") << pose;
    const int length = pose == "pose" ? 3000 : 2000;
    EXPECT_EQ(animal->stopWanderMS, length);

    // The pose is counted in game ticks: one millisecond short, it still stands.
    Frame(length - 1);
    EXPECT_TRUE(animal->isStopWander);
    Frame(1);
    EXPECT_FALSE(animal->isStopWander);
    EXPECT_TRUE(animal->isPlayWalk);
    EXPECT_TRUE(animal->pathWander->isRunning);
    EXPECT_TRUE(animal->pathWander->reverse);
    ExpectNear(animal->position(), {1, 0, 0});  // sets off from the far end
    AdvanceClock(0.05);
    Frame(16);
    ExpectNear(animal->position(), {0.5f, 0, 0});
    EXPECT_EQ(animal->anim->lastAnimName, "walk");
}

TEST_F(EntityAnimalTest, ALevelUpEffectPlaysToItsEndThenGoesBackToItsPool) {
    EntityAnimalWander* animal = MakeAnimal();
    ASSERT_NE(animal, nullptr);
    const Config::animalupCell* row = Config::animalupConfig::getInstace().getCell(kAnimalID);
    EntityManager* registry = EntityManager::GetInstance();
    animal->Active();
    registry->AddToEntityMovables(animal);
    Frame(16);
    // One engine frame and one game tick, 1/60 s each.
    auto play = [](int frames) {
        for (int f = 0; f < frames; ++f) {
            engine::Engine::Get().Step(1.0 / 60.0);
            Frame(16);
        }
    };

    MessageInt::Send(GameMessageDefine::AnimalPlayLevelUpEffect, animal->entityID);
    Drain();
    engine::GameObject* effect = animal->levelUpEffect.get();
    ASSERT_NE(effect, nullptr);
    SceneObjectPool* pool = PoolManager::GetInstance()->IsBelongSceneObjectPool(row->levelupeffect);
    ASSERT_NE(pool, nullptr);
    auto* particles = effect->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    // It emits for its duration, then its last particles live out their lifetime.
    const int lastFrame = static_cast<int>((particles->duration() + particles->startLifetime()) * 60.0f);
    play(lastFrame - 10);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(particles->IsAlive());
    EXPECT_EQ(pool->GetCount(), 0) << "not handed out to anyone else while it plays";
    play(20);
    EXPECT_EQ(animal->levelUpEffect.get(), nullptr);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(pool->GetCount(), 1);

    // The next level-up takes it again, fresh; an animal leaving takes its effect back with it.
    MessageInt::Send(GameMessageDefine::AnimalPlayLevelUpEffect, animal->entityID);
    Drain();
    EXPECT_EQ(animal->levelUpEffect.get(), effect);
    EXPECT_TRUE(effect->activeSelf());
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_LT(particles->time(), 0.02f);
    registry->RemoveFromEntityMovables(animal);
    Frame(16);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_EQ(pool->GetCount(), 1);
}

TEST_F(EntityAnimalTest, AWanderingAnimalFacesAlongEachSegmentItWalks) {
    // An L: 1 along x, then 1 along z, at 1 unit a second.
    EntityMovable* animal = MakeEntity({0, 0, 0});
    PathWander wander;
    auto path = std::make_shared<PathList>(PathList{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    wander.Init(animal, path, 1.0f, 0.0f);
    wander.Run();
    ExpectNear(animal->forward(), {1, 0, 0});
    struct Step {
        double seconds;  // on from the step before
        engine::Vector3 position;
        engine::Vector3 forward;
    };
    const Step steps[] =
        {
            {0.25, {0.25f, 0, 0}, {1, 0, 0}}, {0.5, {0.75f, 0, 0}, {1, 0, 0}},
            {0.5, {1, 0, 0.25f}, {0, 0, 1}},  {0.5, {1, 0, 0.75f}, {0, 0, 1}},
            {0.5, {1, 0, 0.75f}, {0, 0, 1}},  // past the end: it stops there and reports it
        };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position.z + step.position.x);
        AdvanceClock(step.seconds);
        wander.Tick(0);
        ExpectNear(animal->position(), step.position);
        ExpectNear(animal->forward(), step.forward);
    }
    // Back from the far end: it turns round on the segment it walks.
    EXPECT_TRUE(wander.reverse);
    Drain();
    wander.Run();
    ExpectNear(animal->forward(), {0, 0, -1});
    AdvanceClock(0.5);
    wander.Tick(0);
    ExpectNear(animal->position(), {1, 0, 0.5f});
    ExpectNear(animal->forward(), {0, 0, -1});
    AdvanceClock(1.0);
    wander.Tick(0);
    ExpectNear(animal->position(), {0.5f, 0, 0});
    ExpectNear(animal->forward(), {-1, 0, 0});
    // Turned away by something else, it is turned back when its next traverse starts.
    wander.Stop();
    animal->LookAt({5, 0, 5});
    wander.Run();
    ExpectNear(animal->position(), {1, 0, 1});
    ExpectNear(animal->forward(), {0, 0, -1});
}

}  // namespace
