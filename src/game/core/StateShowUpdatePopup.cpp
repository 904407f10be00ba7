/*
 * Shows the update dialog and holds the start-up until isReadyToNext is set. The dialog receives
 * this state in a std::any, which must be cast back to exactly StateShowUpdatePopup*.
 */
#include "game/core/StateShowUpdatePopup.h"

#include <any>

#include "engine/Debug.h"
#include "ui/PageMgr.h"
#include "ui/UIGameUpdatePage.h"

void StateShowUpdatePopup::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isReadyToNext; });
}

void StateShowUpdatePopup::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    // The factory is used only while no such page exists; otherwise the typed ShowPage below runs.
    if (updatePageFactory && PageMgr::FindPage(UIGameUpdatePage::kPageName) == nullptr) {
        PageMgr::ShowPage(UIGameUpdatePage::kPageName, updatePageFactory(), std::any(this));
        return;
    }
    PageMgr::ShowPage<UIGameUpdatePage>(std::any(this));
    const UIGameUpdatePage* page = PageMgr::GetPage<UIGameUpdatePage>();
    if (page == nullptr || !page->sceneObject) {
        // Nothing could ever close a dialog whose view did not load.
        engine::Debug::LogError("UIGameUpdatePage has no view; start-up goes on without the update dialog");
        GoNext();
    }
}
