/*
 * Builds the object tree that carries the interface: a root, an orthographic camera, five canvases
 * that all use this camera, and an event system. Instance triggers the build when no root is
 * registered; Awake registers the new root and OnDestroy removes it, so a later call can build
 * another.
 */
#include "ui/UIRoot.h"

#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "ui/QZGraphicRaycaster.h"

UIRoot* UIRoot::Instance() {
    // InitRoot does not set m_Instance itself. Awake does, and it has to run while the component
    // is added, or the line below would return null.
    if (!m_Instance) InitRoot();
    return m_Instance.get();
}

void UIRoot::Awake() {
    m_Instance = engine::Ref<UIRoot>(this);
}

void UIRoot::OnDestroy() {
    // Only the registered root clears the entry, so destroying an older one does not unregister
    // its successor.
    if (m_Instance.get() == this) m_Instance.reset();
}

void UIRoot::InitRoot() {
    using namespace engine;
    GameObject* rootObj = GameObject::Create("UIRoot");
    rootObj->set_layer(kUILayer);
    rootObj->AddComponent<RectTransform>();
    UIRoot* ui = rootObj->AddComponent<UIRoot>();
    ui->root = Ref<Transform>(rootObj->transform());

    GameObject* camObj = GameObject::Create("UICamera", rootObj->transform());
    camObj->set_layer(kUILayer);
    camObj->transform()->set_localPosition({0.0f, 0.0f, -100.0f});
    auto* cam = camObj->AddComponent<Camera>();
    // Clearing depth only keeps the picture already drawn, so the scene stays visible behind the
    // interface.
    cam->set_clearFlags(CameraClearFlags::Depth);
    cam->set_orthographic(true);
    cam->set_depth(5.0f);
    // With the camera at z -100, the planes at -50 and 200 cover z -150 to 100 in the root's
    // space, on both sides of the canvases.
    cam->set_nearClipPlane(-50.0f);
    cam->set_farClipPlane(200.0f);
    // 1 << 5 is 32, the bit of the interface layer alone; objects on other layers are not drawn by
    // this camera.
    cam->set_cullingMask(1 << kUILayer);
    ui->uiCamera = Ref<Camera>(cam);

    // The pointer to member lets one loop create each canvas and store it in its own field.
    struct Layer {
        Ref<Transform> UIRoot::*field;
        int order;
        const char* name;
    };
    // A higher order is drawn on top: pages at 0, 10 and 20, the mask at 30, and prompts at 700,
    // far above them all.
    for (const Layer& l :
         {Layer{&UIRoot::normalRoot, 0, "NormalRoot"}, Layer{&UIRoot::fixedRoot, 10, "FixedRoot"},
          Layer{&UIRoot::popupRoot, 20, "PopupRoot"}, Layer{&UIRoot::maskRoot, 30, "MaskRoot"},
          Layer{&UIRoot::promptRoot, 700, "promptRoot"}}) {
        GameObject* canvas = CreateSubCanvasForRoot(rootObj->transform(), l.order, cam);
        canvas->set_name(l.name);
        canvas->transform()->set_localScale({1.0f, 1.0f, 1.0f});
        ui->*l.field = Ref<Transform>(canvas->transform());
    }

    GameObject* esObj = GameObject::Create("EventSystem", rootObj->transform());
    esObj->set_layer(kUILayer);
    esObj->transform()->set_localScale({1.0f, 1.0f, 1.0f});
    esObj->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    // Our event system reads the pointer input itself: no separate input module.
    ui->m_Sys = Ref<EventSystem>(esObj->AddComponent<EventSystem>());

    // Covers the children too, so the camera, canvases and event system survive scene loads with
    // the root.
    Object::DontDestroyOnLoad(rootObj);
}

engine::GameObject* UIRoot::CreateSubCanvasForRoot(engine::Transform* parent, int sortingOrder,
                                                   engine::Camera* camera) {
    using namespace engine;
    GameObject* go = GameObject::Create("canvas", parent);
    go->set_layer(kUILayer);
    auto* rt = go->AddComponent<RectTransform>();
    // The inset calls set the size to zero but also pull the anchors to one edge. The anchors must
    // therefore be spread afterwards; in the opposite order the canvas would collapse to nothing.
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0.0f, 0.0f);
    rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 0.0f, 0.0f);
    rt->set_anchorMin({0.0f, 0.0f});
    rt->set_anchorMax({1.0f, 1.0f});
    auto* canvas = go->AddComponent<Canvas>();
    canvas->set_renderMode(RenderMode::ScreenSpaceCamera);
    canvas->set_pixelPerfect(false);
    canvas->set_sortingOrder(sortingOrder);
    canvas->set_worldCamera(camera);
    go->AddComponent<QZGraphicRaycaster>()->set_blockingObjects(GraphicRaycaster::BlockingObjects::TwoD);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->set_uiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->set_referenceResolution({720.0f, 1280.0f});
    // Expand uses the smaller of the two ratios, so at least 720 × 1280 units always fit. A 1080 ×
    // 2400 screen gives min(1.5, 1.875) = 1.5 and a canvas of 720 × 1600.
    scaler->set_screenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
    return go;
}
