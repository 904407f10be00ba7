#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// Opening page of the next enclosure, its id as the page data: the stars it needs, what it would
// earn a minute, and the open button, on while the stars suffice.
class UIBuildOpenPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIBuildOpenPage";

    static constexpr const char* kOpenButton = "UpButtonGroup/AdvertPalyButton";
    static constexpr const char* kNeedNumText = "UpButtonGroup/AdvertPalyButton/NeedNumText";
    static constexpr const char* kOpenButtonText = "UpButtonGroup/AdvertPalyButton/OpenButtonText";
    static constexpr const char* kCloseButton = "UpButtonGroup/CloseButton";
    static constexpr const char* kTitleText = "UpButtonGroup/TitleText";
    static constexpr const char* kWordText = "UpButtonGroup/WordText";
    static constexpr const char* kRewardText = "UpButtonGroup/GameObject/RewardText";
    static constexpr const char* kTouristIcon = "UpButtonGroup/TouristIcon";

    UIBuildOpenPage();

    static std::vector<UIViewBinding> ViewBindings() {
        using B = UIViewBinding;
        return {B::Of<engine::Button>(kOpenButton),
                B::Of<engine::Text>(kNeedNumText),
                B::Of<engine::Text>(kOpenButtonText),
                B::Of<engine::Button>(kCloseButton),
                B::Of<engine::Text>(kTitleText),
                B::Of<engine::Text>(kWordText),
                B::Of<engine::Text>(kRewardText),
                B::Of<engine::Image>(kTouristIcon),
                B::Child(std::string(kOpenButton) + "/ButtonBg_1"),
                B::Child(std::string(kOpenButton) + "/ButtonBg_2")};
    }

    int littleZooID = 0;
    int needStar = 0;
    int playerStar = 0;
    engine::Ref<engine::Button> advertPalyButton;
    engine::Ref<engine::Text> needNumText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> wordText;
    engine::Ref<engine::Text> openButtonText;
    engine::Ref<engine::Text> rewardText;
    engine::Ref<engine::Image> touristIcon;

    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    // Like the other building pages: the main screen's buttons come back and the tap router forgets
    // the page.
    void Hide() override;
    void OnLocaleChanged() override;

    void RegistAllCompent();
    void InitData();
    void InitCompent();
    void IsHide(const std::string& name);
    void OnClickAddZool(const std::string& name);

  private:
    bool hasEnclosure_ = false;
};
