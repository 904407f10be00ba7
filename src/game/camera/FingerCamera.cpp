/*
 * Pans and zooms the map camera from gesture callbacks and lets it glide on after a drag. OnDrag
 * picks a mode by dragType; both modes get a ground step from DragStep and apply it through
 * DragTo, which asks CouldMoveTo first. NormalPlus also leaves its last step and a running
 * DragSmoothCD for Update, which carries out the glide. The pinching flag set by OnPinch holds
 * back drags and glide alike. Awake has to run before the rest, since it caches the camera they
 * look through.
 */
#include "game/camera/FingerCamera.h"

#include <fmt/format.h>

#include <stdexcept>

#include "config/globalConfig.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Time.h"
#include "engine/input/GestureRecognizer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "framework/Math_F.h"

using engine::Vector2;
using engine::Vector3;

namespace {

engine::Transform* FindTransform(const char* path) {
    engine::GameObject* go = engine::GameObject::Find(path);
    return go ? go->transform() : nullptr;
}

// Reached from OnDrag for a dragType without a case, such as 2 cast from an integer field.
[[noreturn]] void UnsupportedDragType(DragType type) {
    throw std::runtime_error(fmt::format("不支持滑动类型{0}", static_cast<int>(type)));
}

}  // namespace

void FingerCamera::Awake() {
    SingletonComponent<FingerCamera>::Awake();
    cacheTrans = engine::Ref<engine::Transform>(transform());
    dragMoveTo = transform()->position();
    engine::Camera* cam = GetComponent<engine::Camera>();
    // A camera on the rig itself wins over one on a child.
    cacheCam = engine::Ref<engine::Camera>(cam ? cam : GetComponentInChildren<engine::Camera>(true));
    crossPoint = engine::Ref<engine::Transform>(FindTransform("camer_range/cross_point"));
    tryPoint = engine::Ref<engine::Transform>(FindTransform("camer_range/try_point"));
    moveToPoint = engine::Ref<engine::Transform>(FindTransform("camer_range/moveto_point"));
}

void FingerCamera::Start() {
    // The timer was built with 100 ms; this takes over the configured duration. Stopping it keeps
    // the camera from gliding before a drag has ended.
    DragSmoothCD.ResetOrg(dragSmoothDurationMS);
    DragSmoothCD.Stop();
    Init();
}

void FingerCamera::Update() {
    OnUpdate_NormalPlus();
}

void FingerCamera::Init() {
    // editorInitPos is the point to look at, not the rig's own position; the rig is shifted until
    // that point is in the centre.
    PointAtScreenCenter(editorInitPos);
}

float FingerCamera::PinchSizeChange(const engine::PinchGesture& pinch) const {
    // The minus makes a positive delta shrink the view, which zooms in: 2 cm at sensitivity 0.6
    // give -1.2.
    return -engine::GestureRecognizer::PixelsToCentimetres(pinch.delta) * pinchSensitivity;
}

void FingerCamera::OnPinch(engine::PinchGesture& pinch) {
    switch (pinch.phase) {
        case engine::ContinuousGesturePhase::Started:
            pinching = true;
            break;
        case engine::ContinuousGesturePhase::Ended:
            pinching = false;
            break;
        case engine::ContinuousGesturePhase::Updated: {
            engine::Camera* cam = cacheCam.get();
            // Updates count only between Started and Ended.
            if (!pinching || !cam) break;
            // A step that would leave the range is dropped, not cut short.
            const float size = cam->orthographicSize() + PinchSizeChange(pinch);
            // Both limits are allowed sizes. With the default minimum of 10, a step of -1.2 from
            // 10.5 would give 9.3, so the size stays at 10.5.
            if (size >= minOrthographicSize && size <= maxOrthographicSize) cam->set_orthographicSize(size);
            break;
        }
        default:
            break;
    }
}

void FingerCamera::OnUpdate_NormalPlus() {
    if (dragType != DragType::NormalPlus || !CouldDrag()) return;
    DragSmoothCD.Tick(Math_F::FloatToInt1000(engine::Time::deltaTime()));
    // The test on org also keeps the division below from dividing by zero.
    if (!DragSmoothCD.IsRunning() || DragSmoothCD.cd < 1 || DragSmoothCD.org <= 0) return;
    // The share of the last drag step to apply this frame: cd 60 of org 100 gives 0.6. Without the
    // casts, integer division would give 0 whenever cd is below org.
    const float f = static_cast<float>(DragSmoothCD.cd) / static_cast<float>(DragSmoothCD.org);
    const Vector3 pos = transform()->position();
    // dragSmoothDir is two-dimensional, so its y holds the world z step; the height stays as it
    // is.
    const Vector3 to{pos.x + dragSmoothDir.x * f, pos.y, pos.z + dragSmoothDir.y * f};
    if (!CouldMoveTo({to.x, to.z})) return;
    MoveCamera(to);
}

