#include "engine/EngineComponents.h"

#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"

namespace engine {

void RegisterEngineComponents() {
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Camera>("Camera");
}

}  // namespace engine
