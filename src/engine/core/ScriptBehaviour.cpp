/*
 * Hands routines to the engine with this behaviour as their host, which is how StopAllCoroutines
 * picks out the ones to stop.
 */
#include "engine/core/ScriptBehaviour.h"

#include "engine/core/Engine.h"

namespace engine {

RoutineHandle ScriptBehaviour::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void ScriptBehaviour::StopCoroutine(RoutineHandle handle) {
    Engine::Get().StopRoutine(handle);
}

void ScriptBehaviour::StopAllCoroutines() {
    Engine::Get().StopRoutines(this);
}

}  // namespace engine
