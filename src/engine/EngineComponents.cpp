/*
 * Binds the names of the non-UI components to their C++ types and tells Resources how to load
 * audio clips. RegisterBuiltinSystems calls it before it installs the engine systems, next to the
 * matching function for UI components.
 */
#include "engine/EngineComponents.h"

#include <typeindex>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Camera.h"
#include "engine/ComponentRegistry.h"
#include "engine/LocalizeStringEvent.h"
#include "engine/MeshPrimitive.h"
#include "engine/ParticleSystem.h"
#include "engine/PinchRecognizer.h"
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/TapRecognizer.h"
#include "engine/TextLabel.h"

namespace engine {

// The strings are lookup keys independent of the class names, so renaming a class must leave its
// string alone, or data using the old name no longer finds it.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Animation>("Animation");
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<AudioSource>("AudioSource");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<Rigidbody>("Rigidbody");
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshPrimitive>("MeshPrimitive");
    ComponentRegistry::Register<TextLabel>("TextLabel");
    ComponentRegistry::Register<LocalizeStringEvent>("LocalizeStringEvent");
    // The game registers its own drag recogniser, with its start conditions, as "DragRecognizer".
    ComponentRegistry::Register<TapRecognizer>("TapRecognizer");
    ComponentRegistry::Register<PinchRecognizer>("PinchRecognizer");
    // AudioClip is an asset, not a component, so it goes to Resources; LoadFile itself picks the
    // header reader from the file name.
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)), {".wav", ".ogg"}, &AudioClip::LoadFile);
}

}  // namespace engine
