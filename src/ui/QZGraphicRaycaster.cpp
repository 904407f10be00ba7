/*
 * Casts the pointer against the graphics of one canvas and appends at most one result, for the
 * graphic drawn last. Raycast first rules out an inactive canvas and a pointer outside the view,
 * then filters the graphics and ranks the remaining ones by their place in the draw order. Only
 * the winner goes through the facing and distance tests. The two cast lists are members so that
 * their storage is reused from cast to cast.
 */
#include "ui/QZGraphicRaycaster.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Screen.h"
#include "engine/scene/Transform.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

using namespace engine;

void QZGraphicRaycaster::Awake() {
    m_Canvas = Ref<Canvas>(GetComponent<Canvas>());
}

void QZGraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& out) {
    // Awake normally fills this; an empty reference is looked up again here.
    if (!m_Canvas) m_Canvas = Ref<Canvas>(GetComponent<Canvas>());
    Canvas* canvas = m_Canvas.get();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    canvas->rootCanvas()->UpdateCanvasRect();
    std::vector<Graphic*>& graphics = castGraphics_;
    GraphicRegistry::GetGraphicsForCanvas(canvas, graphics);
    if (graphics.empty()) return;

    if (!TargetCamera) TargetCamera = Ref<Camera>(eventCamera());
    Camera* cam = TargetCamera.get();
    Vector2 pos = eventData.position;
    // Without a camera the position is divided by the screen size: x 960 on a 1920 wide screen
    // gives 0.5. The edges 0 and 1 still count as inside.
    Vector3 viewport = cam ? cam->ScreenToViewportPoint({pos.x, pos.y, 0.0f})
                           : Vector3{pos.x / static_cast<float>(Screen::width()),
                                     pos.y / static_cast<float>(Screen::height()), 0.0f};
    if (viewport.x < 0.0f || viewport.x > 1.0f || viewport.y < 0.0f || viewport.y > 1.0f) return;

    // Only the top-most graphic under the pointer counts.
    m_RaycastResults.clear();
    std::vector<Graphic*>& order = castOrder_;  // draw order, worked out on the first candidate
    order.clear();
    Graphic* best = nullptr;
    int bestDepth = -1;
    for (Graphic* g : graphics) {
        if (!g->raycastTarget()) continue;
        RectTransform* rt = g->rectTransform();
        if (!rt || !RectTransformUtility::RectangleContainsScreenPoint(rt, pos, cam)) continue;
        // Measured at the rectangle's own position, so a graphic whose position lies beyond the
        // far plane is skipped as a whole.
        if (cam && cam->WorldToScreenPoint(rt->position()).z > cam->farClipPlane()) continue;
        if (!g->Raycast(pos, cam)) continue;
        // The order is fetched only once a graphic has passed every test above, so a pointer over
        // nothing never pays for it.
        if (order.empty()) GraphicRegistry::GetDrawOrder(canvas->sortingCanvas(), order);
        auto at = std::find(order.begin(), order.end(), g);
        if (at == order.end()) continue;  // not drawn
        int depth = static_cast<int>(at - order.begin());
        m_RaycastResults.push_back(g);
        // Starting from -1 lets the graphic at index 0 win; a later index means drawn later, hence
        // on top.
        if (depth > bestDepth) {
            best = g;
            bestDepth = depth;
        }
    }
    if (!best) return;

    Transform* t = best->transform();
    Vector3 forward = t->forward();
    if (ignoreReversedGraphics()) {
        Vector3 view = cam ? cam->transform()->forward() : Vector3::forward();
        // A winner seen edge-on or from behind ends the cast without a result; the graphics below
        // it are not tried instead.
        if (Vector3::Dot(view, forward) <= 0.0f) return;
    }
    float distance = 0.0f;
    Ray ray = RectTransformUtility::ScreenPointToRay(cam, pos);
    if (cam && canvas->renderMode() != RenderMode::ScreenSpaceOverlay) {
        // Distance along the ray to the graphic's plane: a plane 10 units straight ahead gives 10
        // / 1 = 10. A ray parallel to the plane divides by zero, which the finite check catches,
        // and a negative value lies behind the ray's start.
        distance = Vector3::Dot(forward, t->position() - ray.origin) / Vector3::Dot(forward, ray.direction);
        if (!std::isfinite(distance) || distance < 0.0f) return;
    }
    RaycastResult r;
    r.gameObject = Ref<GameObject>(best->gameObject());
    r.module = Ref<BaseRaycaster>(this);
    r.distance = distance;
    r.screenPosition = pos;
    // Taken before the push, so it is this result's own position in the list shared with earlier
    // results.
    r.index = static_cast<int>(out.size());
    r.depth = bestDepth;
    r.sortingLayer = canvas->sortingLayerID();
    r.sortingOrder = canvas->sortingOrder();
    r.worldPosition = ray.GetPoint(distance);
    r.worldNormal = -forward;
    out.push_back(r);
}