// Accepts every target here; an override can set a border, which both DragTo and the glide
// respect.
bool FingerCamera::CouldMoveTo(Vector2) {
    return true;
}

void FingerCamera::WhenCannotMoveTo(Vector2) {}

bool FingerCamera::CouldDrag() {
    return !pinching && !IsPointOnUI();
}

void FingerCamera::SetRange() {
    SetRangPos("camer_range/editor_pos_range", editorCamLeftDownPos, editorCamLeftUpPos, editorCamRightUpPos,
               editorCamRightDownPos);
}

bool FingerCamera::IsPointOnUI() {
    return false;
}

void FingerCamera::OnDrag(engine::DragGesture& drag) {
    if (!enabled()) return;
    switch (dragType) {
        case DragType::Normal:
            OnDrag_Normal(drag);
            return;
        case DragType::NormalPlus:
            OnDrag_NormalPlus(drag);
            return;
    }
    UnsupportedDragType(dragType);
}

bool FingerCamera::DragStep(const engine::DragGesture& drag, Vector3& m) const {
    const Vector2 d = drag.deltaMove;
    // Returning false leaves m unset, so callers must stop. In NormalPlus mode this also keeps the
    // last real step for the glide when the finger rests.
    if (d.x == 0.0f && d.y == 0.0f) return false;
    const engine::Camera* cam = cacheCam.get();
    if (dragFollowsPointer && cam) {
        // The ground that was under the pointer is under it again.
        auto ground = [&](Vector2 s) {
            engine::Ray r = cam->ScreenPointToRay({s.x, s.y, 0.0f});
            return Math_F::GetIntersectWithLineAndGround(r.origin, r.direction);
        };
        auto now = ground(drag.position);
        // Subtracting the move gives the pointer's previous place. Both rays use the current
        // camera pose, so their difference is the finger's path over the ground; if either misses,
        // the sensitivity formula below is used.
        auto before = ground(drag.position - d);
        if (now && before) {
            m = *now - *before;
            return true;
        }
    }
    const engine::Transform* t = transform();
    // Ten pixels to the right at 0.02 give 0.2 units along the camera's right. The height part of
    // the result is ignored by DragTo.
    m = (t->right() * d.x + t->up() * d.y) * dragSensitivity;
    return true;
}

bool FingerCamera::DragTo(Vector3 m) {
    // From where the camera is: centring, following or the border may have moved it since the
    // last step, and a refused step must not pile up.
    const Vector3 pos = transform()->position();
    // Subtracting moves the camera against the finger, so the ground seems to follow it: x 5 with
    // m.x 0.2 gives 4.8.
    dragMoveTo = {pos.x - m.x, pos.y, pos.z - m.z};
    dragMoveTo2D = Math_F::Vector3_2D(dragMoveTo);
    if (CouldMoveTo(dragMoveTo2D)) {
        transform()->set_position(dragMoveTo);
        return true;
    }
    WhenCannotMoveTo(dragMoveTo2D);
    return false;
}

void FingerCamera::OnDrag_Normal(engine::DragGesture& drag) {
    if (drag.state != engine::GestureRecognitionState::InProgress || !CouldDrag()) return;
    dragGesture = drag;
    Vector3 m;
    if (!DragStep(drag, m)) return;
    DragTo(m);
}

void FingerCamera::OnDrag_NormalPlus(engine::DragGesture& drag) {
    switch (drag.state) {
        case engine::GestureRecognitionState::InProgress: {
            if (!CouldDrag()) return;
            dragGesture = drag;
            Vector3 m;
            if (!DragStep(drag, m)) return;
            // DragTo subtracts m while the glide adds its step, so the sign is turned here to keep
            // both in one direction.
            dragSmoothDir = {-m.x, -m.z};
            DragTo(m);
            // While the finger still drags, Update must not add a glide of its own.
            DragSmoothCD.Stop();
            return;
        }
        case engine::GestureRecognitionState::Started:
            // A new drag cuts off a glide still running from the last one.
            if (CouldDrag()) DragSmoothCD.Stop();
            return;
        case engine::GestureRecognitionState::Ended:
            // A drag that ends during a pinch starts no glide.
            if (CouldDrag()) {
                DragSmoothCD.ResetOrg(dragSmoothDurationMS);
                DragSmoothCD.Run();
            }
            return;
        default:
            return;
    }
}

Vector2 FingerCamera::ScreenCenter() {
    // Whole-pixel division: a width of 1081 gives 540.
    return {static_cast<float>(engine::Screen::width() / 2),
            static_cast<float>(engine::Screen::height() / 2)};
}

