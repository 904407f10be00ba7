/*
 * Starts routines on the named host component but stops them through the engine by handle, so Stop
 * does not ask for the host.
 */
#include "framework/RoutineRunner.h"

#include <utility>

#include "engine/core/Engine.h"

engine::RoutineHandle RoutineRunner::Run(engine::Routine routine) {
    return GetInstance(HostName)->StartCoroutine(std::move(routine));
}

void RoutineRunner::Stop(engine::RoutineHandle handle) {
    if (!handle) return;
    engine::Engine::Get().StopRoutine(handle);
}

const engine::EndOfFrame& RoutineRunner::EndOfFrame() {
    static const engine::EndOfFrame shared{};
    return shared;
}
