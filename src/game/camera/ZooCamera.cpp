/*
 * Limits a finger camera to a polygon on the ground and resizes that polygon as the zoo grows. The
 * load message resets the camera and builds cameraArea from four corners; each later extension
 * message shifts the two upper corners and builds it again. CouldMoveTo tests a target against
 * that area, and WhenCannotMoveTo finds the nearby border and either places the camera on it or
 * turns the glide along it. Outside game mode none of these limits apply. Ground points are
 * Vector2 values whose y is the world's z.
 */
#include "game/camera/ZooCamera.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "config/globalConfig.h"
#include "config/groupConfig.h"
#include "engine/scene/GameObject.h"
#include "framework/Math_F.h"
#include "framework/MessageManager.h"
#include "framework/messages/BroadcastOpenNewLittleZoo.h"
#include "framework/messages/GameMessageDefine.h"
#include "game/core/boot/LoadingMgr.h"
#include "game/core/boot/ZooGameLoader.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kBorderStep = 0.5f;  // how far past the camera the border is looked for
constexpr float kCornerNear = 0.5f;  // a border point this close to a corner turns along its edge
// A shorter step than this has no usable direction, so a zero one is used.
constexpr float kMinDirection = 1e-5f;

// Projects p onto the line and clamps the result to the segment. For a = (0, 0) and b = (10, 0), p
// = (3, 4) gives t = 0.3 and the point (3, 0), while p = (-2, 1) gives t = -0.2, clamped to 0, and
// so a itself.
Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.sqrMagnitude();
    // Both ends coincide: the division below would be by zero.
    if (len2 <= 0.0f) return a;
    const float t = std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * t;
}

// The modulo joins the last corner to the first, closing the outline. An empty area gives the
// largest float.
float DistanceToBorder(Vector2 p, const std::vector<Vector2>& area) {
    float best = std::numeric_limits<float>::max();
    for (size_t i = 0; i < area.size(); ++i) {
        const Vector2 c = ClosestOnSegment(p, area[i], area[(i + 1) % area.size()]);
        best = std::min(best, Vector2::Distance(p, c));
    }
    return best;
}

}  // namespace

// Without a LoadingMgr the camera counts as being in game mode.
bool ZooCamera::InGameMode() const {
    const LoadingMgr* loading = LoadingMgr::Inst();
    return !loading || loading->runTimeLoaderType == RunTimeLoaderType::Game;
}

void ZooCamera::Update() {
    FingerCamera::Update();
}

void ZooCamera::Init() {
    if (!InGameMode()) SetRange();
    subscriptions_.Listen(
        this, Subscriptions::On<&ZooCamera::OnLoadZooSceneFinished>(GameMessageDefine::LoadZooSceneFinished),
        Subscriptions::On<&ZooCamera::OnBroadcastOpenNewLittleZoo>(
            GameMessageDefine::BroadcastOpenNewLittleZoo));
}

void ZooCamera::OnDestroy() {
    // The bus outlives the scene: a handler left behind would call a destroyed camera.
    subscriptions_.Drop();
    FingerCamera::OnDestroy();
}

void ZooCamera::OnPinch(engine::PinchGesture& pinch) {
    const LoadingMgr* loading = LoadingMgr::Inst();
    if (InGameMode() && !(loading && loading->debugCamera)) {
        FingerCamera::OnPinch(pinch);
        return;
    }
    // Editor mode and the debug camera zoom without limits.
    if (pinch.phase == engine::ContinuousGesturePhase::Started) pinching = true;
    if (pinch.phase == engine::ContinuousGesturePhase::Ended) pinching = false;
    if (pinch.phase == engine::ContinuousGesturePhase::Updated && pinching && cacheCam.get())
        cacheCam->set_orthographicSize(cacheCam->orthographicSize() + PinchSizeChange(pinch));
}

bool ZooCamera::CouldMoveTo(Vector2 target) {
    if (!InGameMode()) return true;
    if (Math_F::IsPointInPolygon(target, cameraArea)) return true;
    const Vector2 at = CameraXZ();
    // Fewer than three corners enclose nothing, and a camera already inside may not step out: both
    // are refused.
    if (cameraArea.size() < 3 || Math_F::IsPointInPolygon(at, cameraArea)) return false;
    // A camera 10 units outside may step to a point 8 units from the border but not to one 12
    // away; an equal distance is refused too.
    return DistanceToBorder(target, cameraArea) < DistanceToBorder(at, cameraArea);
}

