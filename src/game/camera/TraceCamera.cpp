#include "game/camera/TraceCamera.h"

#include "framework/Const.h"
#include "game/camera/FingerCamera.h"

void TraceCamera::Awake() {
    SingletonComponent<TraceCamera>::Awake();
    cachedTrans = engine::Ref<engine::Transform>(transform());
    engine::Camera* cam = GetComponent<engine::Camera>();
    cacheCam = engine::Ref<engine::Camera>(cam ? cam : GetComponentInChildren<engine::Camera>(true));
}

void TraceCamera::StopFollowing() {
    isTrace = false;
    // Forgotten, so a later follow never picks up whatever the pool makes of that object.
    tracedTrans = nullptr;
}

void TraceCamera::LateUpdate() {
    engine::Transform* target = tracedTrans.get();
    if (!isTrace || !target) return;
    const engine::Vector3 at = target->position();
    if ((at - Const::Invisible_Postion).sqrMagnitude() < 1e-10f) {
        // Back in its pool. The first time in the run that ends the following; later the camera
        // just waits where it is.
        if (!isModifiedOtherCtr) {
            isModifiedOtherCtr = true;
            StopFollowing();
        }
        return;
    }
    transform()->set_position(at - beginTraceOffset);
}

void TraceCamera::BeginTrace(engine::Transform* target) {
    if (!target) return;
    PointAtScreenCenter(target->position());
    tracedTrans = engine::Ref<engine::Transform>(target);
    isTrace = true;
    beginTraceOffset = target->position() - transform()->position();
}

void TraceCamera::FinishTrace() {
    StopFollowing();
}

void TraceCamera::PointAtScreenCenter(engine::Vector3 point) {
    FingerCamera::PlaceOnScreen(transform(), cacheCam.get(), FingerCamera::ScreenCenter(), point);
}
