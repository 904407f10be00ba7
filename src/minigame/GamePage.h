#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

// The in-play page: the herd's progress and the difficulty's name.
class GamePage : public UIPage {
  public:
    static constexpr const char* kPageName = "GamePage";
    static constexpr const char* kLevelText = "UP/MoneyGroup/Text";

    GamePage();
    static std::vector<UIViewBinding> ViewBindings() { return {UIViewBinding::Of<engine::Text>(kLevelText)}; }
    // The localisation key of a difficulty's name; empty for any other number.
    static std::string DifficultyKey(int level);

    engine::Ref<engine::Slider> scheduleSlider;
    engine::Ref<engine::Text> difficultyLevelText;

    void Active() override;
    void Hide() override;
    ~GamePage() override;
    void UpdateScheduleSlider(float value);
    void UpdateLevelText(int level);
    void Init();

  private:
    void FindWidgets();
    void SubscribeEvents();
    void UnsubscribeEvents();
    bool subscribed_ = false;
};
