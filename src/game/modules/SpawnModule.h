#pragma once
#include "game/modules/GameModule.h"

class SpawnVisitorFromCar;
class SpawnShuttle;
class SpawnVisitorFromGroundParking;
class EntityShuttle;
class EntityVisitor;
class Message;

// Turns spawn requests into visitors: a pooled visitor entity from the registry, equipped for
// walking and given the visitor machine set to the right first state.
class SpawnModule : public GameModule {
  public:
    // A random visitor model of the requested function type; nothing changes it.
    bool isRandomSpawn = true;
    bool onePlayer = true;
    // The visitor model used when isRandomSpawn is off.
    static constexpr int DefaultVisitorResID = 101;
    // The shuttle model used when isRandomSpawn is off.
    static constexpr int DefaultShuttleResID = 6001;

    using GameModule::GameModule;

    void Init() override;
    void Release() override;
    void Tick(int) override {}

    void OnSpawnVisitorFromCar(const SpawnVisitorFromCar& request);
    // Nothing sends it; it does nothing.
    void OnSpawnVisitorFromShip(Message*) {}
    // Nothing sends it during play: a shuttle from the registry with the message's riders, its
    // machine set to drive out from its first tick on.
    void OnSpawnShuttle(const SpawnShuttle& request);
    void OnSpawnVisitorFromGroundParking(const SpawnVisitorFromGroundParking& request);

  private:
    // Steps shared by both visitor spawns; the ground space is set before the visitor joins the
    // registry. Returns the visitor.
    EntityVisitor* SpawnVisitor(int funcType, int defaultState, const int* groundGroupID,
                                const int* groundIdx);
};
