/*
 * Connects the settings widgets to the sound manager, the translations and the player data. One
 * table of locale codes drives both the list of expected widgets and the registration of the flag
 * buttons. BindView finds the widgets and attaches their handlers first, then sets the switches
 * from the sound manager; after that the handlers carry each change on, and the language and
 * privacy handlers also send an event.
 */
#include "ui/UISettingsPage.h"

#include "ads/GameEventManager.h"
#include "config/I18N.h"
#include "framework/SoundManager.h"
#include "game/core/data/GlobalDataManager.h"
#include "ui/PageMgr.h"
#include "ui/UIConsentForm.h"

// Each code serves three purposes: the flag's object name under kFlagsPath, the locale passed to
// SwitchLocale and the value stored for the player. A new language needs a row, a button field, a
// larger array size and a flag object of the same name.
const std::array<UISettingsPage::LocaleButton, 14> UISettingsPage::kLocaleButtons = {{
    {"de", &UISettingsPage::deButton},
    {"en", &UISettingsPage::enButton},
    {"zh-CN", &UISettingsPage::zhButton},
    {"es", &UISettingsPage::esButton},
    {"fr", &UISettingsPage::frButton},
    {"it", &UISettingsPage::itButton},
    {"ja", &UISettingsPage::jpButton},
    {"ko", &UISettingsPage::koButton},
    {"pt", &UISettingsPage::ptButton},
    {"ru", &UISettingsPage::ruButton},
    {"tr", &UISettingsPage::trButton},
    {"vi", &UISettingsPage::viButton},
    {"pt-BR", &UISettingsPage::brButton},
    {"id", &UISettingsPage::idButton},
}};

UISettingsPage::UISettingsPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UISettingsWindow";
}

std::vector<UIViewBinding> UISettingsPage::ViewBindings() {
    std::vector<UIViewBinding> bindings = {
        UIViewBinding::Of<engine::Button>(kCloseButton), UIViewBinding::Of<engine::Button>(kPrivacyButton),
        UIViewBinding::Of<engine::Toggle>(kMusicToggle), UIViewBinding::Of<engine::Toggle>(kSoundToggle)};
    // The row "de", for example, expects a button at "UI/UiBg/content/flags_locale/de".
    for (const LocaleButton& b : kLocaleButtons)
        bindings.push_back(UIViewBinding::Of<engine::Button>(std::string(kFlagsPath) + b.code));
    return bindings;
}

void UISettingsPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    // Has to come before InitComponent, which can only set switches that have been found.
    RegistAllCompent();
    InitComponent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
}

// Deliberately empty of work: the base refresh is not run, and the switches get their state when
// the view is bound.
void UISettingsPage::Refresh() {}

void UISettingsPage::RegistAllCompent() {
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string&) { OnClickCloseButton(); }));
    privacyButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kPrivacyButton, [this](const std::string&) { OnClickPrivacyButton(); }));
    musicButton = engine::Ref<engine::Toggle>(RegistCompent<engine::Toggle>(kMusicToggle));
    // A layout without this switch leaves the reference empty, and the page works on without it.
    if (musicButton) musicButton->onValueChanged().AddListener([this](bool on) { OnClickMusicToggle(on); });
    sfxButton = engine::Ref<engine::Toggle>(RegistCompent<engine::Toggle>(kSoundToggle));
    if (sfxButton) sfxButton->onValueChanged().AddListener([this](bool on) { OnClickSoundToggle(on); });
    // The click hands over the button's object name, which is the locale code.
    for (const LocaleButton& b : kLocaleButtons)
        this->*b.field = engine::Ref<engine::Button>(
            RegistBtnAndClick(std::string(kFlagsPath) + b.code,
                              [this](const std::string& code) { OnClickSelectLocaleButton(code); }));
}

void UISettingsPage::InitComponent() {
    SoundManager* sound = SoundManager::GetInstance();
    if (!sound) return;
    // The listeners are already attached. If the layout has the switch on while music is off, this
    // turns it off and OnClickMusicToggle(false) mutes music again, which leaves the state
    // unchanged.
    if (musicButton) musicButton->set_isOn(sound->IsMusic());
    if (sfxButton) sfxButton->set_isOn(sound->IsSound());
}

// Switches the texts first, then records the choice in the player data. Either step is skipped
// when its object is missing, but the event is sent regardless.
void UISettingsPage::OnClickSelectLocaleButton(const std::string& code) {
    GlobalDataManager* data = GlobalDataManager::GetInstance();
    if (data->i18n) data->i18n->SwitchLocale(code);
    if (data->playerData) data->playerData->playerZoo.localeId = code;
    GameEventManager::SendEvent("UISettings", {{"change_locale", code}});
}

void UISettingsPage::OnClickMusicToggle(bool on) {
    // The switch says "on" while the manager is asked to mute, hence the negation: on gives
    // MuteMusic(false).
    if (SoundManager* sound = SoundManager::GetInstance()) sound->MuteMusic(!on);
}

void UISettingsPage::OnClickSoundToggle(bool on) {
    if (SoundManager* sound = SoundManager::GetInstance()) sound->MuteSound(!on);
}

void UISettingsPage::OnClickPrivacyButton() {
    PageMgr::ShowPage<UIConsentForm>();
    GameEventManager::SendEvent("UISettings", {{"clicked", "PrivacyButton"}});
}

void UISettingsPage::OnClickCloseButton() {
    Hide();
}
