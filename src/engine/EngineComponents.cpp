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
#include "engine/Resources.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/TextLabel.h"

namespace engine {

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
    Resources::RegisterLoader(std::type_index(typeid(AudioClip)), {".wav", ".ogg"}, &AudioClip::LoadFile);
}

}  // namespace engine
