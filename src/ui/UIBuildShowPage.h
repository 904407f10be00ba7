#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Showcase of a newly opened enclosure: the orbit camera circles it with the celebration effect
// standing at it, until OK (in the tutorial: about five seconds) leads on to the enclosure's page.
// Its data is the enclosure id.
class UIBuildShowPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIBuildShowPage";

    static constexpr const char* kEffectMount = "UIBg/Effect";
    static constexpr const char* kOkButton = "UIBg/UIShowGroup/OkButton";
    static constexpr const char* kButtonText = "UIBg/UIShowGroup/OkButton/ButtonText";
    static constexpr const char* kEffectNode = "UIBg/UIShowGroup/OkButton/effectNode";
    // Seconds from OK to the page going away.
    static constexpr float kHideDelay = 0.2f;

    UIBuildShowPage();
    ~UIBuildShowPage() override;

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Child(kEffectMount), UIViewBinding::Of<engine::Button>(kOkButton),
                UIViewBinding::Of<engine::Text>(kButtonText), UIViewBinding::Child(kEffectNode)};
    }

    engine::Ref<engine::Transform> zooBuildShow;
    engine::Ref<engine::GameObject> BuildUpEffect;
    engine::Ref<engine::GameObject> rotationCamera;
    engine::Ref<engine::GameObject> mainCamera;
    engine::Ref<engine::Button> buttonHide;
    engine::Ref<engine::Text> buttonText;
    engine::Ref<engine::Transform> effectNode;
    // Milliseconds until the tutorial's showcase closes by itself; once for the page's life.
    int timeTick = 5000;

    void Tick(int deltaTimeMS) override;
    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;
    void OnLocaleChanged() override;

    // Orbit camera on instead of the main one, the celebration effect standing at the enclosure.
    void InitCompent();
    void HideUI(const std::string& name);
    void DestroyEffectChild();

  private:
    void FindCameras();

    engine::Timer hideTimer_;
};
