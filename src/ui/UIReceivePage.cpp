/*
 * Shows an animal by loading its model under the show camera's "Plane" and giving that camera's
 * target texture to the page's raw image. Active subscribes to the coin and star broadcasts and
 * calls InitComment, which finds the cameras, draws the texts and sets up the model; the
 * broadcasts then redraw the texts. The close button switches the show camera off at once and
 * starts a short timer, and Hide, run by that timer, drops the subscriptions and sends a message
 * naming the main page.
 */
#include "ui/UIReceivePage.h"

#include <any>
#include <optional>
#include <string>

#include "config/globalConfig.h"
#include "config/resourceConfig.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Transform.h"
#include "framework/BigInteger.h"
#include "framework/DravoBigInt.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SoundManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/camera/ShowAnimelCamera.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/data/ZooGameSceneData.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"

using Id = GameMessageDefine;

namespace {

// The page data as a resource id: the module passes an int, a script may pass its text.
std::optional<int> ResourceIdOf(const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) return *id;
    if (const std::string* text = std::any_cast<std::string>(&data)) {
        try {
            // stoi reads the leading number, so "12" and "12abc" both give 12. Text without a
            // number, or a number too big for an int, throws and ends as no id.
            return std::stoi(*text);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

}  // namespace

UIReceivePage::UIReceivePage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIReceive";
}

UIReceivePage::~UIReceivePage() {
    // The timer's callback holds a bare this, so it must not outlive the page.
    hideTimer_.Dispose();
}

void UIReceivePage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    showImage = engine::Ref<engine::RawImage>(RegistCompent<engine::RawImage>(kShowImage));
    earningsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kEarningsText));
    goldText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kGoldText));
    diamondText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kDiamondText));
    particleSystem = engine::Ref<engine::ParticleSystem>(RegistCompent<engine::ParticleSystem>(kGlow));
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string& n) { CloseButtonHideUI(n); }));
    FindCameras();
}

void UIReceivePage::FindCameras() {
    const auto& scene = GlobalDataManager::GetInstance()->zooGameSceneData;
    engine::GameObject* rig = scene ? scene->camera.get() : nullptr;
    // Without a loaded scene or rig the camera fields stay as they are; InitComment tries again at
    // the next showing.
    if (rig == nullptr) return;
    if (engine::Transform* show = rig->transform()->Find("AnimalShowCamera"))
        animalShowCamera = engine::Ref<engine::GameObject>(show->gameObject());
    if (engine::Transform* main = rig->transform()->Find("main_camera"))
        mainCamera = engine::Ref<engine::GameObject>(main->gameObject());
}

void UIReceivePage::Refresh() {
    UIPage::Refresh();
}

void UIReceivePage::Active() {
    UIPage::Active();
    // Cancels a hide still pending from the close button. Otherwise a page shown again within 0.3
    // seconds of closing would vanish under the player.
    hideTimer_.Dispose();
    // Active can run again without a Hide in between; the check keeps each broadcast from being
    // subscribed to twice.
    if (subscriptions_.empty())
        subscriptions_.Listen(
            this,
            Subscriptions::On<&UIReceivePage::OnBroadcastCoinOfPlayerData>(Id::BroadcastCoinOfPlayerData),
            Subscriptions::On<&UIReceivePage::OnBroadcastStarOfPlayerData>(Id::BroadcastStarOfPlayerData));
    InitComment();
}

void UIReceivePage::Hide() {
    hideTimer_.Dispose();
    // From here coin and star changes no longer reach the page; the next Active subscribes again
    // and redraws both.
    subscriptions_.Drop();
    MessageString::Send(Id::UIMessage_ActiveButShowPart, "UIMainPage");
    UIPage::Hide();
}

