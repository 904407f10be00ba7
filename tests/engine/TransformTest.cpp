/*
 * Checks rotations and the object hierarchy: how local values turn into world values through
 * parents, how children are ordered and found by path, and how being active passes down. Geometry
 * is compared within a small tolerance, with expected results worked out by hand for simple angles
 * and scales. The last test moves objects in different places of the hierarchy and watches a
 * global counter to see which moves count as a change to the interface.
 */
#include <gmock/gmock.h>

#include "EngineTestSupport.h"
#include "engine/core/Quaternion.h"
#include "engine/ui/InterfaceChanges.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

class TransformTest : public enginetest::EngineTest {};

// The tolerance is absolute and applies to each component by itself, so it suits the small
// coordinates used here and would be too strict for very large ones.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(QuaternionTest, EulerRoundTripsAndRotatesLikeALeftHandedFrame) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +Z ends up
    };
    // Positive pitch tips forward downwards. For (30, 45, 0) the height is -sin 30 = -0.5, and the
    // remaining cos 30 = 0.866 is split by the 45 degree yaw into 0.612 on X and on Z.
    for (Case c : std::vector<Case>{{{0, 90, 0}, {1, 0, 0}},
                                    {{0, 180, 0}, {0, 0, -1}},
                                    {{90, 0, 0}, {0, -1, 0}},
                                    {{-90, 0, 0}, {0, 1, 0}},
                                    {{0, 0, 90}, {0, 0, 1}},
                                    {{30, 45, 0}, {0.612372f, -0.5f, 0.612372f}}}) {
        Quaternion q = Quaternion::Euler(c.euler);
        ExpectNear(q * Vector3::forward(), c.forward);
        // Compares what the rotations do to a vector, not the angles: several angle triples
        // describe the same rotation, notably at a pitch of 90 degrees, so the angles read back
        // may differ from those put in.
        ExpectNear(Quaternion::Euler(q.eulerAngles()) * Vector3{1, 2, 3}, q * Vector3{1, 2, 3});
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right(), Vector3::up());
}

TEST(QuaternionTest, LookRotationFacesTheDirection) {
    // Straight up is the edge case: it is parallel to the world's up axis, so a cross product of
    // the two is zero and gives no sideways direction.
    for (Vector3 dir : {Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{1, 1, 1}, Vector3{0, 1, 0}}) {
        Quaternion q = Quaternion::LookRotation(dir);
        ExpectNear(q * Vector3::forward(), dir.normalized());
    }
}

TEST_F(TransformTest, WorldAndLocalThroughRotatedScaledParents) {
    GameObject* a = GameObject::Create("a");
    a->transform()->set_position({10, 0, 0});
    a->transform()->set_localEulerAngles({0, 90, 0});
    a->transform()->set_localScale({2, 2, 2});
    GameObject* b = GameObject::Create("b", a->transform());
    b->transform()->set_localPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by 90 degrees to (2, 0, 0), then moved by
    // the parent's 10 to x = 12.
    ExpectNear(b->transform()->position(), {12, 0, 0});
    ExpectNear(b->transform()->forward(), {1, 0, 0});
    b->transform()->set_position({10, 4, 0});
    // The world offset from the parent is (0, 4, 0). The turn about Y leaves it alone and undoing
    // the scale of 2 halves it.
    ExpectNear(b->transform()->localPosition(), {0, 2, 0});
    Vector3 w{3, -1, 7};
    ExpectNear(b->transform()->TransformPoint(b->transform()->InverseTransformPoint(w)), w);
    ExpectNear(b->transform()->lossyScale(), {2, 2, 2});
}

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    GameObject* p = GameObject::Create("p");
    p->transform()->set_position({5, 5, 5});
    GameObject* c = GameObject::Create("c");
    c->transform()->set_position({1, 0, 0});
    // With true the world position stays and the local one is recomputed: 1 - 5 = -4 and 0 - 5 =
    // -5.
    c->transform()->SetParent(p->transform(), true);
    ExpectNear(c->transform()->position(), {1, 0, 0});
    ExpectNear(c->transform()->localPosition(), {-4, -5, -5});
    // With false the local values stay, so (-4, -5, -5) is now read as a world position.
    c->transform()->SetParent(nullptr, false);
    ExpectNear(c->transform()->position(), {-4, -5, -5});
    c->transform()->SetParent(p->transform(), false);
    ExpectNear(c->transform()->position(), {1, 0, 0});
    // A parent cannot become its own child's child.
    p->transform()->SetParent(c->transform());
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST_F(TransformTest, ChildrenKeepSiblingOrderAndFindWalksPaths) {
    GameObject* root = GameObject::Create("root");
    for (const char* n : {"x", "y", "z"})
        GameObject::Create(n, root->transform());
    GameObject::Create("deep", root->transform()->Find("y"));
    Transform* t = root->transform();
    ASSERT_EQ(t->childCount(), 3);
    EXPECT_EQ(t->GetChild(0)->name(), "x");
    t->GetChild(0)->SetAsLastSibling();
    EXPECT_EQ(t->GetChild(0)->name(), "y");
    EXPECT_EQ(t->GetChild(2)->name(), "x");
    EXPECT_EQ(t->GetChild(2)->GetSiblingIndex(), 2);
    // An index past the last child gives null, so callers can probe without checking the count.
    EXPECT_EQ(t->GetChild(3), nullptr);
    EXPECT_NE(t->Find("y/deep"), nullptr);
    EXPECT_EQ(t->Find("y/nope"), nullptr);
    EXPECT_EQ(GameObject::Find("root/y/deep"), t->Find("y/deep")->gameObject());
    // Without a leading slash the path may begin at any depth; "y" is not a root here.
    EXPECT_EQ(GameObject::Find("y/deep"), t->Find("y/deep")->gameObject());
    EXPECT_EQ(GameObject::Find("/y/deep"), nullptr) << "a leading slash starts at a root";
    EXPECT_EQ(GameObject::Find("deep"), t->Find("y/deep")->gameObject());
}

