#pragma once
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/SingletonComponent.h"

// Makes the camera rig follow a moving object, keeping the offset it had when following began.
// Following stops by itself the first time the followed object goes back to its pool.
class TraceCamera : public SingletonComponent<TraceCamera> {
  public:
    engine::Ref<engine::Transform> cachedTrans;
    engine::Ref<engine::Camera> cacheCam;
    engine::Ref<engine::Transform> tracedTrans;
    bool isTrace = false;
    engine::Vector3 beginTraceOffset;
    bool isModifiedOtherCtr = false;

    void Awake() override;
    void LateUpdate() override;

    // Centres the object, then follows it; a null transform is ignored.
    void BeginTrace(engine::Transform* target);
    void FinishTrace();
    void PointAtScreenCenter(engine::Vector3 point);

  private:
    void StopFollowing();
};
