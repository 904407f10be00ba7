/*
 * Shows an update dialog during start-up and takes the waiting start-up state as its page data.
 * Active picks that state out, and the close button is the one path here that calls its GoNext.
 */
#include "ui/UIGameUpdatePage.h"

#include <any>
#include <string>

#include "ads/GameEventManager.h"
#include "config/globalConfig.h"
#include "engine/core/Application.h"
#include "game/core/boot/StateShowUpdatePopup.h"

UIGameUpdatePage::UIGameUpdatePage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIGameUpdateWindow";
}

void UIGameUpdatePage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string&) { OnClickCloseButton(); }));
    updateButton = engine::Ref<engine::Button>(RegistCompent<engine::Button>(kUpdateButton));
    // Added to the button's listeners, without the press animation or the button sound.
    if (updateButton) updateButton->onClick().AddListener([this] { OnClickUpdateButton(); });
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
}

void UIGameUpdatePage::Active() {
    UIPage::Active();
    // The pointer form of any_cast gives null instead of throwing when the data is empty or of
    // another type. _state is set on each showing, so no pointer from an earlier one remains.
    StateShowUpdatePopup* const* state = std::any_cast<StateShowUpdatePopup*>(&m_data);
    _state = state != nullptr ? *state : nullptr;
}

void UIGameUpdatePage::OnClickUpdateButton() {
    const std::string& url = Config::globalConfig::getInstace().GameUpdateAndroidUrl;
    // Sent before the link is opened, because that can move the app to the background.
    GameEventManager::SendEvent("UpdateInitiated",
                                {{"url", url}, {"local_version", engine::Application::version()}});
    engine::Application::OpenURL(url);
}

void UIGameUpdatePage::OnClickCloseButton() {
    Hide();
    if (_state != nullptr) _state->GoNext();
}
