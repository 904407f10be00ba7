/*
 * Forwards routine calls to the engine, passing this object as host so that StopAllCoroutines can
 * find its routines again.
 */
#include "engine/MonoBehaviour.h"

#include "engine/Engine.h"

namespace engine {

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    return Engine::Get().StartRoutine(this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(RoutineHandle handle) {
    Engine::Get().StopRoutine(handle);
}

void MonoBehaviour::StopAllCoroutines() {
    Engine::Get().StopRoutines(this);
}

}  // namespace engine