void ZooCamera::WhenCannotMoveTo(Vector2 target) {
    if (cameraArea.size() < 3) return;  // no area before the zoo has loaded
    const Vector2 c = CameraXZ();
    const Vector2 toward = target - c;
    const Vector2 dir = toward.magnitude() <= kMinDirection ? Vector2{} : toward.normalized();
    // The probe lies just ahead of the camera, not at the target, so a far target cannot select a
    // border edge far from the camera. With no direction it is the camera's own position.
    const Vector2 q = c + dir * kBorderStep;
    Vector2 a, b;
    int ai = -1, bi = -1;
    Math_F::GetClosestCrossPoint(q, cameraArea, a, ai, b, bi);
    // The closest point of that border edge (the edge's line may pass its corner).
    const Vector2 border = ClosestOnSegment(q, a, b);
    // The first corner within reach wins; -1 means the border point lies along an edge.
    int corner = -1;
    for (size_t k = 0; k < cameraArea.size() && corner < 0; ++k)
        if (Math_F::Approximate2D(border, cameraArea[k], kCornerNear)) corner = static_cast<int>(k);
    Vector2 along;
    if (corner >= 0) {
        const Vector2 from = cameraArea[static_cast<size_t>(corner)];
        // Takes the edge that leaves this corner in list order. From corner 3 the index wraps: (3
        // + 1) % 4 = 0.
        const Vector2 to = cameraArea[(static_cast<size_t>(corner) + 1) % cameraArea.size()];
        along = (to - from).normalized();
    }
    switch (dragType) {
        case DragType::Normal: {
            // Only the ground position changes; the camera keeps its height.
            const Vector3 pos = transform()->position();
            MoveCamera({border.x, pos.y, border.y});
            return;
        }
        case DragType::NormalPlus:
            if (corner >= 0) {
                dragSmoothDir = along * crossSensitivity;
            } else {
                dragSmoothDir = (b - a).normalized() * crossSensitivity;
                // The edge may run against the drag. A drag toward (1, 0) on an edge running
                // toward (-1, 0) has a negative dot product, so the glide is reversed to go with
                // the finger.
                if (Vector2::Dot(dragSmoothDir, dir) < 0.0f) dragSmoothDir = -dragSmoothDir;
            }
            return;
    }
    throw std::runtime_error(fmt::format("不支持滑动类型{0}", static_cast<int>(dragType)));
}

void ZooCamera::SetRange() {
    FingerCamera::SetRange();
    SetRangPos("camer_range/game_pos_range", editorCamLeftDownPos, gameCamLeftUpPos, gameCamRightUpPos,
               editorCamRightDownPos);
}

bool ZooCamera::IsPointOnUI() {
    return FingerCamera::IsPointOnUI();
}

int ZooCamera::GetLoadGroup() {
    const ZooGameLoader* loader = ZooGameLoader::GetInstanceIfAny();
    return loader ? static_cast<int>(loader->loadGroup.size()) : 0;
}

// Sums the ground of each configured group missing from the loader's list. With grounds of 0, 10
// and 20 for groups 1 to 3 and groups 1 and 2 loaded, the result is 20. Without a loader no group
// counts as loaded, so all their ground is summed.
float ZooCamera::GetUnloadedGroundSize() {
    static const std::vector<int> none;
    const ZooGameLoader* loader = ZooGameLoader::GetInstanceIfAny();
    const std::vector<int>& loaded = loader ? loader->loadGroup : none;
    const auto& groups = Config::groupConfig::getInstace();
    float sum = 0.0f;
    for (int id = 1; id <= Config::globalConfig::getInstace().InitMaxGroupNum; ++id) {
        const Config::groupCell* row = groups.getCell(id);
        if (!row || row->groundsize <= 0.0f) continue;  // the base group has no ground of its own
        if (std::find(loaded.begin(), loaded.end(), id) == loaded.end()) sum += row->groundsize;
    }
    return sum;
}

// cameraArea holds copies, so this must run after every change to the game corners. The order goes
// round the outline, because neighbours in the list are treated as edges.
void ZooCamera::RebuildArea() {
    cameraArea = {Math_F::Vector3_2D(editorCamLeftDownPos), Math_F::Vector3_2D(gameCamLeftUpPos),
                  Math_F::Vector3_2D(gameCamRightUpPos), Math_F::Vector3_2D(editorCamRightDownPos)};
}

void ZooCamera::OnLoadZooSceneFinished(Message*) {
    transform()->set_position(editorInitPos);
    if (cacheCam.get()) cacheCam->set_orthographicSize(maxOrthographicSize);
    // Keeps the drag target in step with the position just set.
    dragMoveTo = transform()->position();
    if (!InGameMode()) return;
    // Each group not loaded yet holds back its own ground: the last two groups are twice as wide.
    offset = GetUnloadedGroundSize();
    // Starts from the editor corners instead of the current ones, so a repeated load does not add
    // the offset twice. An upper x of -100 with 30 units unloaded becomes -70; extending by a
    // group of 10 then makes it -80.
    gameCamLeftUpPos = editorCamLeftUpPos + Vector3{offset, 0.0f, 0.0f};
    gameCamRightUpPos = editorCamRightUpPos + Vector3{offset, 0.0f, 0.0f};
    RebuildArea();
    if (engine::GameObject* range = engine::GameObject::Find("camer_range")) range->SetActive(false);
}

void ZooCamera::OnBroadcastOpenNewLittleZoo(Message* msg) {
    const auto* opened = dynamic_cast<BroadcastOpenNewLittleZoo*>(msg);
    // A message of another type, or an opening that does not extend the scene, leaves the area
    // alone.
    if (opened && opened->isTriggerExtend) WhenExtendScene(opened->triggerLoadGroupID);
}

// Undoes one group's share of the load offset. Each call subtracts again, so a group must be
// passed once only.
void ZooCamera::WhenExtendScene(int groupID) {
    if (!InGameMode()) return;
    const Config::groupCell* row = Config::groupConfig::getInstace().getCell(groupID);
    if (!row) return;
    gameCamLeftUpPos.x -= row->groundsize;
    gameCamRightUpPos.x -= row->groundsize;
    RebuildArea();
}
