/*
 * Lets the player switch a consent flag held in PlayerData. BindView copies the stored flag into
 * the toggle without notifying and only then adds the listener, so opening the page saves nothing;
 * each later change goes through OnClickConsentToggle, which does nothing without player data.
 */
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The privacy consent switch, opened from the settings page. The choice holds for this run only.
class UIConsentForm : public UIPage {
  public:
    static constexpr const char* kPageName = "UIConsentForm";

    static constexpr const char* kCloseButton = "Ui/CloseButton";
    static constexpr const char* kConsentToggle = "Ui/ConsentToggle";

    UIConsentForm();

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Button>(kCloseButton),
                UIViewBinding::Of<engine::Toggle>(kConsentToggle)};
    }

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Toggle> consentToggle;

    void BindView(engine::GameObject* view) override;

    void OnClickConsentToggle(bool on);
};
