#include "ads/AdVisitorsManager.h"

AdVisitorsManager* AdVisitorsManager::Instance = nullptr;

void AdVisitorsManager::Awake() {
    Instance = this;
}

void AdVisitorsManager::Start() {
    if (!adButton || !visitButton) return;
    // The ad button's own listeners give way to the visit button's, bound and added alike.
    adButton->set_onClick(engine::Button::ButtonClickedEvent());
    engine::Ref<engine::Button> visit = visitButton;
    adButton->onClick().AddListener([visit] {
        if (visit) visit->onClick().Invoke();
    });
}

void AdVisitorsManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AdVisitorsManager::OpenPopup() {
    if (popup) popup->SetActive(true);
}

void AdVisitorsManager::ClosePopup() {
    if (popup) popup->SetActive(false);
}