void UIReceivePage::InitComment() {
    // BindView may have run before the scene had its rig, so a missing camera is looked for again
    // here.
    if (!mainCamera || !animalShowCamera) FindCameras();
    SetActive(mainCamera, true);
    SetActive(animalShowCamera, true);

    // Fetched anew at each showing, as this is a plain pointer that does not own the data. Null
    // leaves the texts undrawn.
    playerData = GlobalDataManager::GetInstance()->playerData.get();
    DrawGold();
    DrawStars();
    if (particleSystem) particleSystem->Play();

    if (animalShowCamera) {
        engine::GameObject* show = animalShowCamera.get();
        // The raw image displays what the show camera renders, so the model appears inside the
        // page.
        if (showImage)
            if (auto* camera = show->GetComponent<engine::Camera>())
                showImage->set_texture(camera->targetTexture());
        engine::Transform* plane = show->transform()->Find("Plane");
        const std::optional<int> resourceID = ResourceIdOf(m_data);
        const Config::resourceCell* row =
            resourceID ? Config::resourceConfig::getInstace().getCell(*resourceID) : nullptr;
        if (plane != nullptr) {
            // Clears the models of earlier showings. Counting down keeps the remaining indexes
            // valid even if a child leaves the list as it is destroyed.
            for (int i = plane->childCount() - 1; i >= 0; --i)
                engine::Object::Destroy(plane->GetChild(i)->gameObject());
            // A row without a model leaves the stage empty rather than showing an old animal.
            if (row != nullptr) {
                engine::GameObject* model =
                    ResourceManager::GetInstance()->LoadSceneObject(row->templatepath);
                engine::Transform* t = model->transform();
                // False keeps the model's own local position and scale, which the next two steps
                // build on.
                t->SetParent(plane, false);
                // The row adjusts the model's own values instead of replacing them: a local scale
                // of 2 with a zoomratio of 1.5 gives 3, and a local x of 1 with an Xoffset of 0.5
                // gives 1.5.
                t->set_localScale(t->localScale() * row->zoomratio);
                t->set_localPosition(t->localPosition() +
                                     engine::Vector3{row->Xoffset, row->Yoffset, row->Zoffset});
                if (auto* turner = show->GetComponent<ShowAnimelCamera>()) {
                    // The turner gets the new model's animation before ShowBool goes on, since the
                    // one it held belonged to a model destroyed above.
                    turner->animation = engine::Ref<engine::Animation>(
                        model->GetComponentInChildren<engine::Animation>(true));
                    turner->ShowBool = true;
                }
            }
        }
    }
    // Played at each showing, even when no model could be placed.
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlaySound(Config::globalConfig::getInstace().BuildShowMusic);
}

void UIReceivePage::DrawGold() {
    if (playerData == nullptr) return;
    // The coin amount is stored as text; text that does not parse is displayed as 0.
    const std::optional<BigInteger> gold = BigInteger::TryParse(playerData->playerZoo.coin);
    if (goldText) goldText->set_text(DravoBigInt::ToDisplay(gold.value_or(BigInteger(0))));
    // When the translation is missing, the earnings appear as a bare number without the unit text.
    if (earningsText)
        earningsText->set_text(DravoBigInt::ToDisplay(PlayerDataModule_Formula::LeaveEarnings()) +
                               GetL10NString("Ui_Text_67").value_or(""));
}

void UIReceivePage::DrawStars() {
    if (playerData != nullptr && diamondText)
        diamondText->set_text(std::to_string(playerData->playerZoo.star));
}

void UIReceivePage::OnBroadcastCoinOfPlayerData(Message*) {
    DrawGold();
}

void UIReceivePage::OnBroadcastStarOfPlayerData(Message*) {
    DrawStars();
}

// Closes in two steps: the turning and the show camera stop now, while the page itself stays for
// kHideDelay before Hide runs.
void UIReceivePage::CloseButtonHideUI(const std::string&) {
    SetActive(mainCamera, true);
    if (animalShowCamera)
        if (auto* turner = animalShowCamera->GetComponent<ShowAnimelCamera>()) turner->ShowBool = false;
    SetActive(animalShowCamera, false);
    // A second press restarts the wait instead of adding another timer: presses at 0 and 0.2
    // seconds hide the page at 0.5 seconds.
    hideTimer_.Dispose();
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] { Hide(); });
}
