#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "framework/Subscriptions.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class Message;
class PlayerData;

// New-animal page: the animal a level stage just brought, turned by the show camera and shown
// in the page's raw image, with the gold, the stars and the earnings per minute. Its data is the
// animal's resource id.
class UIReceivePage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIReceivePage";

    static constexpr const char* kShowImage = "RawImage";
    static constexpr const char* kCloseButton = "ReceiveBg/CloseButton";
    static constexpr const char* kEarningsText = "ReceiveBg/MoneyGroup/Money_1/Text";
    static constexpr const char* kGoldText = "ReceiveBg/MoneyGroup/Money_2/Text";
    static constexpr const char* kDiamondText = "ReceiveBg/MoneyGroup/Money_3/Text";
    static constexpr const char* kGlow = "ReceiveBg/Fx_Glow";
    // Seconds from the close button to the page going away.
    static constexpr float kHideDelay = 0.3f;

    UIReceivePage();
    ~UIReceivePage() override;

    static std::vector<UIViewBinding> ViewBindings() {
        return {UIViewBinding::Of<engine::RawImage>(kShowImage),
                UIViewBinding::Of<engine::Button>(kCloseButton),
                UIViewBinding::Of<engine::Text>(kEarningsText),
                UIViewBinding::Of<engine::Text>(kGoldText),
                UIViewBinding::Of<engine::Text>(kDiamondText),
                UIViewBinding::Of<engine::ParticleSystem>(kGlow)};
    }

    engine::Ref<engine::RawImage> showImage;
    engine::Ref<engine::Button> closeButton;
    PlayerData* playerData = nullptr;
    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    engine::Ref<engine::ParticleSystem> particleSystem;
    engine::Ref<engine::GameObject> animalShowCamera;
    engine::Ref<engine::GameObject> mainCamera;

    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    // Cameras on, texts drawn, the glow played and the animal's model put in front of the show camera.
    void InitComment();
    void CloseButtonHideUI(const std::string& name);
    void OnBroadcastCoinOfPlayerData(Message* msg);
    void OnBroadcastStarOfPlayerData(Message* msg);

  private:
    // The rig's cameras of the zoo scene now loaded (the scene may have been loaded again).
    void FindCameras();
    void DrawGold();
    void DrawStars();

    Subscriptions subscriptions_;
    engine::Timer hideTimer_;
};
