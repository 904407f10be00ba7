#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

// Couples the visitor offer's ad button with the visit button: a click on either runs the visit
// button's listeners.
class AdVisitorsManager : public engine::ScriptBehaviour {
  public:
    // Null until one wakes.
    static AdVisitorsManager* Instance;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Button> adButton;
    engine::Ref<engine::Button> visitButton;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }

    void OpenPopup();
    void ClosePopup();
};
