/*
 * Moves one object in a straight line, one step per fixed tick, and calls back on arrival.
 * StartMove stores the move and FixedUpdate carries it out until the target is near. Start
 * subscribes EndDispose to both end-of-game events, so a win and a loss stop the object in the
 * same way.
 */
#include "minigame/MoveUtility.h"

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "minigame/EventManager.h"
#include "minigame/LittleController.h"
#include "minigame/LittleGameInit.h"
#include "minigame/ToolEventName.h"

void MoveUtility::Start() {
    isEnd = false;
    EventManager::Add(ToolEventName::LittleGameEndFail, this, &MoveUtility::EndDispose);
    EventManager::Add(ToolEventName::LittleGameEndSuccess, this, &MoveUtility::EndDispose);
    registered_ = true;
}

void MoveUtility::OnDestroy() {
    // The flag keeps removal paired with Start, so an object destroyed before Start ran removes
    // nothing.
    if (!registered_) return;
    EventManager::Remove(ToolEventName::LittleGameEndFail, this, &MoveUtility::EndDispose);
    EventManager::Remove(ToolEventName::LittleGameEndSuccess, this, &MoveUtility::EndDispose);
    registered_ = false;
}

void MoveUtility::StartMove(float speed, engine::Vector3 target, Arrival callback, engine::Vector3 axleDir) {
    // Closer than 1 unit counts as arrived: the object snaps to the target and the callback runs
    // before StartMove returns.
    if (engine::Vector3::Distance(transform()->position(), target) < 1.0f) {
        transform()->set_position(target);
        if (callback) callback(gameObject());
        return;
    }
    arrivalAction = std::move(callback);
    Speed = speed;
    endPos = target;
    // The direction is used as given, neither normalised nor checked against the target, so the
    // caller must aim it.
    axle = axleDir;
    startMove = true;
}

void MoveUtility::FixedUpdate() {
    if (!startMove || isEnd) return;
    engine::Transform* t = transform();
    // With steps of 0.5 from 2 units away, the distance goes 2, 1.5, 1, 0.5; the next tick snaps
    // to endPos.
    if (engine::Vector3::Distance(t->position(), endPos) >= 1.0f) {
        t->set_position(t->position() + axle * Speed);
        return;
    }
    t->set_position(endPos);
    // Cleared before the callback, so a move started in there is not switched off afterwards.
    startMove = false;
    // Copied: the callback may start the next move, which replaces it.
    Arrival arrived = arrivalAction;
    if (arrived) arrived(gameObject());
}

void MoveUtility::EndDispose() {
    startMove = false;
    // Blocks FixedUpdate even if StartMove is called later; in this class only Start clears it.
    isEnd = true;
    engine::GameObject* go = gameObject();
    if (go->CompareTag("Player")) {
        engine::Object::Destroy(go);
    } else if (go->CompareTag("Car")) {
        if (LittleController* controller = LittleController::Instance())
            if (controller->littleGameInit) controller->littleGameInit->SaveCar(go);
    }
}
