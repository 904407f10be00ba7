/*
 * Runs the level choice page, from a difficulty click to the moment the level is ready. InitGame
 * shows GamePage, covers the wait with the loading panel and triggers LittleGameStart;
 * IsInitGameDone then brings control back to GameInitDone, which closes the page. That listener
 * exists only between Active and Hide or destruction. The return button leaves for the zoo's
 * loading scene instead.
 */
#include "minigame/StartPage.h"

#include <fmt/format.h>

#include "game/core/boot/SceneMgr.h"
#include "minigame/EventManager.h"
#include "minigame/GamePage.h"
#include "minigame/ToolEventName.h"
#include "ui/PageMgr.h"
#include "ui/UIMainPage.h"
#include "ui/ZooReturn.h"

// Fixed type and DoNothing mode keep the page off PageMgr's back stack.
StartPage::StartPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "UIPrefab/UIGameCheckpoint";
}

std::string StartPage::OptionButtonPath(int difficulty) {
    // Difficulty 3 gives "GameOptionGroup/GameOptionButton3/GameStartButton/Button".
    return fmt::format(fmt::runtime(kOptionButton), difficulty);
}

// Lists the paths and component types that BindView looks up, so the two must change together.
std::vector<UIViewBinding> StartPage::ViewBindings() {
    std::vector<UIViewBinding> b;
    for (int i = 1; i <= 5; ++i)
        b.push_back(UIViewBinding::Of<engine::Button>(OptionButtonPath(i)));
    b.push_back(UIViewBinding::Of<engine::Button>(kResetButton));
    b.push_back(UIViewBinding::Of<engine::Button>(kReturnButton));
    b.push_back(UIViewBinding::Of<engine::Transform>(kLoading));
    return b;
}

void StartPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
    // Pointers to the named members let one loop fill all five; button i sits in slot i - 1.
    engine::Ref<engine::Button>* options[] = {&GameOptionButton1, &GameOptionButton2, &GameOptionButton3,
                                              &GameOptionButton4, &GameOptionButton5};
    // Bound once: a page shown again must still start one level per click.
    for (int i = 1; i <= 5; ++i)
        *options[i - 1] =
            RegistBtnAndClick(OptionButtonPath(i), [this, i](const std::string&) { InitGame(i); });
    ResetButton = RegistBtnAndClick(kResetButton, [this](const std::string&) { OnClickResetButton(); });
    ReturnButton = RegistBtnAndClick(kReturnButton, [this](const std::string&) { OnClickReturnButton(); });
    loadingTrans = sceneTransform->Find(kLoading);
    if (loadingTrans) loadingTrans->gameObject()->SetActive(false);
}

void StartPage::Active() {
    UIPage::Active();
    PageMgr::ClosePage<UIMainPage>();
    // Active can run again without a Hide in between; the flag prevents a second subscription.
    if (!registered_) {
        EventManager::Add(ToolEventName::IsInitGameDone, this, &StartPage::GameInitDone);
        registered_ = true;
    }
}

StartPage::~StartPage() {
    Unregister();
}

void StartPage::Hide() {
    UIPage::Hide();
    Unregister();
}

// Does nothing on a second call, so Hide followed by the destructor removes the listener once.
void StartPage::Unregister() {
    if (registered_) {
        EventManager::Remove(ToolEventName::IsInitGameDone, this, &StartPage::GameInitDone);
        registered_ = false;
    }
}

void StartPage::InitGame(int level) {
    PageMgr::ShowPage<GamePage>();
    if (loadingTrans) loadingTrans->gameObject()->SetActive(true);
    // Done after GamePage is shown, so this page and its loading panel come last among their
    // siblings.
    if (sceneTransform) sceneTransform->SetAsLastSibling();
    // Stored before the event goes out, so a listener that reads hardLevel sees the new level.
    hardLevel = level;
    EventManager::Trigger(ToolEventName::LittleGameStart, level);
}

void StartPage::GameInitDone() {
    if (loadingTrans) loadingTrans->gameObject()->SetActive(false);
    PageMgr::ClosePage(this);
}

void StartPage::OnClickReturnButton() {
    if (returning_) return;
    returning_ = true;
    // Counts accepted clicks only, since repeated ones return above.
    ++returnRequests_;
    // Saved and the mini-game's pages closed before the scene goes; the zoo is then built again
    // from the saved game in the loading scene.
    ZooReturn::PrepareLeave();
    SceneMgr::Inst()->LoadSceneAsync(kZooReturnScene, [] {}, {});
}
