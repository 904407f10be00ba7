#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The mini-game's first page: five difficulties and the way back to the zoo.
class StartPage : public UIPage {
  public:
    static constexpr const char* kPageName = "StartPage";
    static constexpr const char* kOptionButton = "GameOptionGroup/GameOptionButton{0}/GameStartButton/Button";
    static constexpr const char* kResetButton = "ResetButton/ButtonBg";
    static constexpr const char* kReturnButton = "ReturnButton";
    static constexpr const char* kLoading = "LoadingBG";
    // The scene the zoo is rebuilt in.
    static constexpr const char* kZooReturnScene = "Loading";

    StartPage();
    static std::string OptionButtonPath(int difficulty);
    static std::vector<UIViewBinding> ViewBindings();

    engine::Ref<engine::Button> GameOptionButton1, GameOptionButton2, GameOptionButton3, GameOptionButton4,
        GameOptionButton5, ResetButton, ReturnButton;
    engine::Ref<engine::Transform> loadingTrans;
    int32_t hardLevel = 1;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Hide() override;
    // A page dropped without being hidden leaves nothing on the event bus.
    ~StartPage() override;

    void InitGame(int level);
    void GameInitDone();
    void OnClickResetButton() {}
    void OnClickReturnButton();

    // How many times the way back was asked for (a second click while the scene loads does nothing).
    int returnRequests() const { return returnRequests_; }

  private:
    void Unregister();
    bool registered_ = false;
    bool returning_ = false;
    int returnRequests_ = 0;
};
