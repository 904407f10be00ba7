/*
 * Ties engine component types to the text names they are registered under, and gives the resource
 * system a loader for audio clips. One function makes these calls in a straight run, and the
 * results live in ComponentRegistry and Resources.
 */
#include "engine/core/EngineComponents.h"

#include <typeindex>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/input/PinchRecognizer.h"
#include "engine/input/TapRecognizer.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Animator.h"
#include "engine/scene/BoxCollider.h"
#include "engine/scene/Camera.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Rigidbody.h"
#include "engine/scene/SphereCollider.h"
#include "engine/scene/TextLabel.h"

namespace engine {

// Keeps no record of having run, so a second call repeats each registration below.
void RegisterEngineComponents() {
    // The name is a plain string the compiler can't check against the type, so renaming the class
    // leaves the registered name as it was.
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
    // AudioClip goes to Resources, keyed by type, instead of the component registry. type_index
    // wraps the type_info because that can't be copied. LoadFile is passed as a pointer, so no
    // clip is read here, and the extensions include their leading dot.
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)), {".wav", ".ogg"}, &AudioClip::LoadFile);
}

}  // namespace engine
