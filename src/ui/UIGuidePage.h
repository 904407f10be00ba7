#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/loop/ZooGuide.h"
#include "ui/UIGuideHooks.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class EntityMovable;
class PlayerZoo;
class TyperTest;

// The tutorial of a new game: a secretary's dialog whose text types itself out, tapped on step by
// step. Some steps hand the control to the zoo: the dialog hides, the game runs, the camera follows
// the first car or the first visitor and a pointer marks the building to tap; the zoo's hooks
// (ZooGuide) and the building pages' hand-backs (UIGuideHooks) bring the next step. While the
// dialog speaks, the game tick is paused. The end clears the saved isGuide and releases the game.
class UIGuidePage : public UIPage, public UIGuideHooks, public ZooGuide {
  public:
    static constexpr const char* kPageName = "UIGuidePage";

    static constexpr const char* kDialogBox = "GameObject/UiBg/MainMesh/GuideGroup";
    static constexpr const char* kBackground = "GameObject/UiBg";
    static constexpr const char* kDialogText = "GameObject/UiBg/MainMesh/GuideGroup/GuideText";
    static constexpr const char* kNpcNameText = "GameObject/UiBg/MainMesh/GuideGroup/NpcNameBg/NpcNameText";
    static constexpr const char* kMainMesh = "GameObject/UiBg/MainMesh";
    static constexpr const char* kFadeImage = "Image";

    // Steps whose pointer sits on a building, and the page-backed steps.
    static constexpr int kParkingStep = 5;
    static constexpr int kCarSpawnStep = 8;
    static constexpr int kTicketStep = 12;
    static constexpr int kZooStep = 20;
    static constexpr int kEndStep = 26;
    // Seconds.
    static constexpr float kHideDelay = 0.1f;
    static constexpr float kFollowRetry = 1.0f;
    static constexpr float kFollowDelay = 0.1f;
    static constexpr float kEndHideDelay = 1.0f;
    static constexpr float kEndFadeSeconds = 200.0f;
    // The enclosure whose ticket level decides the skips.
    static constexpr int kFirstZooID = 1001;
    static constexpr int kSkipTicketLevel = 5;

    UIGuidePage();
    ~UIGuidePage() override;

    static std::vector<UIViewBinding> ViewBindings();

    engine::Ref<engine::Button> dialogBoxButton;
    engine::Ref<engine::Button> uibg;
    engine::Ref<engine::Text> dialogText;
    engine::Ref<engine::Text> npcNameText;
    // Never assigned.
    engine::Ref<engine::Graphic> OpenTouch;
    engine::Ref<engine::Graphic> dialogButtonMaskableGraphic;
    engine::Ref<engine::GameObject> mainMesh;
    // The step counter is procedure() / set_procedure() and number() / set_number().
    EntityMovable* entity = nullptr;
    engine::Ref<engine::Transform> effectNode;
    PlayerZoo* playerZoo = nullptr;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Hide() override;

    // One step on (the dialog's tap, the page's show and the zoo's hooks).
    void OnClickDialogBoxButton();
    void DestroyEffectChild() override;
    void SetCameraOnClickScene(engine::Transform* building) override;
    // Follows `entity`; while it is not set, tries again a second later.
    void SetCameraToFollow();
    // Puts the pointer effect on the building of the step (5, 12 or 20).
    void SetSceneAnimateObject(int step);
    // Both dialog buttons off, the page hidden a tenth of a second later.
    void DelayedHide();
    // The dialog types the step's text.
    void InitCommint(int step);
    // The step's text in the current language; none when the step has no text.
    static std::optional<std::string> AcquireData(int step);
    // The end: the saved isGuide cleared, the game released, the page hidden a second later.
    void SetNewGuideOver();

    // The step: 0 when the view is bound, not saved.
    int procedure() const override { return procedure_; }
    void set_procedure(int step) override { procedure_ = step; }
    // 0 on every Active; 1 once the first visitor has been taken as `entity`.
    int number() const override { return number_; }
    void set_number(int n) override { number_ = n; }
    void set_entity(EntityMovable* e) override { entity = e; }
    void ShowGuide() override;
    void ShowAgain() override { ShowGuide(); }

  private:
    // The step's action from the table; steps without one change nothing.
    void Act(int step);
    void SetButtonsOn(bool on);
    void PauseGame(bool pause);
    static int FirstZooTicketLevel();
    // Runs the action later while the page lives; a later call does not cancel an earlier one.
    void Later(float seconds, std::function<void()> action);

    int32_t procedure_ = 0;
    int32_t number_ = 0;
    engine::Ref<TyperTest> typer_;
    std::vector<engine::Timer> timers_;
    engine::Tween fade_;
};
