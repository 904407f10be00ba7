#pragma once
#include <vector>

#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The heads-up screen over the zoo. Its widgets and behaviour are not part of the game yet; the
// page exists so that the start-up can show it by name.
class UIMainPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIMainPage";

    UIMainPage()
        : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
        uiPath = "uiprefab/UIMain";
    }

    static std::vector<UIViewBinding> ViewBindings() { return {}; }
};
