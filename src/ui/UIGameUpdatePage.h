#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class StateShowUpdatePopup;

// Offers the newer version found at start-up. Update opens the store link and leaves the dialog
// up; close hides it and lets the start-up go on.
class UIGameUpdatePage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIGameUpdatePage";

    static constexpr const char* kCloseButton = "UI/UiBg/CloseButton";
    static constexpr const char* kUpdateButton = "UI/UiBg/content/updateButton";

    UIGameUpdatePage();

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Button>(kCloseButton),
                UIViewBinding::Of<engine::Button>(kUpdateButton)};
    }

    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> updateButton;
    // The start-up state that opened the dialog, when the page data is one.
    StateShowUpdatePopup* _state = nullptr;

    void BindView(engine::GameObject* view) override;
    void Active() override;

    void OnClickUpdateButton();
    void OnClickCloseButton();
};
