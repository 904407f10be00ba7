/*
 * Wires the two buttons of the failure page; both close this page and show the start page, and the
 * again button also starts a level.
 */
#include "minigame/FailedPage.h"

#include <string>

#include "minigame/StartPage.h"
#include "ui/PageMgr.h"

FailedPage::FailedPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "UIPrefab/UIGameFail";
}

void FailedPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    returnButton = RegistBtnAndClick(kReturnButton, [this](const std::string&) { OnClickReturnButton(); });
    againButton = RegistBtnAndClick(kAgainButton, [this](const std::string&) { OnClickAgainButton(); });
}

void FailedPage::OnClickReturnButton() {
    PageMgr::ClosePage(this);
    PageMgr::ShowPage<StartPage>();
}

void FailedPage::OnClickAgainButton() {
    PageMgr::ClosePage(this);
    // The same difficulty again, built behind the start page's cover as a first try is.
    PageMgr::ShowPage<StartPage>();
    // hardLevel is read back from the start page, since this page stores no difficulty. If there
    // is no such page, nothing is started.
    if (StartPage* start = PageMgr::GetPage<StartPage>()) start->InitGame(start->hardLevel);
}
