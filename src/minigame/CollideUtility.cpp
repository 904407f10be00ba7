/*
 * Turns a trigger contact into a CarCollideEvent that carries the object hit, provided its tag is
 * checkTagName.
 */
#include "minigame/CollideUtility.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Object.h"
#include "engine/scene/Collider.h"
#include "engine/scene/GameObject.h"
#include "minigame/EventManager.h"
#include "minigame/ToolEventName.h"

void CollideUtility::LoadFields(const nlohmann::json& fields) {
    checkTagName = engine::fields::Read<std::string>(fields, "checkTagName", checkTagName);
}

void CollideUtility::OnTriggerEnter(engine::Collider* other) {
    if (other == nullptr) return;
    engine::GameObject* hit = other->gameObject();
    // Without a tag to compare, contacts are logged and no hit is raised.
    if (checkTagName.empty()) {
        engine::Debug::Log("需要碰撞检测的名称为空" + hit->name());
        return;
    }
    if (!hit->CompareTag(checkTagName)) return;
    // The handlers run inside this call, before the collider is given up for destruction.
    EventManager::Trigger(ToolEventName::CarCollideEvent, hit);
    // Hit only once.
    engine::Object::Destroy(other);
}