TEST_F(TransformTest, ActiveInHierarchyFollowsParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p->transform());
    // Only the parent's own flag changes. The child keeps its flag and so comes back by itself
    // when the parent is shown again.
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("c"), nullptr);
    EXPECT_NE(p->GetComponentInChildren<Transform>(true), nullptr);
    EXPECT_EQ(p->GetComponentInChildren<Transform>(false), nullptr);
    // The searched object counts as well: one Transform on the parent and one on the child.
    EXPECT_EQ(p->GetComponentsInChildren<Transform>(true).size(), 2u);
    p->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
}

TEST_F(TransformTest, LookAtAndRotate) {
    GameObject* g = GameObject::Create("g");
    g->transform()->LookAt(Vector3{0, 0, -5});
    ExpectNear(g->transform()->forward(), {0, 0, -1});
    g->transform()->set_rotation(Quaternion::identity());
    g->transform()->Rotate({0, 90, 0});
    ExpectNear(g->transform()->forward(), {1, 0, 0});
    // About the world's up axis, -90 degrees takes +X back to +Z and so undoes the turn before.
    g->transform()->Rotate(Vector3::up(), -90, Space::World);
    ExpectNear(g->transform()->forward(), {0, 0, 1});
}

TEST_F(TransformTest, RotateAroundMovesOnTheCircleAndTurnsWithIt) {
    struct Case {
        Vector3 point, axis;
        float angle;
        Vector3 position, forward;
    };
    // Starting at (5, 2, 0) facing +Z. Turning about +Y by 90 degrees takes +X to -Z.
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, {0, 1, 0}, 90, {0, 2, -5}, {1, 0, 0}},
                                           {{0, 0, 0}, {0, 1, 0}, -90, {0, 2, 5}, {-1, 0, 0}},
                                           {{3, 0, 0}, {0, 2, 0}, 180, {1, 2, 0}, {0, 0, -1}},
                                           {{5, 0, 0}, {0, 1, 0}, 45, {5, 2, 0}, {0.707107f, 0, 0.707107f}},
                                           {{0, 0, 0}, {0, 0, 0}, 90, {5, 2, 0}, {0, 0, 1}}}) {
        // The third case has an axis of length 2, so the length must not affect the angle: the
        // offset (2, 2, 0) from the point becomes (-2, 2, 0), giving x = 1. In the fourth the axis
        // runs through the object, which turns on the spot. A zero axis changes nothing.
        GameObject* g = GameObject::Create("g");
        g->transform()->set_position({5, 2, 0});
        g->transform()->RotateAround(c.point, c.axis, c.angle);
        ExpectNear(g->transform()->position(), c.position);
        ExpectNear(g->transform()->forward(), c.forward);
        // The distance to the axis stays.
        Vector3 flat = g->transform()->position() - c.point;
        // The axes used here run along Y, so height is no part of the distance to them.
        flat.y = 0;
        if (c.axis.sqrMagnitude() > 0) {
            Vector3 start = Vector3{5, 2, 0} - c.point;
            start.y = 0;
            EXPECT_NEAR(flat.magnitude(), start.magnitude(), 1e-4f);
        }
    }
}

}  // namespace

namespace {

// A move counts when the object has a RectTransform or its direct parent has one. A grandchild
// below a plain object does not count, and the answer must follow later changes: a parent that
// gains a RectTransform, or a child that is taken away.
TEST_F(TransformTest, AMoveIsAnInterfaceChangeOnlyInOrRightUnderTheInterface) {
    GameObject* panel = GameObject::Create("panel");
    panel->AddComponent<RectTransform>();
    GameObject* onPanel = GameObject::Create("on panel");
    onPanel->transform()->SetParent(panel->transform(), false);
    GameObject* deeper = GameObject::Create("deeper");
    deeper->transform()->SetParent(onPanel->transform(), false);
    GameObject* world = GameObject::Create("world");
    // A plain object whose parent becomes a piece of interface after it was placed there.
    GameObject* laterPanel = GameObject::Create("later panel");
    GameObject* onLaterPanel = GameObject::Create("on later panel");
    onLaterPanel->transform()->SetParent(laterPanel->transform(), false);
    laterPanel->AddComponent<RectTransform>();
    // One taken off the panel again.
    GameObject* takenOff = GameObject::Create("taken off");
    takenOff->transform()->SetParent(panel->transform(), false);
    takenOff->transform()->SetParent(nullptr, true);

    struct Case {
        GameObject* moved;
        bool counts;
    };
    const std::vector<Case> cases = {{panel, true},  {onPanel, true},      {deeper, false},
                                     {world, false}, {onLaterPanel, true}, {takenOff, false}};
    // Raised before each move, so each object is given a new x (2, 3, 4 and so on) and no move
    // could pass as writing the value already there.
    float x = 1.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved->name());
        // Read after the setup and just before the move, so only this move can change it. The test
        // asks whether the count changed, not by how much.
        const std::uint64_t before = InterfaceChanges::count();
        c.moved->transform()->set_localPosition({x += 1.0f, 0, 0});
        EXPECT_EQ(InterfaceChanges::count() != before, c.counts);
    }
}

}  // namespace
