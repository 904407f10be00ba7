#pragma once
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

// Couples the visitor offer's ad button with the visit button: a click on either runs the visit
// button's listeners.
class AdVisitorsManager : public engine::MonoBehaviour {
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
