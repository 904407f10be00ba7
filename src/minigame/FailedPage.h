/*
 * Declares the failure page and the two button paths it shares between its binding list and its
 * lookup.
 */
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The failure page: try the same difficulty again, or go back to the choice of difficulties.
class FailedPage : public UIPage {
  public:
    static constexpr const char* kPageName = "FailedPage";
    static constexpr const char* kReturnButton = "ButtonGroup/ReturnButton/Button";
    static constexpr const char* kAgainButton = "ButtonGroup/AgainButton/Button";

    FailedPage();
    // Names the same two paths that BindView registers, through the same constants, so a renamed
    // button needs a change in one place.
    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::Button>(kReturnButton),
                UIViewBinding::Of<engine::Button>(kAgainButton)};
    }

    engine::Ref<engine::Button> returnButton;
    engine::Ref<engine::Button> againButton;

    void BindView(engine::GameObject* view) override;
    void OnClickReturnButton();
    void OnClickAgainButton();
    void Init() {}
};
