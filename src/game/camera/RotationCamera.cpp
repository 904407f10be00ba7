/*
 * Keeps the camera circling the transform of the record's BuildShowTransform. OnEnable looks that
 * target up and puts the camera at its starting offset; FixedUpdate repeats the lookup on each
 * step while there is no target, then turns and aims the camera.
 */
#include "game/camera/RotationCamera.h"

#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"

void RotationCamera::Awake() {
    cacheTrans = engine::Ref<engine::Transform>(transform());
}

void RotationCamera::OnEnable() {
    TakeCenter();
}

bool RotationCamera::TakeCenter() {
    GlobalDataManager* hub = GlobalDataManager::GetInstance();
    engine::GameObject* shown =
        hub->playerData ? hub->playerData->playerZoo.BuildShowTransform.get() : nullptr;
    selectCenter = engine::Ref<engine::Transform>(shown ? shown->transform() : nullptr);
    if (!selectCenter) return false;
    // Filled here as well, so taking a centre does not depend on Awake having run.
    if (!cacheTrans) cacheTrans = engine::Ref<engine::Transform>(transform());
    cacheTrans->set_position(selectCenter->position() + skewingVector);
    return true;
}

void RotationCamera::FixedUpdate() {
    if (!selectCenter && !TakeCenter()) return;
    if (!cacheTrans) cacheTrans = engine::Ref<engine::Transform>(transform());
    const engine::Vector3 centre = selectCenter->position();
    // The angle is speed times step length: at the default 30 degrees per second a full circle
    // takes 12 seconds.
    cacheTrans->RotateAround(centre, selectCenter->up(), RotationSpeed * engine::Time::fixedDeltaTime());
    // Aimed after the turn, because the direction depends on the new position.
    cacheTrans->LookAt(centre);
}

void RotationCamera::LoadFields(const nlohmann::json& f) {
    skewingVector = engine::fields::ReadVector3(f, "skewingVector", skewingVector);
    RotationSpeed = engine::fields::Read<float>(f, "RotationSpeed", RotationSpeed);
    ScriptBehaviour::LoadFields(f);
}
