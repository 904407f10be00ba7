/*
 * Holds the state of one move at a time, which StartMove replaces and FixedUpdate consumes.
 */
#pragma once
#include <functional>

#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

// The straight-line mover of every animal and car: a constant step per fixed physics step.
class MoveUtility : public engine::ScriptBehaviour {
  public:
    using Arrival = std::function<void(engine::GameObject*)>;

    // Each tick adds axle * Speed, so the length of axle scales the step as well.
    engine::Vector3 axle{};
    float Speed = 0.0f;
    engine::Vector3 endPos{};
    bool needCheckIsHasSpace = false;
    bool isPause = false;
    bool startMove = false;
    bool isEnd = false;
    Arrival arrivalAction;

    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    unsigned framePasses() const override { return kFixedUpdatePass; }

    void StartMove(float speed, engine::Vector3 target, Arrival callback, engine::Vector3 axleDir);
    void EndDispose();
    // Stops where the object stands, without the snap to endPos or the arrival call.
    void StopMove() { startMove = false; }

  private:
    // True while the two end-of-game listeners are on the event bus.
    bool registered_ = false;
};
