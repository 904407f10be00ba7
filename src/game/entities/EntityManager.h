#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "framework/EntityMovable.h"
#include "framework/Singleton.h"
#include "game/entities/EntityFuncType.h"
#include "game/entities/EntityManagerTick.h"
#include "game/entities/ResType.h"

// The registry of everything that moves in the zoo. Entities come from per-kind pools bound to a
// scene object of a resource id, and join or leave the live table only between registry ticks.
//
// Creators follow one order: GenEntitySceneObject or GetRandomEntity; set the kind's own fields
// (speed, mover, animation, machine); Active(); AddToEntityMovables. An entity ends with
// RemoveFromEntityMovables and goes back to its pool after the registry tick.
class EntityManager : public Singleton<EntityManager> {
  public:
    // Live entities ordered by id, the enumeration order of a tick. A flat list keeps a warm
    // registry from allocating as entities come and go.
    using EntityTable = std::vector<std::pair<int, EntityMovable*>>;

    EntityManager() = default;
    // The entities still out and the kinds' pools go with the registry.
    ~EntityManager() override { Release(); }
    // Runs the registry's tick object: the registry ticks from then on.
    void Init() override;

    // The next id; after 2^31 - 1 the counter starts again at 0.
    static int GetNewEntityID();
    // A pooled entity of the kind of the function type with a new id and a scene object of the
    // resource id (the one it holds when it is of that id already). Not active, not registered.
    // Throws for a function type without a kind or an old scene object without a pool.
    EntityMovable* GenEntitySceneObject(int entityResType, EntityFuncType entityFuncType);
    // As GenEntitySceneObject with a resource of that type drawn at random.
    EntityMovable* GetRandomEntity(ResType resType, EntityFuncType entityFuncType);
    // Queued: the entity is ticked from the next registry tick on.
    void AddToEntityMovables(EntityMovable* entity);
    // Queued: the entity leaves at the end of the registry tick in progress (or the next one)
    // and goes back to its pool. Asking twice before that changes nothing.
    void RemoveFromEntityMovables(EntityMovable* entity);
    // The live entity of that id; queued ones are not found.
    EntityMovable* GetEntityMovable(int entityID) const;
    void Tick(int deltaTimeMS);
    void Run();
    void Stop();
    void Pause();
    // Every entity, live or queued, is deactivated, loses its scene object and goes back to its
    // pool, once; then the entity pools are purged.
    void Release();

    // Hands the entity back to the pool of the kind of its function type, its scene object made
    // inactive until the entity is handed out again; throws for a type without a kind.
    static void DeleteToPool(EntityMovable* entity);

    // Told of every entity joining and leaving the live table (run statistics); none by default.
    using LiveObserver = void (*)(const EntityMovable* entity, bool joined);
    static inline LiveObserver liveObserver = nullptr;

    std::unique_ptr<EntityManagerTick> tickObj;
    static inline int s_entityID = 0;
    EntityTable entityMovables;
    std::vector<EntityMovable*> entityMovableAdds;
    std::vector<EntityMovable*> entityMovableRemoves;

  private:
    friend class EntityManagerTick;
    // The hot parts of the entity at the same place of the table, as its last tick noted them.
    std::vector<EntityMovable::HotParts> hotNotes_;
    void ApplyAdds();
    void TickAll(int deltaTimeMS);
    void ApplyRemoves();
    void ReleaseEntity(EntityMovable* entity);
    static void PoolEntity(EntityMovable* entity);
};
