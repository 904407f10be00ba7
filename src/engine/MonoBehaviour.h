#pragma once
#include "engine/Behaviour.h"
#include "engine/Routine.h"

namespace engine {

// Base of game scripts: a behaviour that can host routines. Routines stop when the host is
// destroyed or its object is deactivated (not when the behaviour is merely disabled).
class MonoBehaviour : public Behaviour {
  public:
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

  protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}
};

}  // namespace engine
