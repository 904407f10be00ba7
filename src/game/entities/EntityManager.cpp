/*
 * Hands out pooled entities with a scene object, ticks the live ones in id order and takes them
 * back. Adding and removing only fill two queues: ApplyAdds moves the first into the table,
 * TickAll walks the table, and ApplyRemoves empties the second and returns its entities to their
 * pools. An entity's entityFuncType chooses its pool on the way out and on the way back, and its
 * entityResType names the pool of its scene object, so both must stay true while it is in use.
 */
#include "game/entities/EntityManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Random.h"
#include "framework/PoolManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/entities/EntityAnimalWander.h"
#include "game/entities/EntityGroundParkingCar.h"
#include "game/entities/EntityShip.h"
#include "game/entities/EntityShuttle.h"
#include "game/entities/EntityVisitor.h"
#include "game/entities/EntityVisitorCar.h"

namespace {

// Marked noreturn, so NewOfKind needs no return value after its default case.
[[noreturn]] void NoSuchKind(int entityFuncType) {
    throw std::runtime_error(fmt::format("没有这种 EntityFuncType {0}",
                                         EntityFuncTypeName(static_cast<EntityFuncType>(entityFuncType))));
}

// Several function types share one class and pool, so a car last used to enter the zoo can come
// back as one that leaves it. The grouping must match PoolEntity.
EntityMovable* NewOfKind(EntityFuncType type) {
    switch (type) {
        case EntityFuncType::VisitorCar_EnterZoo:
        case EntityFuncType::VisitorCar_LeaveZoo:
            return EntityVisitorCar::pool().New();
        case EntityFuncType::Shuttle:
            return EntityShuttle::pool().New();
        case EntityFuncType::Ship:
            return EntityShip::pool().New();
        case EntityFuncType::GroundParkingCar:
            return EntityGroundParkingCar::pool().New();
        case EntityFuncType::Visitor_From_Car:
        case EntityFuncType::Visitor_From_Ship:
        case EntityFuncType::Visitor_From_GroundParking:
            return EntityVisitor::pool().New();
        case EntityFuncType::Animal_Wander:
            return EntityAnimalWander::pool().New();
        default:
            NoSuchKind(static_cast<int>(type));
    }
}

// Binary search, so the table must stay sorted by id. It gives the first entry whose id is not
// below the one asked for: with ids 3 and 7, asking for 5 gives the entry of 7. Callers therefore
// compare the id themselves, and ApplyAdds uses the same place to insert.
auto FindLive(const EntityManager::EntityTable& table, int entityID) {
    return std::lower_bound(table.begin(), table.end(), entityID,
                            [](const auto& entry, int id) { return entry.first < id; });
}

}  // namespace

void EntityManager::Init() {
    // Only empties the lists; handing entities back to their pools is the work of Release.
    entityMovables.clear();
    entityMovableAdds.clear();
    entityMovableRemoves.clear();
    tickObj = std::make_unique<EntityManagerTick>(this);
    tickObj->Run();
}

int EntityManager::GetNewEntityID() {
    const int id = s_entityID;
    // The limit is tested before adding, since signed overflow is undefined: 2147483647 is still
    // handed out, and the id after it is 0.
    s_entityID = id == std::numeric_limits<int>::max() ? 0 : id + 1;
    return id;
}

EntityMovable* EntityManager::GenEntitySceneObject(int entityResType, EntityFuncType entityFuncType) {
    // Throws for a type without a kind before an id is used up.
    EntityMovable* entity = NewOfKind(entityFuncType);
    // Set before anything below can fail, because DeleteToPool picks the entity's pool by it.
    entity->entityFuncType = static_cast<int>(entityFuncType);
    entity->entityID = GetNewEntityID();
    if (entity->mainSceneObject) {
        if (entity->entityResType == entityResType) {
            // It waited in its pool inactive: it wakes as a fresh copy does.
            entity->mainSceneObject->SetActive(true);
            return entity;
        }
        SceneObjectPool* oldPool = PoolManager::GetInstance()->IsBelongSceneObjectPool(entity->entityResType);
        if (oldPool == nullptr) {
            const int oldResType = entity->entityResType;
            // Back to its pool first, so the failed request loses no entity.
            DeleteToPool(entity);
            throw std::runtime_error(fmt::format("异常,找不到回收的SceneObjectPool {0}", oldResType));
        }
        // A scene object of another resource goes back to the pool of its own id, so entityResType
        // must still hold the old value here.
        oldPool->Delete(entity->mainSceneObject);
        entity->mainSceneObject.reset();
    }
    entity->ClearCatchTrans();
    // Also reached by an entity that came without a scene object. The id is stored with the new
    // object because the next reuse compares it and finds the object's pool by it.
    entity->entityResType = entityResType;
    entity->mainSceneObject = PoolManager::GetInstance()->GetSceneObjectPool(entityResType)->New();
    return entity;
}

