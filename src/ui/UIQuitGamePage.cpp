/*
 * Wires the quit dialog's buttons when its view is bound: one ends the application, the other two
 * close this page through the page manager.
 */
#include "ui/UIQuitGamePage.h"

#include <string>

#include "engine/core/Application.h"
#include "ui/PageMgr.h"

UIQuitGamePage::UIQuitGamePage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIOutGame";
}

void UIQuitGamePage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    RegistBtnAndClick(kYesButton, [this](const std::string&) { OnClickYes(); });
    RegistBtnAndClick(kNoButton, [this](const std::string&) { OnClickClose(); });
    RegistBtnAndClick(kCloseButton, [this](const std::string&) { OnClickClose(); });
    // Looked up so that a layout missing one of them says so; their texts come from the template.
    for (const char* path : {kTitleText, kYesText, kNoText})
        RegistCompent<engine::Text>(path);
}

void UIQuitGamePage::OnClickYes() {
    engine::Application::Quit();
}

void UIQuitGamePage::OnClickClose() {
    // Names this page, so another page that happens to be on top is not closed in its place.
    PageMgr::ClosePage(this);
}
