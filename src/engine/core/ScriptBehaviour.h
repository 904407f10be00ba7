#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace engine {

// Base of game scripts: a behaviour that can host routines. Routines stop when the host is
// destroyed or its object is deactivated (not when the behaviour is merely disabled).
class ScriptBehaviour : public Behaviour {
  public:
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  protected:
    ScriptBehaviour() = default;
    ScriptBehaviour(const ScriptBehaviour& other) : Behaviour(other) {}
};

}  // namespace engine
