/*
 * Declares the quit dialog together with the widget paths it depends on. The same path constants
 * serve ViewBindings, which states the component expected at each path, and BindView, which looks
 * the widgets up.
 */
#pragma once
#include <vector>

#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Asks whether to leave the game: Yes quits the application, No and the close button close the
// dialog.
class UIQuitGamePage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIQuitGamePage";

    static constexpr const char* kYesButton = "UiBgMask/TipsGroup/ButtonGroup/YesButton";
    static constexpr const char* kNoButton = "UiBgMask/TipsGroup/ButtonGroup/NoButton";
    static constexpr const char* kCloseButton = "UiBgMask/TipsGroup/AdvertTipsBg/CloseButton";
    static constexpr const char* kTitleText = "UiBgMask/TipsGroup/AdvertTipsBg/TitleText";
    // The captions are children of the buttons, so renaming a button in the layout means changing
    // two paths here.
    static constexpr const char* kYesText = "UiBgMask/TipsGroup/ButtonGroup/YesButton/ButtonText";
    static constexpr const char* kNoText = "UiBgMask/TipsGroup/ButtonGroup/NoButton/ButtonText";

    UIQuitGamePage();

    // Has to stay in step with BindView: each path looked up there is listed here with the same
    // component type.
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Button>(kYesButton),   UIViewBinding::Of<engine::Button>(kNoButton),
                UIViewBinding::Of<engine::Button>(kCloseButton), UIViewBinding::Of<engine::Text>(kTitleText),
                UIViewBinding::Of<engine::Text>(kYesText),       UIViewBinding::Of<engine::Text>(kNoText)};
    }

    void BindView(engine::GameObject* view) override;

    void OnClickYes();
    void OnClickClose();
};
