/*
 * Shows play progress and the difficulty's name, both pushed in through the event bus. Active
 * finds the widgets before it subscribes, and Hide and the destructor unsubscribe.
 */
#include "minigame/GamePage.h"

#include "minigame/EventManager.h"
#include "minigame/UICompentEventName.h"

GamePage::GamePage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "UIPrefab/UIGame";
}

std::string GamePage::DifficultyKey(int level) {
    if (level < 1 || level > 5) return {};
    // Levels 1 to 5 map to Ui_Text_77 to Ui_Text_81.
    return "Ui_Text_" + std::to_string(76 + level);
}

void GamePage::Active() {
    UIPage::Active();
    FindWidgets();
    SubscribeEvents();
}

GamePage::~GamePage() {
    // The bus holds a raw pointer to this page, so a page destroyed without Hide must still leave
    // it.
    UnsubscribeEvents();
}

void GamePage::Hide() {
    UIPage::Hide();
    UnsubscribeEvents();
}

void GamePage::FindWidgets() {
    if (!sceneObject) return;
    scheduleSlider = sceneObject->GetComponentInChildren<engine::Slider>(true);
    difficultyLevelText = RegistCompent<engine::Text>(kLevelText);
}

void GamePage::SubscribeEvents() {
    // A second Active without a Hide must not register the handlers twice; the slider below is
    // still reset.
    if (!subscribed_) {
        EventManager::Add(UICompentEventName::ScheduleSlider, this, &GamePage::UpdateScheduleSlider);
        EventManager::Add(UICompentEventName::LevelText, this, &GamePage::UpdateLevelText);
        subscribed_ = true;
    }
    if (scheduleSlider) scheduleSlider->set_value(0.0f);
}

void GamePage::UnsubscribeEvents() {
    if (!subscribed_) return;
    EventManager::Remove(UICompentEventName::ScheduleSlider, this, &GamePage::UpdateScheduleSlider);
    EventManager::Remove(UICompentEventName::LevelText, this, &GamePage::UpdateLevelText);
    subscribed_ = false;
}

void GamePage::UpdateScheduleSlider(float value) {
    if (scheduleSlider) scheduleSlider->set_value(value);
}

void GamePage::UpdateLevelText(int level) {
    if (!difficultyLevelText) return;
    const std::string key = DifficultyKey(level);
    std::string text;
    // An unknown level or a missing translation clears the label.
    if (!key.empty()) text = GetL10NString(key).value_or(std::string());
    difficultyLevelText->set_text(text);
}

void GamePage::Init() {
    if (scheduleSlider) scheduleSlider->set_value(0.0f);
}
