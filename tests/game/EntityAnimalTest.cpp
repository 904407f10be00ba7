#include <gtest/gtest.h>

#include <memory>

#include "EntityTestSupport.h"
#include "config/animalupConfig.h"
#include "framework/SimpleAnimation.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityManager.h"
#include "game/entities/PathWander.h"

namespace {

using entitytest::ExpectNear;

class EntityAnimalTest : public entitytest::EntityWorldTest {};

TEST_F(EntityAnimalTest, AtAPathEndTheAnimalPosesForItsClipsLengthThenWalksBack) {
    // Placed as the enclosure loader places an animal.
    const Config::animalupCell* row = Config::animalupConfig::getInstace().getCell(10101);
    ASSERT_NE(row, nullptr);
    EntityManager* registry = EntityManager::GetInstance();
    auto* animal = static_cast<EntityAnimalWander*>(
        registry->GenEntitySceneObject(row->resourceload, EntityFuncType::Animal_Wander));
    animal->animalID = 10101;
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

}  // namespace
