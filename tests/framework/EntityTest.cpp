/*
 * Exercises entities through a movable type: activation, access to the scene object's transform,
 * the remembered transform, and pooling. Transform calls are checked against the engine itself, by
 * doing the same operation directly on a second object and comparing the results. Destroyed
 * objects count as gone after a frame has passed, so those tests advance one with Frames before
 * they look.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameworkContentSupport.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "framework/Const.h"
#include "framework/EntityMovable.h"
#include "framework/ObjectPool.h"

namespace {

using engine::Vector3;

// A kind as the zoo's kinds are built: the base first in Active and Deactive.
class Walker : public EntityMovable {
  public:
    // Records the order of the calls, so the pool test can tell that activation and deactivation
    // ran once each.
    std::vector<std::string> calls;
    void Active() override {
        EntityMovable::Active();
        calls.push_back("Active");
    }
    void Deactive() override {
        EntityMovable::Deactive();
        calls.push_back("Deactive");
    }
    void Tick(int deltaTimeMS) override {
        // Milliseconds become seconds here: speed 2 over 500 ms moves 2 * 500 / 1000 = 1 unit
        // along x. An inactive walker stays where it is.
        if (CouldActive()) set_position(position() + Vector3{moveSpeed * deltaTimeMS / 1000.0f, 0, 0});
    }
    // Ties the pool's hook to Deactive. The pool test counts on it: after Delete the walker is
    // inactive and Deactive is the last call recorded.
    void OnDeathToPool() override { Deactive(); }
};

// Compares by component with a tolerance, since rotations and angles pass through float
// trigonometry and rarely match exactly.
void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

using EntityTest = fwtest::ContentTest;

// Activation works without a scene object: CouldActive follows Active and Deactive while GetTrans
// is still null.
TEST_F(EntityTest, NewMovableIsInactiveWithoutSpeed) {
    EntityMovable e;
    EXPECT_FLOAT_EQ(e.moveSpeed, Const::Invalid_Float);
    EXPECT_FALSE(e.isActive);
    EXPECT_FALSE(e.CouldActive());
    EXPECT_EQ(e.GetTrans(), nullptr);
    e.Active();
    EXPECT_TRUE(e.CouldActive());
    e.Deactive();
    EXPECT_FALSE(e.CouldActive());
}

// A case holds one operation in two forms, through the entity and straight on a transform. Both
// start from the same pose, so any difference afterwards comes from the entity's forwarding.
TEST_F(EntityTest, TransformOperationsActOnTheSceneObject) {
    struct Case {
        const char* label;
        std::function<void(Entity&)> onEntity;
        std::function<void(engine::Transform&)> onTransform;
    };
    const std::vector<Case> cases = {
        {"position",
         [](Entity& e) {
             e.set_position({1, 2, 3});
         },
         [](engine::Transform& t) {
             t.set_position({1, 2, 3});
         }},
        {"rotation",
         [](Entity& e) {
             e.set_rotation(engine::Quaternion::Euler({0, 45, 0}));
         },
         [](engine::Transform& t) {
             t.set_rotation(engine::Quaternion::Euler({0, 45, 0}));
         }},
        {"forward",
         [](Entity& e) {
             e.set_forward({1, 0, 1});
         },
         [](engine::Transform& t) {
             t.set_forward({1, 0, 1});
         }},
        {"rotate in world space",
         [](Entity& e) {
             e.Rotate({0, 30, 0}, engine::Space::World);
         },
         [](engine::Transform& t) {
             t.Rotate({0, 30, 0}, engine::Space::World);
         }},
        {"rotate in own space",
         [](Entity& e) {
             e.Rotate({30, 0, 0}, engine::Space::Self);
         },
         [](engine::Transform& t) {
             t.Rotate({30, 0, 0}, engine::Space::Self);
         }},
        {"look at",
         [](Entity& e) {
             e.LookAt({5, 0, -5});
         },
         [](engine::Transform& t) {
             t.LookAt({5, 0, -5});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        engine::GameObject* shown = engine::GameObject::Create("Shown");
        engine::GameObject* twin = engine::GameObject::Create("Twin");
        for (engine::GameObject* go : {shown, twin}) {
            // The pose is deliberately not the default one. With a yaw of 90 degrees, a turn about
            // x differs between world and own space, and LookAt depends on the object's position.
            go->transform()->set_position({2, 0, 1});
            go->transform()->set_rotation(engine::Quaternion::Euler({0, 90, 0}));
        }
        // A new entity for each case starts without a remembered transform, so it picks up the
        // object made for this case.
        EntityMovable e;
        e.mainSceneObject = shown;
        c.onEntity(e);
        c.onTransform(*twin->transform());
        ExpectNear(shown->transform()->position(), twin->transform()->position());
        ExpectNear(shown->transform()->eulerAngles(), twin->transform()->eulerAngles());
        ExpectNear(e.position(), twin->transform()->position());
        ExpectNear(e.forward(), twin->transform()->forward());
        // Rotations are compared by the direction they give, because a quaternion and its negative
        // describe the same rotation.
        ExpectNear(e.rotation() * Vector3::forward(), twin->transform()->forward());
        ExpectNear(e.InverseTransformPoint({4, 1, 0}), twin->transform()->InverseTransformPoint({4, 1, 0}));
    }
}

// GetTrans fetches the transform once and keeps it, so assigning mainSceneObject does not redirect
// an entity that has already used its old one. Code that swaps the object has to call
// ClearCatchTrans.
TEST_F(EntityTest, TransformIsRememberedUntilClearedOrGone) {
    engine::GameObject* first = engine::GameObject::Create("First");
    engine::GameObject* second = engine::GameObject::Create("Second");
    EntityMovable e;
    e.mainSceneObject = first;
    EXPECT_EQ(e.GetTrans(), first->transform());

    // Another object without ClearCatchTrans: the remembered transform is still the one used.
    e.mainSceneObject = second;
    e.set_position({1, 0, 0});
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 0, 0}));
    EXPECT_EQ(second->transform()->position(), (Vector3{0, 0, 0}));

    e.ClearCatchTrans();
    e.set_position({2, 0, 0});
    EXPECT_EQ(second->transform()->position(), (Vector3{2, 0, 0}));
    EXPECT_EQ(first->transform()->position(), (Vector3{1, 0, 0}));

    // A remembered transform whose object was destroyed is fetched again.
    engine::GameObject* third = engine::GameObject::Create("Third");
    e.mainSceneObject = third;
    // The remembered transform still belongs to second at this point. Destroying that object, with
    // no call to ClearCatchTrans, is what makes the entity move on to third.
    engine::Object::Destroy(second);
    Frames(1);
    EXPECT_EQ(e.GetTrans(), third->transform());
}

// GetTrans reports a missing object as null, whereas operations that need a transform throw
// std::logic_error. An object that was never set and one that has been destroyed are treated
// alike.
TEST_F(EntityTest, WithoutSceneObjectTransformOperationsThrow) {
    EntityMovable e;
    EXPECT_THROW(e.position(), std::logic_error);
    EXPECT_THROW(e.set_position({1, 1, 1}), std::logic_error);
    engine::GameObject* go = engine::GameObject::Create("Gone");
    e.mainSceneObject = go;
    engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(e.GetTrans(), nullptr);
    EXPECT_THROW(e.LookAt({0, 0, 1}), std::logic_error);
}

// Follows one walker through the pool: created, ticked while inactive, activated, moved, returned
// and handed out again.
TEST_F(EntityTest, KindsArePooledAndTickedThroughTheBase) {
    ObjectPool<Walker> pool;
    Walker* w = pool.New();
    w->mainSceneObject = engine::GameObject::Create("Walker");
    w->moveSpeed = 2.0f;
    // Calls go through the base pointer to show that Active and Tick reach the overrides in
    // Walker.
    EntityMovable* base = w;
    base->Tick(500);
    EXPECT_EQ(w->position(), (Vector3{0, 0, 0})) << "not active yet";
    base->Active();
    base->Tick(500);
    EXPECT_EQ(w->position(), (Vector3{1, 0, 0}));
    pool.Delete(w);
    EXPECT_FALSE(w->CouldActive());
    EXPECT_EQ(w->calls, (std::vector<std::string>{"Active", "Deactive"}));
    // The pool hands back the same instance, and its scene object is still attached, so a reused
    // entity does not start with an empty mainSceneObject.
    EXPECT_EQ(pool.New(), w) << "keeps its scene object while pooled";
    EXPECT_TRUE(w->mainSceneObject);
    // The second New took the walker out of the pool again, so the test deletes it by hand.
    delete w;
}

}  // namespace