bool FingerCamera::PlaceOnScreen(engine::Transform* rig, const engine::Camera* camera, Vector2 screen,
                                 Vector3 point) {
    if (!rig || !camera) return false;
    engine::Ray r = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
    // Where the ray meets the level of the point, so the point lands exactly there while the rig
    // stays at its height.
    auto at =
        Math_F::GetIntersectWithLineAndPlane(r.origin, r.direction, Vector3::up(), {0.0f, point.y, 0.0f});
    if (!at) return false;
    const Vector3 pos = rig->position();
    // Shifts the rig by the gap between point and hit: rig x 2, point 10 and hit 7 give rig x 5.
    // This relies on the camera moving along with the rig.
    rig->set_position({pos.x + point.x - at->x, pos.y, pos.z + point.z - at->z});
    return true;
}

void FingerCamera::PointAtScreenCenter(Vector3 point) {
    // dragMoveTo follows only when the rig was really placed; otherwise it keeps its value.
    if (PlaceOnScreen(transform(), cacheCam.get(), ScreenCenter(), point))
        dragMoveTo = transform()->position();
}

void FingerCamera::PointAtScreenUpCenter(Vector3 point) {
    // The height is scaled by the configured ratio: 1920 at 0.75 gives 1440.
    const Vector2 screen{
        static_cast<float>(engine::Screen::width() / 2),
        static_cast<float>(engine::Screen::height()) * Config::globalConfig::getInstace().BuildingViewRatioY};
    if (PlaceOnScreen(transform(), cacheCam.get(), screen, point)) dragMoveTo = transform()->position();
}

void FingerCamera::SetRangPos(const std::string& rangePath, Vector3 leftDown, Vector3 leftUp, Vector3 rightUp,
                              Vector3 rightDown) {
    engine::GameObject* range = engine::GameObject::Find(rangePath);
    // A missing range object or corner child is skipped without an error.
    if (!range) return;
    const std::pair<const char*, Vector3> corners[] = {
        {"leftdown", leftDown}, {"leftup", leftUp}, {"rightup", rightUp}, {"rightdown", rightDown}};
    for (const auto& [name, at] : corners)
        if (engine::Transform* child = range->transform()->Find(name)) child->set_position(at);
}

Vector2 FingerCamera::CameraXZ() const {
    return Math_F::Vector3_2D(transform()->position());
}

// Moves without asking CouldMoveTo, so a caller that has to respect the border checks first, as
// the glide does.
void FingerCamera::MoveCamera(Vector3 to) {
    transform()->set_position(to);
    dragMoveTo = to;
}

// Each current value is passed along as the fallback for its field. dragType accepts an integer or
// a string; a string other than "NormalPlus" selects Normal, and other kinds of value leave it
// unchanged.
void FingerCamera::LoadFields(const nlohmann::json& f) {
    using namespace engine::fields;
    if (const nlohmann::json* t = Get(f, "dragType")) {
        if (t->is_number_integer()) dragType = static_cast<DragType>(t->get<int>());
        if (t->is_string())
            dragType = t->get<std::string>() == "NormalPlus" ? DragType::NormalPlus : DragType::Normal;
    }
    dragSensitivity = Read<float>(f, "dragSensitivity", dragSensitivity);
    dragSmoothSpeed = Read<float>(f, "dragSmoothSpeed", dragSmoothSpeed);
    dragSmoothDurationMS = Read<int>(f, "dragSmoothDurationMS", dragSmoothDurationMS);
    crossSensitivity = Read<float>(f, "crossSensitivity", crossSensitivity);
    editorInitPos = ReadVector3(f, "editorInitPos", editorInitPos);
    editorCamLeftUpPos = ReadVector3(f, "editorCamLeftUpPos", editorCamLeftUpPos);
    editorCamRightUpPos = ReadVector3(f, "editorCamRightUpPos", editorCamRightUpPos);
    editorCamLeftDownPos = ReadVector3(f, "editorCamLeftDownPos", editorCamLeftDownPos);
    editorCamRightDownPos = ReadVector3(f, "editorCamRightDownPos", editorCamRightDownPos);
    pinchSensitivity = Read<float>(f, "pinchSensitivity", pinchSensitivity);
    maxOrthographicSize = Read<float>(f, "maxOrthographicSize", maxOrthographicSize);
    minOrthographicSize = Read<float>(f, "minOrthographicSize", minOrthographicSize);
    dragFollowsPointer = Read<bool>(f, "dragFollowsPointer", dragFollowsPointer);
    // OnDrag tests this switch itself, while OnPinch does not.
    set_enabled(Read<bool>(f, "enabled", enabled()));
}
