/*
 * Turns a pointer position into hits on the graphics of the canvas on the same object. A cast
 * first drops pointers outside the view, then finds how near a blocking collider is, gathers the
 * graphics under the pointer, sorts them by depth and finally drops those turned away or hidden.
 * Hits are appended to a list that may already hold those of other casters, so it must not be
 * cleared here.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Physics.h"
#include "engine/scene/RaycastHit.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// The graphics_ buffer is left out, since a cast fetches its graphics from the registry again.
GraphicRaycaster::GraphicRaycaster(const GraphicRaycaster& other)
    : BaseRaycaster(other),
      ignoreReversedGraphics_(other.ignoreReversedGraphics_),
      blockingObjects_(other.blockingObjects_),
      blockingMask_(other.blockingMask_) {}

Canvas* GraphicRaycaster::canvas() const {
    return GetComponent<Canvas>();
}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = canvas();
    return c ? c->eventCamera() : nullptr;
}

// An overlay canvas with sorting order -5 still ranks above a camera canvas with order 100,
// because the latter reports INT_MIN, as does a caster without a canvas.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = canvas();
    // Overlay canvases draw over everything else, in their sorting order.
    return c && c->renderMode() == RenderMode::ScreenSpaceOverlay ? c->sortingOrder() : INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    return sortOrderPriority();
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& out) {
    Canvas* c = canvas();
    if (!c || !c->isActiveAndEnabled()) return;
    c->rootCanvas()->UpdateCanvasRect();
    std::vector<Graphic*>& graphics = graphics_;
    GraphicRegistry::GetGraphicsForCanvas(c, graphics);
    if (graphics.empty()) return;
    Camera* cam = eventCamera();
    Vector2 pos = eventData.position;

    // Pointers outside the view reach nothing.
    Vector3 viewport = cam ? cam->ScreenToViewportPoint({pos.x, pos.y, 0.0f})
                           : Vector3{pos.x / static_cast<float>(Screen::width()),
                                     pos.y / static_cast<float>(Screen::height()), 0.0f};
    // The edges count as inside: without a camera, on a screen 1920 wide, x = 1920 gives 1.0 and
    // passes while 1921 does not.
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return;

    Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
    // Infinity stands for no blocker, so the distance comparison further down then hides nothing.
    float hitDistance = INFINITY;
    bool cameraCanvas = cam && c->renderMode() != RenderMode::ScreenSpaceOverlay;
    if (cameraCanvas &&
        (blockingObjects_ == BlockingObjects::ThreeD || blockingObjects_ == BlockingObjects::All)) {
        RaycastHit hit;
        // The ray is as long as the gap between the clip planes: near 0.3 and far 1000 give 999.7.
        // To block, a collider's layer must be in both the camera's culling mask and
        // blockingMask_.
        float far = cam->farClipPlane() - cam->nearClipPlane();
        if (Physics::Raycast(ray, hit, far, cam->cullingMask() & blockingMask_)) hitDistance = hit.distance;
    }

    struct Candidate {
        Graphic* g;
        int depth;
    };
    std::vector<Candidate> hits;
    std::vector<Graphic*> order;  // the batch's draw order, for depths; only worked out on a hit
    for (Graphic* g : graphics) {
        if (!g->raycastTarget()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, pos, cam)) continue;
        // Judged by the position of the rect transform, not by the point under the pointer.
        if (cam && cam->WorldToScreenPoint(rt->position()).z > cam->farClipPlane()) continue;
        if (!g->Raycast(pos, cam)) continue;
        // Depths come from the sorting canvas, not from this canvas alone, so hits from nested
        // canvases that share it can be compared.
        if (order.empty()) order = GraphicRegistry::GetDrawOrder(c->sortingCanvas());
        int depth = static_cast<int>(std::find(order.begin(), order.end(), g) - order.begin());
        hits.push_back({g, depth});
    }
    // Depths 4, 9, 7 become 9, 7, 4; equal depths keep the order of the registry.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Candidate& a, const Candidate& b) { return a.depth > b.depth; });

    for (const Candidate& h : hits) {
        Transform* t = h.g->transform();
        Vector3 forward = t->forward();
        if (ignoreReversedGraphics_) {
            // A canvas without a camera is viewed along world forward. A graphic rotated 60
            // degrees from the view gives 0.5 and stays; one turned by 180 gives -1 and is
            // skipped.
            Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
            if (Vector3::Dot(view, forward) <= 0.0f) continue;
        }
        float distance = 0.0f;
        // Distance along the ray to the graphic's plane: a plane 5 units straight ahead gives 5 /
        // 1 = 5. A ray parallel to the plane divides by zero, which the finite check catches, and
        // a negative result lies behind the origin. With a blocker at 4, the graphic at 5 is
        // hidden. Other canvases keep distance 0.
        if (cameraCanvas) {
            distance =
                Vector3::Dot(forward, t->position() - ray.origin) / Vector3::Dot(forward, ray.direction);
            if (!std::isfinite(distance) || distance < 0.0f) continue;
            if (distance > hitDistance) continue;
        }
        RaycastResult r;
        r.gameObject = Ref<GameObject>(h.g->gameObject());
        r.module = Ref<BaseRaycaster>(this);
        r.distance = distance;
        r.screenPosition = pos;
        // Counts across all casters sharing the list: after three earlier hits, the first one here
        // gets 3.
        r.index = static_cast<int>(out.size());
        r.depth = h.depth;
        r.sortingLayer = c->sortingLayerID();
        r.sortingOrder = c->sortingOrder();
        r.worldPosition = ray.GetPoint(distance);
        r.worldNormal = -forward;
        out.push_back(r);
    }
}

void GraphicRaycaster::LoadFields(const nlohmann::json& f) {
    ignoreReversedGraphics_ = fields::Read<bool>(f, "ignoreReversedGraphics", ignoreReversedGraphics_);
    // Text matching none of the four names leaves the current blocking mode as it was.
    std::string b = fields::Read<std::string>(f, "blockingObjects", "");
    if (b == "None") blockingObjects_ = BlockingObjects::None;
    if (b == "TwoD") blockingObjects_ = BlockingObjects::TwoD;
    if (b == "ThreeD") blockingObjects_ = BlockingObjects::ThreeD;
    if (b == "All") blockingObjects_ = BlockingObjects::All;
    blockingMask_ = fields::Read<int>(f, "blockingMask", blockingMask_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
