/*
 * Declares the settings page, its widget paths and the references filled when the view is bound.
 * The language buttons are separate fields, and a table of codes and pointers to members lets the
 * code treat them as a list.
 */
#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Music and sound switches, the fourteen language flags and the way to the privacy consent page.
class UISettingsPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UISettingsPage";

    // Paths within the page's view; they must match the object names in the layout, as both
    // ViewBindings and RegistAllCompent use them.
    static constexpr const char* kCloseButton = "UI/CloseButton";
    static constexpr const char* kPrivacyButton = "UI/UiBg/content/privacyButton";
    static constexpr const char* kMusicToggle = "UI/UiBg/content/musicButton";
    static constexpr const char* kSoundToggle = "UI/UiBg/content/soundButton";
    // Each flag button is named by the locale it selects.
    static constexpr const char* kFlagsPath = "UI/UiBg/content/flags_locale/";

    // Pairs a locale code with the field holding its button. The pointer to member names the field
    // without needing a page object, so the table can be static.
    struct LocaleButton {
        const char* code;
        engine::Ref<engine::Button> UISettingsPage::*field;
    };
    static const std::array<LocaleButton, 14> kLocaleButtons;

    UISettingsPage();

    static std::vector<UIViewBinding> ViewBindings();

    // RegistAllCompent fills these references.
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> privacyButton;
    engine::Ref<engine::Toggle> musicButton;
    engine::Ref<engine::Button> deButton;
    engine::Ref<engine::Button> enButton;
    // Selects "zh-CN"; the field name is shorter than the code.
    engine::Ref<engine::Button> zhButton;
    engine::Ref<engine::Button> esButton;
    engine::Ref<engine::Button> frButton;
    engine::Ref<engine::Button> itButton;
    // Its locale code is "ja", not "jp".
    engine::Ref<engine::Button> jpButton;
    engine::Ref<engine::Button> koButton;
    engine::Ref<engine::Button> ptButton;
    engine::Ref<engine::Button> ruButton;
    engine::Ref<engine::Button> trButton;
    engine::Ref<engine::Button> viButton;
    // Brazilian Portuguese, "pt-BR"; ptButton selects plain "pt".
    engine::Ref<engine::Button> brButton;
    engine::Ref<engine::Button> idButton;
    // A switch like musicButton, found at kSoundToggle.
    engine::Ref<engine::Toggle> sfxButton;

    void BindView(engine::GameObject* view) override;
    void Refresh() override;

    // Run once for each bound view: it adds listeners, so a repeat on the same view would attach
    // the switch handlers twice.
    void RegistAllCompent();
    // The switches show the sound manager's state; a switch that changes here runs its handler.
    void InitComponent();

    void OnClickSelectLocaleButton(const std::string& code);
    void OnClickMusicToggle(bool on);
    void OnClickSoundToggle(bool on);
    void OnClickPrivacyButton();
    void OnClickCloseButton();
};
