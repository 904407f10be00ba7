/*
 * Answers ray casts by trying each eligible collider in turn, and on fixed steps finds the
 * collider pairs that have just begun to overlap. StepTriggers gathers the eligible colliders,
 * tests pairs with Overlap and compares their id keys with the sorted list kept from the step
 * before. It stores the new list first and only then calls OnTriggerEnter through Deliver, because
 * callbacks may change the scene. The pair list and the working lists are static and outlive an
 * engine, so Install and its reset hook empty the pair list.
 */
#include "engine/scene/Physics.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Pairs by instance id (lower first), so a freed collider whose memory is reused is not confused
// with its successor.
using PairKey = std::pair<int, int>;

// The pairs overlapping after the last step, sorted.
std::vector<PairKey>& Overlapping() {
    static auto* pairs = new std::vector<PairKey>();
    return *pairs;
}

// The trigger step's working lists, kept from step to step so a settled scene allocates nothing.
struct TriggerScratch {
    struct Entry {
        Collider* c;
        Rigidbody* body;
    };
    struct Fresh {
        // Refs rather than raw pointers, since a callback for an earlier pair may destroy these
        // colliders before their turn.
        Ref<Collider> a, b;
    };
    std::vector<Entry> live;
    std::vector<size_t> withBody;  // indexes into live, ascending
    std::vector<PairKey> now;
    std::vector<Fresh> fresh;
};

TriggerScratch& Scratch() {
    static auto* scratch = new TriggerScratch();
    return *scratch;
}

bool InMask(const Collider* c, int layerMask) {
    int layer = c->gameObject()->layer();
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so layers
    // outside 0 to 31 match no mask. With the default ray cast mask, layer 2 gives bit 0 and is
    // skipped, while layer 3 gives 1.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(layerMask) >> layer) & 1u;
}

// Half the length of the box's shadow on `axis`, which must be a unit vector. For an unrotated box
// with half sizes (1, 2, 3) the y axis gives 2.
float ProjectRadius(const WorldBox& b, Vector3 axis) {
    return b.half.x * std::fabs(Vector3::Dot(b.axis[0], axis)) +
           b.half.y * std::fabs(Vector3::Dot(b.axis[1], axis)) +
           b.half.z * std::fabs(Vector3::Dot(b.axis[2], axis));
}

// Separating axis test over the 15 candidate axes of two oriented boxes.
bool BoxesOverlap(const WorldBox& a, const WorldBox& b) {
    Vector3 d = b.center - a.center;
    auto separated = [&](Vector3 axis) {
        // Answering "not separated" just skips this candidate; normalizing a near-zero cross
        // product would give a meaningless direction. The limit is on the squared length, so it
        // cuts off below 1e-5.
        if (axis.sqrMagnitude() < 1e-10f) return false;  // parallel edges give no axis
        axis = axis.normalized();
        // Two boxes are apart along an axis when their centres lie further apart than both shadows
        // reach together. The small margin makes touching boxes count as overlapping despite
        // rounding.
        return std::fabs(Vector3::Dot(d, axis)) > ProjectRadius(a, axis) + ProjectRadius(b, axis) + 1e-6f;
    };
    // The six face directions come first, being cheaper than the nine edge cross products; one
    // separating axis settles the answer.
    for (int i = 0; i < 3; ++i)
        if (separated(a.axis[i]) || separated(b.axis[i])) return false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(a.axis[i], b.axis[j]))) return false;
    return true;
}

bool BoxSphereOverlap(const BoxCollider& box, const WorldSphere& s) {
    Vector3 p = box.ClosestPoint(s.center);
    // Comparing squares avoids a square root, and the margin lets a sphere that just touches the
    // box count.
    return (p - s.center).sqrMagnitude() <= s.radius * s.radius + 1e-6f;
}

bool Eligible(const Collider* c) {
    return c->isActiveAndEnabled();
}

void Deliver(const Ref<GameObject>& receiver, const Ref<Collider>& other) {
    if (!receiver || !other) return;
    // The behaviours are listed before any is called, because a callback may add or remove
    // components and so upset a walk over the object's own list.
    std::vector<Ref<Behaviour>> targets;
    for (Behaviour* b : receiver->GetComponents<Behaviour>())
        if (!b->destroyRequested()) targets.emplace_back(b);
    for (auto& t : targets) {
        Behaviour* b = t.get();
        Collider* o = other.get();
        // Checked again for each target: an earlier callback may have destroyed this behaviour or
        // the other collider.
        if (!b || !o) continue;
        Engine::Guard(
            fmt::format("{}.OnTriggerEnter (object '{}')", ComponentRegistry::TypeName(*b), receiver->name()),
            [&] { b->OnTriggerEnter(o); });
    }
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    RaycastHit best;
    // Starting at infinity lets the first finite hit win. The strict comparison below keeps the
    // earlier collider when two are equally far.
    best.distance = Mathf::Infinity;
    for (Collider* c : Collider::All()) {
        if (!Eligible(c) || !InMask(c, layerMask)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance) && h.distance < best.distance) {
            best = h;
            found = true;
        }
    }
    // On a miss the caller's `hit` is left as it was.
    if (found) hit = best;
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> out;
    for (Collider* c : Collider::All()) {
        if (!Eligible(c) || !InMask(c, layerMask)) continue;
        RaycastHit h;
        if (c->Raycast(ray, h, maxDistance)) out.push_back(h);
    }
    // The stable sort keeps hits at equal distances in the order the colliders were visited.
    std::stable_sort(out.begin(), out.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return out;
}