EntityMovable* EntityManager::GetRandomEntity(ResType resType, EntityFuncType entityFuncType) {
    const LogicTableResource* resources = GlobalDataManager::GetInstance()->logicTableResource.get();
    const std::vector<ResourceKeyCell>* cells =
        resources != nullptr ? resources->GetResListByResType(static_cast<int>(resType)) : nullptr;
    // An unknown resource type and one with an empty list end alike, so the draw below has at
    // least one cell to choose from.
    if (cells == nullptr || cells->empty())
        throw std::runtime_error(fmt::format("cellList 异常 {0}", static_cast<int>(resType)));
    // k is used as an index, so the upper bound is taken as exclusive: three cells give 0, 1 or 2.
    const int k = engine::Random::Range(0, static_cast<int>(cells->size()));
    return GenEntitySceneObject((*cells)[static_cast<size_t>(k)].key, entityFuncType);
}

void EntityManager::AddToEntityMovables(EntityMovable* entity) {
    entityMovableAdds.push_back(entity);
}

void EntityManager::RemoveFromEntityMovables(EntityMovable* entity) {
    // A second request would hand the entity to its pool twice.
    if (std::find(entityMovableRemoves.begin(), entityMovableRemoves.end(), entity) !=
        entityMovableRemoves.end())
        return;
    entityMovableRemoves.push_back(entity);
}

EntityMovable* EntityManager::GetEntityMovable(int entityID) const {
    auto it = FindLive(entityMovables, entityID);
    return it != entityMovables.end() && it->first == entityID ? it->second : nullptr;
}

// Like Run, Stop and Pause, needs Init to have been called, which creates tickObj.
void EntityManager::Tick(int deltaTimeMS) {
    tickObj->Tick(deltaTimeMS);
}

void EntityManager::Run() {
    tickObj->Run();
}

void EntityManager::Stop() {
    tickObj->Stop();
}

void EntityManager::Pause() {
    tickObj->Pause();
}

void EntityManager::ApplyAdds() {
    for (EntityMovable* entity : entityMovableAdds) {
        auto it = FindLive(entityMovables, entity->entityID);
        if (it != entityMovables.end() && it->first == entity->entityID)
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::to_string(entity->entityID));
        // Inserted at the place the search found, which keeps the order FindLive relies on: 5 goes
        // between 3 and 7.
        entityMovables.insert(it, {entity->entityID, entity});
        if (liveObserver != nullptr) liveObserver(entity, true);
    }
    entityMovableAdds.clear();
}

void EntityManager::TickAll(int deltaTimeMS) {
    // Nothing joins or leaves the table during the walk, so indices stay valid. Each entity's
    // objects lie apart on the heap; while one ticks, those of an entity a few places on are
    // fetched, from the notes of its last tick (moved by a join or leave, a note is only late).
    const size_t n = entityMovables.size();
    // Grown with the table, never on its own.
    if (hotNotes_.capacity() < entityMovables.capacity()) hotNotes_.reserve(entityMovables.capacity());
    // Notes belong to places in the table, not to entities, so their number follows the table's.
    if (hotNotes_.size() != n) hotNotes_.resize(n);
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < n; ++i) {
        // With 10 entities, the ticks of places 0 to 5 fetch for places 4 to 9, and the last four
        // fetch nothing.
        if (i + kAhead < n) {
            const char* ahead = reinterpret_cast<const char*>(entityMovables[i + kAhead].second);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + 64);
            // Two lines of each: the fields a tick reads are seldom all in the first.
            for (const void* part : hotNotes_[i + kAhead]) {
                if (part == nullptr) continue;
                // A prefetch is only a hint and does not fault on a bad address, so a note may
                // outlive the object it points to.
                __builtin_prefetch(part);
                __builtin_prefetch(static_cast<const char*>(part) + 64);
            }
        }
        EntityMovable* entity = entityMovables[i].second;
        entity->Tick(deltaTimeMS);
        // Copied after the tick, which is when the entity has renewed its hotParts.
        hotNotes_[i] = entity->hotParts;
    }
}

