/*
 * Casts rays at small scenes of box and sphere colliders and checks which object is hit, how far
 * along and at what point. The main test is a table: Build turns each Shape of a case into an
 * object, one ray is cast, and the result is compared with the expected name and distance. The
 * other tests cover the details of a hit, the order of several hits, destroyed colliders and
 * colliders loaded from content. Nearly all of them query without stepping a frame, so changes to
 * objects must count at once.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "EngineTestSupport.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"

using namespace engine;

namespace {

class PhysicsRaycastTest : public enginetest::EngineTest {};

// One object of a scene. The table fills it by position in braces, so the order of the fields
// matters, and a new field belongs at the end to keep the existing rows right.
struct Shape {
    const char* name;
    bool sphere = false;
    Vector3 position;
    Vector3 euler{};
    Vector3 scale{1, 1, 1};
    // Unscaled: the object's scale and its parent's multiply it. Unused for spheres.
    Vector3 size{1, 1, 1};  // box edge lengths
    // Unscaled as well; the default 0.5 gives a ball one unit across. Unused for boxes.
    float radius = 0.5f;
    int layer = 0;
    bool active = true;
    bool enabled = true;
    Vector3 parentScale{1, 1, 1};  // scale inherited from a parent object
};

// One ray, the scene it meets and the expected result. The rows fill it by position too, so those
// that differ only in a late field still spell out the earlier ones.
struct RayCase {
    const char* label;
    std::vector<Shape> shapes;
    Vector3 origin{0, 0, -10};
    Vector3 direction{0, 0, 1};
    float maxDistance = Mathf::Infinity;
    // Bit n stands for layer n: `1 << 9` lets only layer 9 through, and `~(1 << 8)` everything but
    // layer 8.
    int mask = Physics::DefaultRaycastLayers;
    std::optional<const char*> hitName;  // empty: no hit
    // Measured from the origin to the surface, not to the shape's centre; not read when no hit is
    // expected.
    float distance = 0.0f;
};

void Build(const Shape& s) {
    Transform* parent = nullptr;
    // A parent is made only when a scale has to be inherited; otherwise the object is a root.
    if (!(s.parentScale == Vector3::one())) {
        GameObject* p = GameObject::Create(std::string(s.name) + "-parent");
        p->transform()->set_localScale(s.parentScale);
        parent = p->transform();
    }
    GameObject* go = GameObject::Create(s.name, parent);
    // Position and rotation are set in world space, so the parent's scale does not shift them.
    // Scale is set locally, so the parent's scale multiplies it: edge 1 under a parent scale of 4
    // in z becomes 4 long.
    go->transform()->set_position(s.position);
    go->transform()->set_eulerAngles(s.euler);
    go->transform()->set_localScale(s.scale);
    go->set_layer(s.layer);
    if (s.sphere) {
        auto* c = go->AddComponent<SphereCollider>();
        c->set_radius(s.radius);
        c->set_enabled(s.enabled);
    } else {
        auto* c = go->AddComponent<BoxCollider>();
        c->set_size(s.size);
        c->set_enabled(s.enabled);
    }
    // Comes last, so an inactive shape is still fully built and its collider enabled; being
    // inactive is then the one reason to skip it.
    go->SetActive(s.active);
}

// The doubled box at z = -3 has its front at -4, 6 from the origin, ahead of the sphere at 9. The
// diamond's corner is sqrt(2) from its centre; at x = 0.5 its face is 0.5 further back, at z =
// -0.914, so the distance is 9.086. The ball's radius is 0.5 x 3 = 1.5, giving 8.5. A far box at z
// = 4 has its front at 3.5, giving 13.5. The unit box is 9.5 away: a limit of 9 misses it and a
// limit of exactly 9.5 still hits.
TEST_F(PhysicsRaycastTest, NearestHitAmongShapesAlongTheRay) {
    // The ray runs from z = -10 along +z unless a case says otherwise.
    const std::vector<RayCase> cases = {
        {"nearest of mixed shapes",
         {{"far box", false, {0, 0, 5}},
          {"sphere", true, {0, 0, 0}, {}, {1, 1, 1}, {}, 1.0f},
          {"scaled box", false, {0, 0, -3}, {}, {2, 2, 2}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "scaled box",
         6.0f},
        {"box rotated 45 degrees meets its slanted face",
         {{"diamond", false, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {2, 2, 2}}},
         {0.5f, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "diamond",
         10.0f - (std::sqrt(2.0f) - 0.5f)},
        {"scale inherited from a parent stretches the box",
         {{"stretched", false, {0, 0, 0}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 0, true, true, {1, 1, 4}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "stretched",
         8.0f},
        {"sphere radius follows the largest scale axis",
         {{"ball", true, {0, 0, 0}, {}, {1, 3, 1}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "ball",
         8.5f},
        {"layer mask leaves out the nearest",
         {{"near", false, {0, 0, 0}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 8}, {"far", false, {0, 0, 4}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         ~(1 << 8),
         "far",
         13.5f},
        {"layer mask selects only the far one",
         {{"near", false, {0, 0, 0}}, {"far", false, {0, 0, 4}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 9}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         1 << 9,
         "far",
         13.5f},
        {"ignore-raycast layer is skipped by default",
         {{"ignored", false, {0, 0, 0}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, Physics::kIgnoreRaycastLayer},
          {"far", false, {0, 0, 4}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "far",
         13.5f},
        {"inactive object is ignored",
         {{"hidden", false, {0, 0, 0}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 0, false}, {"far", false, {0, 0, 4}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "far",
         13.5f},
        {"disabled collider is ignored",
         {{"off", false, {0, 0, 0}, {}, {1, 1, 1}, {1, 1, 1}, 0.5f, 0, true, false},
          {"far", false, {0, 0, 4}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "far",
         13.5f},
        {"beyond max distance",
         {{"box", false, {0, 0, 0}}},
         {0, 0, -10},
         {0, 0, 1},
         9.0f,
         Physics::DefaultRaycastLayers,
         std::nullopt,
         0.0f},
        {"just within max distance",
         {{"box", false, {0, 0, 0}}},
         {0, 0, -10},
         {0, 0, 1},
         9.5f,
         Physics::DefaultRaycastLayers,
         "box",
         9.5f},
        {"a ray starting inside a box passes out of it",
         {{"around", false, {0, 0, 0}, {}, {1, 1, 1}, {4, 4, 4}}, {"next", true, {0, 0, 5}}},
         {0, 0, 0},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         "next",
         4.5f},
        {"shapes behind the origin are not hit",
         {{"behind", false, {0, 0, -20}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         std::nullopt,
         0.0f},
        {"a ray passing beside a sphere misses it",
         {{"ball", true, {0.6f, 0, 0}}},
         {0, 0, -10},
         {0, 0, 1},
         Mathf::Infinity,
         Physics::DefaultRaycastLayers,
         std::nullopt,
         0.0f},
        {"downward ray from a camera height",
         {{"ground", false, {0, -0.5f, 0}, {}, {1, 1, 1}, {100, 1, 100}}},
         {3, 20, 4},
         {0, -1, 0},
         1000.0f,
         Physics::DefaultRaycastLayers,
         "ground",
         20.0f},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this the shapes of earlier cases would stay in the scene and could be hit first.
        Engine::Reset();
        for (const Shape& s : c.shapes)
            Build(s);
        RaycastHit hit;
        bool got = Physics::Raycast(Ray(c.origin, c.direction), hit, c.maxDistance, c.mask);
        // A mismatch ends the whole test here, before a missing hit or an empty name could be
        // read.
        ASSERT_EQ(got, c.hitName.has_value());
        if (!got) continue;
        EXPECT_EQ(hit.transform()->name(), *c.hitName);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Distance is in world units along the ray, hence the normalized direction.
        Vector3 expectedPoint = c.origin + c.direction.normalized() * c.distance;
        EXPECT_NEAR((hit.point - expectedPoint).magnitude(), 0.0f, 1e-4f);
    }
}

TEST_F(PhysicsRaycastTest, HitReportsNormalObjectAndRigidbody) {
    GameObject* go = GameObject::Create("Crate");
    go->AddComponent<BoxCollider>()->set_size({2, 2, 2});
    auto* body = go->AddComponent<Rigidbody>();
    RaycastHit hit;
    // No frame runs after the components are added, so a new collider must be found at once. The
    // box is 2 wide, so the ray from x = 10 meets the face at x = 1, whose normal points back
    // along the ray.
    ASSERT_TRUE(Physics::Raycast(Vector3{10, 0, 0}, Vector3{-1, 0, 0}, hit));
    EXPECT_EQ(hit.point, (Vector3{1, 0, 0}));
    EXPECT_EQ(hit.normal, (Vector3{1, 0, 0}));
    EXPECT_EQ(hit.gameObject(), go);
    EXPECT_EQ(hit.rigidbody(), body);

    ASSERT_TRUE(Physics::Raycast(Vector3{0, 5, 0}, Vector3{0, -1, 0}, hit));
    EXPECT_EQ(hit.normal, (Vector3{0, 1, 0}));
}

TEST_F(PhysicsRaycastTest, RaycastAllListsEveryHitNearestFirst) {
    // Built out of order on purpose for the sort: the fronts lie 15.5 (c), 5.5 (a) and 10.5 (b)
    // from the origin. The off-axis box starts at x = 2.5, clear of the ray.
    Build({"c", false, {0, 0, 6}});
    Build({"a", true, {0, 0, -4}});
    Build({"b", false, {0, 0, 1}});
    Build({"off-axis", false, {3, 0, 0}});
    auto hits = Physics::RaycastAll(Ray({0, 0, -10}, {0, 0, 1}));
    std::vector<std::string> names;
    for (auto& h : hits)
        names.push_back(h.transform()->name());
    EXPECT_THAT(names, ::testing::ElementsAre("a", "b", "c"));
    // The nearest surface is 5.5 away, so a limit of 5 leaves an empty list.
    EXPECT_TRUE(Physics::RaycastAll(Ray({0, 0, -10}, {0, 0, 1}), 5.0f).empty());
}

TEST_F(PhysicsRaycastTest, DestroyedColliderIsNoLongerHit) {
    Build({"gone", false, {0, 0, 0}});
    Build({"far", false, {0, 0, 4}});
    auto* c = GameObject::Find("gone")->GetComponent<BoxCollider>();
    Frames(1);
    // Only the collider is destroyed, and no frame follows before the raycast, so it must drop out
    // of queries immediately. Otherwise "gone" would be hit at 9.5, ahead of "far" at 13.5.
    Object::Destroy(c);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.transform()->name(), "far");
}

TEST_F(PhysicsRaycastTest, ContentPlacesCollidersWithTheirFields) {
    nlohmann::json node = {
        {"name", "Gate"},
        {"transform", {{"position", {0, 0, 0}}}},
        {"components",
         {{{"type", "BoxCollider"}, {"center", {0, 1, 0}}, {"size", {2, 4, 2}}, {"isTrigger", true}},
          {{"type", "SphereCollider"}, {"radius", 3}, {"enabled", false}},
          {{"type", "Rigidbody"}, {"isKinematic", true}}}}};
    // The object is built detached from the node and then placed in the scene; the null parent
    // makes it a root.
    GameObject* go = Engine::Get().Place(Engine::Get().BuildDetached(node, "test"), nullptr);
    auto* box = go->GetComponent<BoxCollider>();
    auto* sphere = go->GetComponent<SphereCollider>();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(sphere, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->center(), (Vector3{0, 1, 0}));
    EXPECT_EQ(box->size(), (Vector3{2, 4, 2}));
    EXPECT_FLOAT_EQ(sphere->radius(), 3.0f);
    EXPECT_FALSE(sphere->enabled());
    EXPECT_TRUE(go->GetComponent<Rigidbody>()->isKinematic());

    // The box spans y 0..2 at x = 0; the disabled sphere (radius 3) must not be what is hit.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 1.5f, 0}, {1, 0, 0}), hit));
    // The box is a trigger, so this also shows that a raycast with default arguments hits
    // triggers.
    EXPECT_EQ(hit.collider, box);
    // The box is 2 wide, so its face is at x = -1, 9 from the start. If the disabled sphere
    // counted, it would be met at x = -2.6, about 7.4 away.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);

    // A copy carries its own working colliders.
    GameObject* copy = Engine::Get().Instantiate(go, nullptr, true);
    // Moved well away from the original, whose box spans z = -1 to 1, so a ray at z = 50 can meet
    // only the copy's collider.
    copy->transform()->set_position({0, 0, 50});
    ASSERT_TRUE(Physics::Raycast(Ray({-10, 1.5f, 50}, {1, 0, 0}), hit));
    EXPECT_EQ(hit.gameObject(), copy);
}

}  // namespace
