/*
 * Registers mini-game component types with the engine's registry, each under a string equal to its
 * class name; a component to be found by name needs its own line here.
 */
#include "minigame/MiniGameComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "minigame/CameraController.h"
#include "minigame/Car.h"
#include "minigame/CollideUtility.h"
#include "minigame/LittleController.h"
#include "minigame/ResourceData.h"

void RegisterMiniGameComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ResourceData>("ResourceData");
    ComponentRegistry::Register<LittleController>("LittleController");
    ComponentRegistry::Register<CameraController>("CameraController");
    ComponentRegistry::Register<CollideUtility>("CollideUtility");
    ComponentRegistry::Register<Car>("Car");
}
