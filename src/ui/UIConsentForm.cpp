#include "ui/UIConsentForm.h"

#include <string>

#include "game/core/data/GlobalDataManager.h"

UIConsentForm::UIConsentForm()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIConsentForm";
}

void UIConsentForm::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    closeButton =
        engine::Ref<engine::Button>(RegistBtnAndClick(kCloseButton, [this](const std::string&) { Hide(); }));
    consentToggle = engine::Ref<engine::Toggle>(RegistCompent<engine::Toggle>(kConsentToggle));
    if (consentToggle) {
        // The switch starts at the choice already made this run; only the switch changes it.
        if (PlayerData* playerData = GlobalDataManager::GetInstance()->playerData.get())
            consentToggle->SetIsOnWithoutNotify(playerData->isConsent);
        consentToggle->onValueChanged().AddListener([this](bool on) { OnClickConsentToggle(on); });
    }
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
}

void UIConsentForm::OnClickConsentToggle(bool on) {
    PlayerData* playerData = GlobalDataManager::GetInstance()->playerData.get();
    if (playerData == nullptr) return;
    playerData->isConsent = on;
    // A privacy choice holds from the moment it is made, not from the next save.
    PlayerData::Save(*playerData);
}