void EntityManager::ApplyRemoves() {
    for (EntityMovable* entity : entityMovableRemoves) {
        // Searched by pointer, so an entity that is not in the table is simply not found; it still
        // goes to its pool, without a call to the observer.
        auto it = std::find_if(entityMovables.begin(), entityMovables.end(),
                               [entity](const auto& entry) { return entry.second == entity; });
        if (it != entityMovables.end()) {
            entityMovables.erase(it);
            // Told before the entity is pooled, while it still has the state it left the table
            // with.
            if (liveObserver != nullptr) liveObserver(entity, false);
        }
        DeleteToPool(entity);
    }
    entityMovableRemoves.clear();
}

void EntityManager::DeleteToPool(EntityMovable* entity) {
    // Comes first, so a type without a kind throws before the scene object is touched. The object
    // may be null, as it is after ReleaseEntity.
    PoolEntity(entity);
    // A pooled entity keeps its scene object for its next use; until then nothing of it runs.
    if (engine::GameObject* go = entity->mainSceneObject.get()) go->SetActive(false);
}

// The casts are unchecked: entityFuncType must still name the kind the entity was created as.
// Visitor types may be exchanged among themselves, since all three lead to EntityVisitor.
void EntityManager::PoolEntity(EntityMovable* entity) {
    switch (static_cast<EntityFuncType>(entity->entityFuncType)) {
        case EntityFuncType::VisitorCar_EnterZoo:
        case EntityFuncType::VisitorCar_LeaveZoo:
            EntityVisitorCar::pool().Delete(static_cast<EntityVisitorCar*>(entity));
            return;
        case EntityFuncType::Shuttle:
            EntityShuttle::pool().Delete(static_cast<EntityShuttle*>(entity));
            return;
        case EntityFuncType::Ship:
            EntityShip::pool().Delete(static_cast<EntityShip*>(entity));
            return;
        case EntityFuncType::GroundParkingCar:
            EntityGroundParkingCar::pool().Delete(static_cast<EntityGroundParkingCar*>(entity));
            return;
        case EntityFuncType::Visitor_From_Car:
        case EntityFuncType::Visitor_From_Ship:
        case EntityFuncType::Visitor_From_GroundParking:
            EntityVisitor::pool().Delete(static_cast<EntityVisitor*>(entity));
            return;
        case EntityFuncType::Animal_Wander:
            EntityAnimalWander::pool().Delete(static_cast<EntityAnimalWander*>(entity));
            return;
        default:
            NoSuchKind(entity->entityFuncType);
    }
}

void EntityManager::ReleaseEntity(EntityMovable* entity) {
    // Deactivated first: its kind hides the object and stops what it runs while the object is there.
    entity->Deactive();
    // Destroyed here and not returned to its scene object pool. The reference is cleared before
    // DeleteToPool, which then has no object to make inactive.
    if (engine::GameObject* go = entity->mainSceneObject.get()) engine::Object::Destroy(go);
    entity->mainSceneObject.reset();
    entity->ClearCatchTrans();
    DeleteToPool(entity);
}

void EntityManager::Release() {
    // An entity can sit in the table and in the remove list at once, or in both lists: each is
    // released once.
    std::vector<EntityMovable*> handled;
    auto releaseOnce = [&](EntityMovable* entity) {
        // An entity that is live and also waiting for removal is released by the first loop and
        // skipped by the third.
        if (std::find(handled.begin(), handled.end(), entity) != handled.end()) return;
        handled.push_back(entity);
        ReleaseEntity(entity);
    };
    for (auto& entry : entityMovables)
        releaseOnce(entry.second);
    entityMovables.clear();
    for (EntityMovable* entity : entityMovableAdds)
        releaseOnce(entity);
    entityMovableAdds.clear();
    for (EntityMovable* entity : entityMovableRemoves)
        releaseOnce(entity);
    entityMovableRemoves.clear();

    // The purge follows the loops, so the entities they released are already back in their pools
    // when these are emptied.
    EntityVisitorCar::pool().RecoveryAll();
    EntityVisitor::pool().RecoveryAll();
    EntityAnimalWander::pool().RecoveryAll();
    EntityShuttle::pool().RecoveryAll();
    EntityShip::pool().RecoveryAll();
    EntityGroundParkingCar::pool().RecoveryAll();
}