// Picks the test from the two concrete kinds, in either order; a pair with a collider that is
// neither box nor sphere never overlaps.
bool Physics::Overlap(const Collider& a, const Collider& b) {
    auto* ba = dynamic_cast<const BoxCollider*>(&a);
    auto* bb = dynamic_cast<const BoxCollider*>(&b);
    auto* sa = dynamic_cast<const SphereCollider*>(&a);
    auto* sb = dynamic_cast<const SphereCollider*>(&b);
    if (ba && bb) return BoxesOverlap(ba->worldBox(), bb->worldBox());
    if (ba && sb) return BoxSphereOverlap(*ba, sb->worldSphere());
    if (sa && bb) return BoxSphereOverlap(*bb, sa->worldSphere());
    if (sa && sb) {
        WorldSphere x = sa->worldSphere();
        WorldSphere y = sb->worldSphere();
        float r = x.radius + y.radius;
        // Spheres of radius 1 and 2 with centres 3 apart touch: 9 <= 9 + 1e-6 holds.
        return (x.center - y.center).sqrMagnitude() <= r * r + 1e-6f;
    }
    return false;
}

void Physics::Install(Engine& engine) {
    Overlapping().clear();
    engine.AddFrameHook(FramePhase::FixedStep, [] { StepTriggers(); });
    engine.AddResetHook([] { Overlapping().clear(); });
}

void Physics::StepTriggers() {
    if (Rigidbody::wokenCount() == 0) {
        // No body anywhere, so no pair: what overlapped before has parted, and nothing is new.
        Overlapping().clear();
        return;
    }
    TriggerScratch& w = Scratch();
    w.live.clear();
    w.withBody.clear();
    for (Collider* c : Collider::All())
        if (Eligible(c)) {
            Rigidbody* body = c->attachedRigidbody();
            // The index is taken before the push, so it is the slot this collider is about to
            // fill. Pushing in this order keeps `withBody` ascending, as the binary search below
            // needs.
            if (body) w.withBody.push_back(w.live.size());
            w.live.push_back({c, body});
        }

    w.now.clear();
    std::vector<TriggerScratch::Fresh> fresh;
    // The list is taken out of the scratch for this call, so a step started from within a callback
    // could not alter the list being walked here.
    fresh.swap(w.fresh);
    fresh.clear();
    // A reference, not a copy: it must not be read after the swap below, when it shows this step's
    // pairs.
    const std::vector<PairKey>& before = Overlapping();
    auto consider = [&](size_t i, size_t j) {
        const TriggerScratch::Entry& x = w.live[i];
        const TriggerScratch::Entry& y = w.live[j];
        if (!x.c->isTrigger() && !y.c->isTrigger()) return;
        if (!x.body && !y.body) return;
        if (x.body && x.body == y.body) return;
        if (!Overlap(*x.c, *y.c)) return;
        int ix = x.c->GetInstanceID();
        int iy = y.c->GetInstanceID();
        // Ids 12 and 7 give (7, 12) whichever collider comes first, so a pair keeps its key if the
        // order of the colliders changes.
        PairKey key = ix < iy ? PairKey{ix, iy} : PairKey{iy, ix};
        w.now.push_back(key);
        if (!std::binary_search(before.begin(), before.end(), key))
            fresh.push_back({Ref<Collider>(x.c), Ref<Collider>(y.c)});
    };
    // Every pair (i, j), i < j, in that order; a pair without a body on either side is never one.
    for (size_t i = 0; i < w.live.size(); ++i) {
        if (w.live[i].body) {
            for (size_t j = i + 1; j < w.live.size(); ++j)
                consider(i, j);
        } else {
            // Without a body of its own, collider i needs only later partners that have one. With
            // bodies at 1 and 3, i = 0 tries 1 and 3, and i = 2 tries only 3.
            for (auto it = std::upper_bound(w.withBody.begin(), w.withBody.end(), i); it != w.withBody.end();
                 ++it)
                consider(i, *it);
        }
    }
    // Sorted because the next step searches this list with binary_search.
    std::sort(w.now.begin(), w.now.end());
    w.now.erase(std::unique(w.now.begin(), w.now.end()), w.now.end());
    // Stored before any callback runs, so overlappingPairCount already tells of this step. The old
    // pairs land in `now`, which the next step clears.
    Overlapping().swap(w.now);

    // Callbacks may disable or destroy colliders (a hit object loses its collider so it is hit
    // once); a pair whose side has gone by its turn is not reported.
    for (auto& p : fresh) {
        if (!p.a || !p.b || !Eligible(p.a.get()) || !Eligible(p.b.get())) continue;
        // Both objects are held before the first delivery, since its callbacks may destroy either
        // of them.
        Ref<GameObject> ga(p.a->gameObject());
        Ref<GameObject> gb(p.b->gameObject());
        Deliver(ga, p.b);
        Deliver(gb, p.a);
    }
    fresh.clear();
    // Hands the larger buffer back to the scratch, so later steps can reuse its storage.
    if (w.fresh.capacity() < fresh.capacity()) w.fresh.swap(fresh);
}

size_t Physics::overlappingPairCount() {
    return Overlapping().size();
}

}  // namespace engine
