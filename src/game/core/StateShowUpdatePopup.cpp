#include "game/core/StateShowUpdatePopup.h"

#include <any>

#include "engine/Debug.h"
#include "ui/PageMgr.h"

void StateShowUpdatePopup::AddAllConvertCond() {
    AddConvertCond(kNextStateId, [this] { return isReadyToNext; });
}

void StateShowUpdatePopup::Enter(int preStateName) {
    FSMState::Enter(preStateName);
    constexpr const char* kPage = "UIGameUpdatePage";
    std::shared_ptr<UIPage> page;
    if (PageMgr::FindPage(kPage) == nullptr && updatePageFactory) page = updatePageFactory();
    if (PageMgr::FindPage(kPage) == nullptr && page == nullptr) {
        // Nothing could ever close a dialog that is not there.
        engine::Debug::LogError(
            "UIGameUpdatePage is not available; start-up goes on without the update dialog");
        GoNext();
        return;
    }
    PageMgr::ShowPage(kPage, page, std::any(this));
}
