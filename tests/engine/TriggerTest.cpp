/*
 * Checks when overlapping colliders report a trigger entry and to whom. A logging component on
 * each side writes "receiver<other" into one shared list, and a test places objects, runs a single
 * fixed physics step and then takes the list. The cases cover which pairs qualify, how a pair ends
 * and can be entered anew, and what happens when a report destroys a collider or throws. The
 * engine's count of overlapping pairs is checked next to the reports, since leaving a pair adds
 * nothing to the list.
 */
#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "EngineTestSupport.h"
#include "engine/core/Time.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Physics.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"

using namespace engine;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

// One list for all logging components, so the order of reports across objects can be checked. It
// is static and outlives a test and an engine reset, and must therefore be cleared by hand.
std::vector<std::string>& Entered() {
    static std::vector<std::string> e;
    return e;
}

// Logs "<receiver><<other>" for every trigger report; can act on the other collider.
class TriggerLog : public ScriptBehaviour {
  public:
    std::function<void(Collider*)> onEnter;
    void OnTriggerEnter(Collider* other) override {
        Entered().push_back(gameObject()->name() + "<" + other->gameObject()->name());
        // Runs after the entry is written, so a report whose action throws or destroys something
        // is still in the list.
        if (onEnter) onEnter(other);
    }
};

class TriggerTest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Entered().clear();
    }
    // One frame of exactly one fixed step.
    void Step() { Frames(1, Time::fixedDeltaTime()); }
    // Empties the list as it reads it, so each call returns just the reports since the last one.
    std::vector<std::string> TakeEntered() {
        auto out = Entered();
        Entered().clear();
        return out;
    }

    // A trigger box of side 2 reaches 1 unit from its position on each axis. It has no rigidbody,
    // so two zones form no pair with each other.
    GameObject* Zone(const char* name = "Zone", Vector3 at = {}) {
        GameObject* z = GameObject::Create(name);
        z->transform()->set_position(at);
        auto* box = z->AddComponent<BoxCollider>();
        box->set_size({2, 2, 2});
        box->set_isTrigger(true);
        z->AddComponent<TriggerLog>();
        return z;
    }
    // Starts at x = 10, out of reach of a zone at the origin, so that nothing overlaps until the
    // test moves it. The body is kinematic so that gravity and forces don't shift it and the test
    // alone decides where it is.
    GameObject* Mover(const char* name = "Mover", bool body = true) {
        GameObject* m = GameObject::Create(name);
        m->transform()->set_position({10, 0, 0});
        m->AddComponent<SphereCollider>();
        if (body) m->AddComponent<Rigidbody>()->set_isKinematic(true);
        m->AddComponent<TriggerLog>();
        return m;
    }
};

TEST_F(TriggerTest, EnterIsReportedOncePerOverlapToBothSides) {
    GameObject* zone = Zone();
    GameObject* mover = Mover();
    (void)zone;
    struct StepCase {
        float x;  // mover position
        std::vector<std::string> reports;
    };
    // The steps build on each other: an entry is reported only if the step before had no overlap.
    // At -1.4 the sphere reaches back to -0.9, still inside the box's face at -1; at -3 it reaches
    // only -2.5 and is clear.
    const std::vector<StepCase> steps = {
        {10.0f, {}},                           // apart
        {1.2f, {"Zone<Mover", "Mover<Zone"}},  // enters (sphere reaches x = 0.7, box ends at 1)
        {0.0f, {}},                            // stays inside
        {-1.4f, {}},                           // still overlapping near the far face
        {-3.0f, {}},                           // left
        {0.0f, {"Zone<Mover", "Mover<Zone"}},  // re-entered
    };
    int i = 0;
    for (const StepCase& s : steps) {
        SCOPED_TRACE(i++);
        mover->transform()->set_position({s.x, 0, 0});
        Step();
        // Compares the order too: the zone hears of the entry before the mover does.
        EXPECT_EQ(TakeEntered(), s.reports);
    }
}

