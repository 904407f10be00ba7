#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/Entity.h"

// An entity shown by a scene object: its transform operations act on that object's transform.
class EntitySceneObject : public Entity {
  public:
    // Set by the creator.
    engine::Ref<engine::GameObject> mainSceneObject;

    // The scene object's transform, fetched on first use and again once the one remembered is gone.
    // Null while there is no scene object.
    engine::Transform* GetTrans();
    // Forgets the remembered transform (the entity got another scene object).
    void ClearCatchTrans() { cacheTrans.reset(); }

    // These throw std::logic_error while the entity has no scene object.
    void Rotate(engine::Vector3 eulers, engine::Space relativeTo) override;
    engine::Vector3 position() override;
    void set_position(engine::Vector3 value) override;
    engine::Quaternion rotation() override;
    void set_rotation(engine::Quaternion value) override;
    engine::Vector3 forward() override;
    void set_forward(engine::Vector3 value) override;
    engine::Vector3 InverseTransformPoint(engine::Vector3 point) override;
    void LookAt(engine::Vector3 worldPosition) override;

  protected:
    engine::Ref<engine::Transform> cacheTrans;

  private:
    engine::Transform& Trans();
};
