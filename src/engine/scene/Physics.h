#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/core/Ray.h"
#include "engine/scene/RaycastHit.h"

namespace engine {

class Engine;
class Collider;

// Ray casts against the scene's colliders, and trigger reports on every fixed step.
//
// Triggers: on each fixed step every pair of overlapping colliders where at least one is a trigger
// and at least one side has a rigidbody (on its object or a parent) is looked at; when the pair
// starts overlapping, OnTriggerEnter(other) goes to every Behaviour on each side's object, as in
// the original engine disabled behaviours included. It is not repeated while the pair stays
// overlapped; once they part (or one side is disabled, deactivated or destroyed) a new overlap
// reports again. Colliders under the same rigidbody never pair with each other.
class Physics {
  public:
    static constexpr int kIgnoreRaycastLayer = 2;
    static constexpr int AllLayers = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

    // Nearest hit along the ray among enabled colliders on active objects whose layer is in the mask.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = DefaultRaycastLayers);

    // Whether two colliders' world shapes overlap (touching counts).
    static bool Overlap(const Collider& a, const Collider& b);

    // --- engine side ---
    // Hooks the trigger pass into the fixed step of a fresh engine.
    static void Install(Engine& engine);
    static void StepTriggers();
    // Pairs currently known to overlap.
    static size_t overlappingPairCount();
};

}  // namespace engine