TEST_F(TriggerTest, PairsNeedATriggerAndARigidbodyOnOneSide) {
    struct Case {
        const char* label;
        bool zoneTrigger;
        bool zoneBody;
        bool moverTrigger;
        bool moverBody;
        bool bodyOnParent;  // the mover's body sits on a parent object
        bool reported;
    };
    // A pair needs at least one trigger and at least one rigidbody, on either side and not
    // necessarily the same one. A body on a parent counts for the collider below it.
    const std::vector<Case> cases = {
        {"trigger zone, moving body", true, false, false, true, false, true},
        {"trigger zone with the body itself", true, true, false, false, false, true},
        {"no rigidbody anywhere", true, false, false, false, false, false},
        {"no trigger", false, true, false, true, false, false},
        {"body on the mover's parent", true, false, false, true, true, true},
        {"both triggers", true, false, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the objects of the previous case, which would otherwise still lie at the origin
        // and pair with the new ones.
        Engine::Reset();
        Entered().clear();
        GameObject* zone = Zone();
        zone->GetComponent<BoxCollider>()->set_isTrigger(c.zoneTrigger);
        if (c.zoneBody) zone->AddComponent<Rigidbody>();
        GameObject* mover = Mover("Mover", false);
        mover->GetComponent<SphereCollider>()->set_isTrigger(c.moverTrigger);
        if (c.moverBody) {
            if (c.bodyOnParent) {
                GameObject* rig = GameObject::Create("Rig");
                rig->AddComponent<Rigidbody>();
                mover->transform()->SetParent(rig->transform());
            } else {
                mover->AddComponent<Rigidbody>();
            }
        }
        // Set last, because it is a world position: the mover ends up at the origin whether or not
        // it now has a parent.
        mover->transform()->set_position({0, 0, 0});
        Step();
        if (c.reported)
            EXPECT_THAT(TakeEntered(), UnorderedElementsAre("Zone<Mover", "Mover<Zone"));
        else
            EXPECT_TRUE(TakeEntered().empty());
    }
}

// A trigger and a rigidbody are both present, so it is the shared body alone that must keep the
// two colliders from pairing. The log sits on the part to catch a report if they did.
TEST_F(TriggerTest, CollidersUnderOneRigidbodyDoNotPair) {
    GameObject* rig = GameObject::Create("Rig");
    rig->AddComponent<Rigidbody>();
    rig->AddComponent<SphereCollider>()->set_isTrigger(true);
    GameObject* part = GameObject::Create("Part", rig->transform());
    part->AddComponent<BoxCollider>();
    part->AddComponent<TriggerLog>();
    Step();
    EXPECT_TRUE(TakeEntered().empty());
    EXPECT_EQ(Physics::overlappingPairCount(), 0u);
}

TEST_F(TriggerTest, DestroyedOrDeactivatedColliderLeavesThePair) {
    Zone();
    GameObject* mover = Mover();
    mover->transform()->set_position({0, 0, 0});
    Step();
    // One overlap gives two reports, one per side, but counts as one pair.
    EXPECT_EQ(TakeEntered().size(), 2u);
    EXPECT_EQ(Physics::overlappingPairCount(), 1u);

    // Deactivated while inside: dropped, and back in it is a new entry.
    mover->SetActive(false);
    Step();
    EXPECT_EQ(Physics::overlappingPairCount(), 0u);
    mover->SetActive(true);
    Step();
    EXPECT_EQ(TakeEntered().size(), 2u);

    // Its collider destroyed: dropped; a fresh collider in the same place enters again.
    Object::Destroy(mover->GetComponent<SphereCollider>());
    Step();
    EXPECT_EQ(Physics::overlappingPairCount(), 0u);
    EXPECT_TRUE(TakeEntered().empty());
    mover->AddComponent<SphereCollider>();
    Step();
    EXPECT_THAT(TakeEntered(), UnorderedElementsAre("Zone<Mover", "Mover<Zone"));

    // The whole object destroyed.
    Object::Destroy(mover);
    Step();
    EXPECT_EQ(Physics::overlappingPairCount(), 0u);
}

// Without any body in the world there is no pair; the first body that wakes (added, copied or
// shown with its object) brings the pairs back, and the last one going parts them.
TEST_F(TriggerTest, PairsComeAndGoWithTheBodiesOfTheWorld) {
    Zone();
    GameObject* mover = Mover("Mover", false);
    mover->transform()->set_position({0, 0, 0});
    Step();
    EXPECT_TRUE(TakeEntered().empty());
    // Each row changes the world the row before left behind, so the rows can't be reordered or run
    // alone.
    struct Case {
        const char* label;
        std::function<void()> change;
        size_t pairs;
        size_t reports;
    };
    // Declared outside the table because one row assigns it and two later rows use it through
    // their reference captures.
    GameObject* copy = nullptr;
    const std::vector<Case> cases = {
        {"a body added", [&] { mover->AddComponent<Rigidbody>(); }, 1, 2},
        {"it stays", [] {}, 1, 0},
        {"the body destroyed", [&] { Object::Destroy(mover->GetComponent<Rigidbody>()); }, 0, 0},
        {"a copy of a mover with a body, hidden",
         [&] {
             // The original is hidden before copying, so the copy starts hidden as well and its
             // body does not count yet, even after it is moved into the zone.
             GameObject* withBody = Mover("Copied");
             withBody->SetActive(false);
             copy = Engine::Get().Instantiate(withBody, nullptr, false);
             copy->transform()->set_position({0, 0, 0});
         },
         0, 0},
        // The zone hears it; the copy has no log (the log's kind is not registered for copies).
        {"the copy shown", [&] { copy->SetActive(true); }, 1, 1},
        {"the copy's object destroyed", [&] { Object::Destroy(copy); }, 0, 0},
        {"the body back on the first mover", [&] { mover->AddComponent<Rigidbody>(); }, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.change();
        Step();
        EXPECT_EQ(Physics::overlappingPairCount(), c.pairs);
        EXPECT_EQ(TakeEntered().size(), c.reports);
    }
}

TEST_F(TriggerTest, ColliderDestroyedByAReportIsNotReportedByTheNextPair) {
    // Two cars overlap one animal in the same step; the first to report removes the animal's
    // collider so it is hit only once.
    GameObject* carA = Zone("CarA", {0, 0, 0});
    GameObject* carB = Zone("CarB", {0.5f, 0, 0});
    for (GameObject* car : {carA, carB})
        car->GetComponent<TriggerLog>()->onEnter = [](Collider* other) { Object::Destroy(other); };
    GameObject* animal = Mover("Animal");
    animal->transform()->set_position({0.2f, 0, 0});
    Step();
    auto reports = TakeEntered();
    // Counts the entries that begin with "Car", meaning those heard by a car. The animal's own
    // reports begin with its name and don't count, and which car comes first is left open.
    int carReports = 0;
    for (auto& r : reports)
        carReports += r.rfind("Car", 0) == 0;
    EXPECT_EQ(carReports, 1);
    EXPECT_EQ(animal->GetComponent<SphereCollider>(), nullptr);
}

TEST_F(TriggerTest, ExceptionInAReportIsLoggedAndOthersStillHearIt) {
    GameObject* zone = Zone();
    // The zone is the first to be told, so its exception comes before the mover's report and would
    // cut it off if it were not caught for each receiver.
    zone->GetComponent<TriggerLog>()->onEnter = [](Collider*) { throw std::runtime_error("boom"); };
    GameObject* mover = Mover();
    mover->transform()->set_position({0, 0, 0});
    Step();
    EXPECT_THAT(TakeEntered(), ElementsAre("Zone<Mover", "Mover<Zone"));
    EXPECT_EQ(CountLogs(LogType::Exception), 1);
}

TEST_F(TriggerTest, DisabledBehavioursOfTheObjectHearItToo) {
    GameObject* zone = Zone();
    // Switching a behaviour off does not keep trigger reports from it, so code in OnTriggerEnter
    // has to check the flag itself if it should stay quiet.
    zone->GetComponent<TriggerLog>()->set_enabled(false);
    GameObject* mover = Mover();
    mover->transform()->set_position({0, 0, 0});
    Step();
    EXPECT_THAT(TakeEntered(), ElementsAre("Zone<Mover", "Mover<Zone"));
}

TEST_F(TriggerTest, ReportsComeOnFixedStepsOnly) {
    Zone();
    GameObject* mover = Mover();
    mover->transform()->set_position({0, 0, 0});
    Frames(1, Time::fixedDeltaTime() * 0.5);  // no fixed step yet
    EXPECT_TRUE(TakeEntered().empty());
    // The two half steps add up to one full step, and the overlap that was there all along is
    // reported now.
    Frames(1, Time::fixedDeltaTime() * 0.5);
    EXPECT_EQ(TakeEntered().size(), 2u);
}

}  // namespace
