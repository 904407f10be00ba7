#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"

// The persistent "UIRoot": the interface camera, the five canvas layers the pages and prompts go
// under, and the event system. Built on first use of Instance and kept across scene loads.
class UIRoot : public engine::ScriptBehaviour {
  public:
    // The "UI" layer everything of the root is on.
    static constexpr int kUILayer = 5;

    engine::Ref<engine::Transform> root;
    engine::Ref<engine::Transform> fixedRoot;
    engine::Ref<engine::Transform> normalRoot;
    engine::Ref<engine::Transform> popupRoot;
    engine::Ref<engine::Transform> maskRoot;
    engine::Ref<engine::Transform> promptRoot;
    engine::Ref<engine::Camera> uiCamera;
    engine::Ref<engine::EventSystem> m_Sys;

    // The instance, built first when there is none (never made, or destroyed).
    static UIRoot* Instance();
    static void InitRoot();
    // A canvas object "canvas" under `parent` stretched over it, seen through `camera`, drawn at
    // `sortingOrder`, with the page ray caster and the 720 × 1280 scaler.
    static engine::GameObject* CreateSubCanvasForRoot(engine::Transform* parent, int sortingOrder,
                                                      engine::Camera* camera);

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<UIRoot> m_Instance;
};
