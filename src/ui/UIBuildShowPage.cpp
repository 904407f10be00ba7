/*
 * Stages the showing of a new enclosure: Active swaps the main camera for the orbit camera and
 * restarts the celebration effect, and Hide undoes both. OK reaches Hide through a short timer,
 * the tutorial also through the countdown in Tick. Hide then chooses the way on: back to the guide
 * in the tutorial, otherwise to the enclosure's page with the same page data.
 */
#include "ui/UIBuildShowPage.h"

#include <any>
#include <stdexcept>
#include <utility>

#include "ads/GameEventManager.h"
#include "config/globalConfig.h"
#include "engine/scene/ParticleSystem.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleParticle.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/ZooGameSceneData.h"
#include "game/core/loop/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/UIBuildingPages.h"
#include "ui/UIGuideHooks.h"

using Id = GameMessageDefine;

namespace {

// With no save record this counts as not being in the tutorial.
bool InTutorial() {
    const PlayerData* record = GlobalDataManager::GetInstance()->playerData.get();
    return record != nullptr && record->playerZoo.isGuide;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

UIBuildShowPage::UIBuildShowPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
    uiPath = "UIPrefab/UIBuildShow";
}

UIBuildShowPage::~UIBuildShowPage() {
    hideTimer_.Dispose();
}

void UIBuildShowPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    FindCameras();
    if (engine::Transform* mount = sceneTransform->Find(kEffectMount))
        zooBuildShow = engine::Ref<engine::Transform>(mount);
    buttonText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kButtonText));
    if (engine::Transform* node = sceneTransform->Find(kEffectNode))
        effectNode = engine::Ref<engine::Transform>(node);
    buttonHide = engine::Ref<engine::Button>(
        RegistBtnAndClick(kOkButton, [this](const std::string& n) { HideUI(n); }));
    // Only the tutorial goes past here, to the hand effect on the OK button and the guide event.
    if (!InTutorial()) return;
    const Config::globalConfig& global = Config::globalConfig::getInstace();
    if (effectNode) {
        engine::GameObject* hand = ResourceManager::GetInstance()->LoadSceneObject(global.GuideUiClickEffect);
        // Placed under effectNode so that DestroyEffectChild removes it when the page hides.
        hand->transform()->SetParent(effectNode.get(), false);
        SimpleParticle particle;
        particle.Init(hand);
        particle.Play();
    }
    GameEventManager::Parameters params;
    params["action"] = std::string("UIBuildShow");
    GameEventManager::SendEvent("guide", params);
}

void UIBuildShowPage::FindCameras() {
    const auto& scene = GlobalDataManager::GetInstance()->zooGameSceneData;
    engine::GameObject* rig = scene ? scene->camera.get() : nullptr;
    if (rig == nullptr) return;
    if (engine::Transform* orbit = rig->transform()->Find("RotationCamera"))
        rotationCamera = engine::Ref<engine::GameObject>(orbit->gameObject());
    if (engine::Transform* main = rig->transform()->Find("main_camera"))
        mainCamera = engine::Ref<engine::GameObject>(main->gameObject());
}

void UIBuildShowPage::Refresh() {
    UIPage::Refresh();
}

void UIBuildShowPage::OnLocaleChanged() {
    UIPage::OnLocaleChanged();
}

void UIBuildShowPage::Active() {
    UIPage::Active();
    // A hide still pending from the last showing would otherwise close this one.
    hideTimer_.Dispose();
    if (engine::Transform* mount = sceneTransform ? sceneTransform->Find(kEffectMount) : nullptr)
        zooBuildShow = engine::Ref<engine::Transform>(mount);
    // Made on the first show; again only when a new zoo scene took the old one with it.
    if (!BuildUpEffect)
        BuildUpEffect = engine::Ref<engine::GameObject>(ResourceManager::GetInstance()->LoadSceneObject(
            Config::globalConfig::getInstace().BuildUpEffect));
    InitCompent();
    if (InTutorial())
        if (GameManager* game = GameManager::GetInstance()) game->Pause(false);
}

void UIBuildShowPage::InitCompent() {
    // Looks again if either reference is empty, as when the scene had no camera rig at bind time.
    if (!rotationCamera || !mainCamera) FindCameras();
    SetActive(rotationCamera, true);
    SetActive(mainCamera, false);
    if (!BuildUpEffect) return;
    // The celebration stands at the new enclosure in the zoo, where the orbit camera looks.
    engine::GameObject* effect = BuildUpEffect.get();
    effect->SetActive(true);
    const PlayerData* record = GlobalDataManager::GetInstance()->playerData.get();
    engine::GameObject* shown = record != nullptr ? record->playerZoo.BuildShowTransform.get() : nullptr;
    // With no enclosure object recorded, the effect plays where it last stood.
    if (shown != nullptr) effect->transform()->set_position(shown->transform()->position());
    for (engine::ParticleSystem* ps : effect->GetComponentsInChildren<engine::ParticleSystem>(true))
        ps->Play();
}

void UIBuildShowPage::Tick(int deltaTimeMS) {
    if (!isActived || !InTutorial()) return;
    // Once for the page's life: only the tick that takes the countdown below 100 ms closes it.
    const bool above = timeTick >= 100;
    // From 5000 with ticks of 16 ms, tick 306 leaves 104 and tick 307 leaves 88, which closes the
    // page after about 4.9 s. Time counts only while the page is active in the tutorial, so a
    // showing closed early leaves the rest for the next one.
    timeTick -= deltaTimeMS;
    if (above && timeTick < 100) Hide();
}

void UIBuildShowPage::HideUI(const std::string&) {
    // A second press restarts the delay, so the page goes 0.2 s after the last press.
    hideTimer_.Dispose();
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] { Hide(); });
}

void UIBuildShowPage::Hide() {
    // Tick can get here while an OK press is still waiting; without this the timer would run Hide
    // again and lead on twice.
    hideTimer_.Dispose();
    DestroyEffectChild();
    SetActive(rotationCamera, false);
    SetActive(mainCamera, true);
    SetActive(BuildUpEffect, false);
    MessageString::Send(Id::UIMessage_ActiveButShowPart, "UIMainPage");
    if (InTutorial()) {
        // This page is hidden before the guide is called, while the normal path below opens the
        // enclosure's page first and hides this one after.
        UIPage::Hide();
        // The tutorial page goes on with its next step; without it there is nothing to go back to.
        if (UIGuideHooks* guide = UIGuideHooks::Find()) guide->ShowGuide();
        return;
    }
    // A copy is handed over, so the page's own m_data stays intact.
    std::any data = m_data;
    BuildingPages::ShowZooPage(std::move(data));
    UIPage::Hide();
}

void UIBuildShowPage::DestroyEffectChild() {
    if (!effectNode) return;
    // Runs from the last child to the first, so the indexes still to visit stay valid even if a
    // destroyed child leaves the list at once.
    for (int i = effectNode->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(effectNode->GetChild(i)->gameObject());
}
