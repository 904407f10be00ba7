#pragma once
#include "engine/core/Routine.h"
#include "framework/SingletonComponentSelfAdd.h"

// Runs frame-stepped routines for code that is not a component, on a persistent host object
// named "RoutineRunner" made on first use.
class RoutineRunner : public SingletonComponentSelfAdd<RoutineRunner> {
  public:
    static constexpr const char* HostName = "RoutineRunner";

    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner& other) : SingletonComponentSelfAdd(other) {}

    static engine::RoutineHandle Run(engine::Routine routine);
    // An empty handle is ignored.
    static void Stop(engine::RoutineHandle handle);
    // The one end-of-frame wait shared by every routine.
    static const engine::EndOfFrame& EndOfFrame();
};
