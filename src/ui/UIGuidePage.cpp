/*
 * Runs the tutorial as a chain of numbered steps held in procedure_. A tap on the dialog or
 * background, or a new showing of the page, runs Act, which moves procedure_ on and then does that
 * step's work. A step may show a line, hide the page while the player does a task or the camera
 * follows an entity, or skip ahead when the save already has the upgrade. Building pages hand back
 * through ShowGuide, which continues from the stored step. The saved isGuide flag decides whether
 * the camera may still be taken over, so the end has to clear it.
 */
#include "ui/UIGuidePage.h"

#include <utility>

#include "ads/AnalyticsHandler.h"
#include "ads/GameEventManager.h"
#include "config/globalConfig.h"
#include "config/guideConfig.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Image.h"
#include "framework/EntityMovable.h"
#include "framework/MessageManager.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleParticle.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/camera/FingerCamera.h"
#include "game/camera/TraceCamera.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/loop/GameManager.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/TyperTest.h"
#include "ui/UIMainPage.h"
#include "ui/UIParkPage.h"

namespace {

using Id = GameMessageDefine;

// Returns a pointer into the live player data, not a copy, so writes through it change the save's
// data. It is null while no data is loaded, and callers have to check.
PlayerZoo* SavedZoo() {
    GlobalDataManager* data = GlobalDataManager::GetInstanceIfAny();
    return data != nullptr && data->playerData != nullptr ? &data->playerData->playerZoo : nullptr;
}

const Config::globalConfig& Global() {
    return Config::globalConfig::getInstace();
}

}  // namespace

UIGuidePage::UIGuidePage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::Update) {
    uiPath = "uiprefab/UIGuide";
}

UIGuidePage::~UIGuidePage() {
    // Pending timers and the fade call back into this page or its image, so they have to stop
    // before the page is gone.
    for (engine::Timer& t : timers_)
        t.Dispose();
    fade_.Kill();
}

std::vector<UIViewBinding> UIGuidePage::ViewBindings() {
    using B = UIViewBinding;
    // Two paths appear twice because two components sit on the same node: the dialog box is a
    // button and a graphic, and the dialog text also carries the typing effect.
    return {B::Of<engine::Button>(kDialogBox),
            B::Of<engine::Button>(kBackground),
            B::Of<engine::Text>(kDialogText),
            B::Of<TyperTest>(kDialogText),
            B::Of<engine::Text>(kNpcNameText),
            B::Of<engine::Graphic>(kDialogBox),
            B::Child(kMainMesh),
            B::Of<engine::Image>(kFadeImage)};
}

// --- view -------------------------------------------------------------------------------------

void UIGuidePage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    dialogBoxButton = RegistCompent<engine::Button>(kDialogBox);
    uibg = RegistCompent<engine::Button>(kBackground);
    // The dialog box and the background do the same thing, so a tap on either moves the tutorial
    // on.
    for (engine::Button* button : {dialogBoxButton.get(), uibg.get()})
        if (button != nullptr) button->onClick().AddListener([this] { OnClickDialogBoxButton(); });
    dialogText = RegistCompent<engine::Text>(kDialogText);
    typer_ = RegistCompent<TyperTest>(kDialogText);
    npcNameText = RegistCompent<engine::Text>(kNpcNameText);
    // Row 0 of the guide table holds the speaker's name, not a line of dialog; the dialog lines
    // use their step number as the row, starting at 1.
    if (npcNameText) npcNameText->set_text(AcquireData(0).value_or(std::string()));
    dialogButtonMaskableGraphic = RegistCompent<engine::Graphic>(kDialogBox);
    if (engine::Transform* mesh = sceneTransform->Find(kMainMesh))
        mainMesh = engine::Ref<engine::GameObject>(mesh->gameObject());
    // A freshly bound view starts the tutorial from step 0, with the game paused until a step lets
    // it run.
    procedure_ = 0;
    PauseGame(true);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, std::string());
}

void UIGuidePage::Active() {
    UIPage::Active();
    MessageString::Send(Id::UIMessage_ActiveButHidePart, UIMainPage::kPageName);
    if (procedure_ == 0 && FirstZooTicketLevel() >= kSkipTicketLevel) {
        // A saved game that got past the tutorial's last upgrade: nothing left to show.
        if (PlayerZoo* zoo = SavedZoo()) zoo->isGuide = false;
        PauseGame(false);
        MessageString::Send(Id::UIMessage_ActiveButShowPart, UIMainPage::kPageName);
        Hide();
    }
    SetButtonsOn(true);
    OnClickDialogBoxButton();
    number_ = 0;
}

void UIGuidePage::Hide() {
    PlayerZoo* zoo = SavedZoo();
    // The camera goes back to its start position only once the tutorial is over. Between steps it
    // has to stay where the step left it. Setting the drag target as well keeps it in agreement
    // with the position.
    if (zoo != nullptr && !zoo->isGuide) {
        if (FingerCamera* camera = FingerCamera::GetInstance()) {
            camera->dragMoveTo = camera->editorInitPos;
            camera->transform()->set_position(camera->editorInitPos);
        }
    }
    UIPage::Hide();
}

void UIGuidePage::ShowGuide() {
    PageMgr::ShowPage<UIGuidePage>();
}

// --- steps ------------------------------------------------------------------------------------

void UIGuidePage::OnClickDialogBoxButton() {
    // The handler gets the step being left, while the event after Act gets the step reached: a tap
    // at step 1 tracks 1 and then reports 2.
    AnalyticsHandler::TrackGuide(procedure_);
    Act(procedure_);
    GameEventManager::SendEvent("Tutorial", {{"guide", procedure_}});
}

void UIGuidePage::Act(int step) {
    PlayerZoo* zoo = SavedZoo();
    // The cases shown here set procedure_ before doing their work. The skipping branches call
    // OnClickDialogBoxButton again from inside the case, and with the old value that would run the
    // same case without end.
    switch (step) {
        case 0:
            procedure_ = 1;
            InitCommint(1);
            break;
        case 1:
            procedure_ = 2;
            InitCommint(2);
            break;
        case 2:
            procedure_ = 3;
            // The game has to run here so that the followed entity can move. The dialog hides, and
            // the next showing of the page runs step 3, which pauses again.
            PauseGame(false);
            SetCameraToFollow();
            DelayedHide();
            break;
        case 3:
            procedure_ = 4;
            PauseGame(true);
            InitCommint(4);
            break;
        case 4:
            procedure_ = kParkingStep;
            playerZoo = zoo;
            // A save with parking space level 2 or more has done this task, so the next step runs
            // at once. Otherwise a pointer is placed in the scene and the page hides until it is
            // shown again.
            if (zoo != nullptr && zoo->parkingCenterData.parkingSpaceLevel > 1) {
                OnClickDialogBoxButton();
            } else {
                SetSceneAnimateObject(kParkingStep);
                DelayedHide();
            }
            break;
        case kParkingStep:
            procedure_ = 7;
            InitCommint(7);
            break;
        case 7:
            procedure_ = kCarSpawnStep;
            playerZoo = zoo;
            // Level 5 is the goal of this task. Below it the parking page is opened directly, with
            // no pointer in the scene.
            if (zoo != nullptr && zoo->parkingCenterData.parkingEnterCarSpawnLevel > 4) {
                OnClickDialogBoxButton();
                DestroyEffectChild();
            } else {
                DelayedHide();
                PageMgr::ShowPage<UIParkPage>();
            }
            break;
        case kCarSpawnStep:
            procedure_ = 9;
            InitCommint(9);
            PauseGame(false);
            // The line is readable first and the camera starts to follow after a delay.
            // SetCameraToFollow checks isGuide when it runs, so a tutorial that ends in between
            // isn't disturbed.
            Later(kFollowDelay, [this] { SetCameraToFollow(); });
            break;
        case 9:
            procedure_ = 10;
            DelayedHide();
            break;
        case 10:
            procedure_ = 11;
            InitCommint(11);
            PauseGame(true);
            break;
        case 11:
            procedure_ = kTicketStep;
            playerZoo = zoo;
            if (zoo != nullptr && zoo->entryTicketsLevel > 4) {
                OnClickDialogBoxButton();
                DestroyEffectChild();
            } else {
                DelayedHide();
                SetSceneAnimateObject(kTicketStep);
            }
            break;
        case kTicketStep:
            procedure_ = 14;
            InitCommint(14);
            PauseGame(false);
            SetCameraToFollow();
            break;
        case 14:
            procedure_ = 15;
            DelayedHide();
            break;
        case 15:
            procedure_ = 16;
            InitCommint(16);
            break;
        case 16:
            procedure_ = 17;
            DelayedHide();
            break;
        case 17:
            procedure_ = 18;
            InitCommint(18);
            PauseGame(true);
            break;
        case 18:
            procedure_ = 19;
            InitCommint(19);
            break;
        case 19:
            procedure_ = kZooStep;
            DelayedHide();
            if (FirstZooTicketLevel() > 4) {
                OnClickDialogBoxButton();
                DestroyEffectChild();
            } else {
                SetSceneAnimateObject(kZooStep);
            }
            break;
        case kZooStep:
            procedure_ = 23;
            InitCommint(23);
            PauseGame(false);
            SetCameraToFollow();
            break;
        case 23:
            procedure_ = 24;
            InitCommint(24);
            break;
        case 24:
            procedure_ = 25;
            InitCommint(25);
            break;
        case 25:
            // kEndStep is set before the closing work, so a tap during the delay before hiding
            // doesn't end the tutorial a second time.
            procedure_ = kEndStep;
            SetNewGuideOver();
            break;
        default:
            // Steps that wait for the zoo, and the end.
            break;
    }
}

void UIGuidePage::SetNewGuideOver() {
    // The follow is ended and isGuide cleared before the delayed Hide, which moves the camera back
    // only when the flag is off. A follow retry still waiting also sees the cleared flag and
    // stops.
    if (TraceCamera* trace = TraceCamera::GetInstance()) trace->FinishTrace();
    if (PlayerZoo* zoo = SavedZoo()) zoo->isGuide = false;
    // The end may come at a step that paused the game (the first car to leave ends it at any step).
    PauseGame(false);
    Later(kEndHideDelay, [this] { Hide(); });
    if (engine::Transform* node = sceneTransform ? sceneTransform->Find(kFadeImage) : nullptr) {
        if (auto* image = node->gameObject()->GetComponent<engine::Image>()) {
            // Stops an earlier fade first, so that two tweens don't drive the same image.
            fade_.Kill();
            // Toward full opacity at most.
            fade_ = engine::Tween::Fade(image, 1.0f, kEndFadeSeconds);
        }
    }
    MessageString::Send(Id::UIMessage_ActiveButShowPart, UIMainPage::kPageName);
    AnalyticsHandler::TrackGuideFinished();
}

// --- dialog -----------------------------------------------------------------------------------

void UIGuidePage::InitCommint(int step) {
    if (!dialogText) return;
    // A step without a table row shows an empty dialog. The typing effect starts after the text is
    // set, so that it works on the new line.
    dialogText->set_text(AcquireData(step).value_or(std::string()));
    if (typer_) typer_->TyperEffect();
}

std::optional<std::string> UIGuidePage::AcquireData(int step) {
    const Config::guideCell* row = Config::guideConfig::getInstace().getCell(step);
    // Tells a missing row apart from a row with empty text; both callers here turn it into an
    // empty string.
    if (row == nullptr) return std::nullopt;
    return GetL10NString(row->guidetext);
}

void UIGuidePage::DelayedHide() {
    // The buttons go off at once, so a tap during the delay can't run the next step while the page
    // is about to hide. Active switches them on again.
    SetButtonsOn(false);
    Later(kHideDelay, [this] { Hide(); });
}

void UIGuidePage::SetButtonsOn(bool on) {
    for (engine::Button* button : {dialogBoxButton.get(), uibg.get()})
        if (button != nullptr) button->set_enabled(on);
}

// --- camera and pointer -----------------------------------------------------------------------

void UIGuidePage::SetCameraToFollow() {
    // A follow still due when the tutorial has ended would take the player's camera.
    PlayerZoo* zoo = SavedZoo();
    if (zoo == nullptr || !zoo->isGuide) return;
    // The entity to follow may not exist yet, so the call repeats after kFollowRetry until it is
    // set or the tutorial ends.
    if (entity == nullptr) {
        Later(kFollowRetry, [this] { SetCameraToFollow(); });
        return;
    }
    if (TraceCamera* trace = TraceCamera::GetInstance()) trace->BeginTrace(entity->GetTrans());
}

void UIGuidePage::SetCameraOnClickScene(engine::Transform* building) {
    // The follow has to end before the camera is pointed at the building, or both would move it.
    // It ends even when no building is given.
    if (TraceCamera* trace = TraceCamera::GetInstance()) trace->FinishTrace();
    if (building == nullptr) return;
    if (FingerCamera* camera = FingerCamera::GetInstance())
        camera->PointAtScreenUpCenter(building->position());
}

void UIGuidePage::SetSceneAnimateObject(int step) {
    // Clears the pointer of the previous step while effectNode still refers to it; after the
    // lookup below that node would be out of reach.
    DestroyEffectChild();
    const Config::globalConfig& global = Global();
    // Any step other than the zoo and ticket steps gets the parking path.
    const std::string& path = step == kZooStep      ? global.GuideBuild
                              : step == kTicketStep ? global.GuideTicket
                                                    : global.GuideParking;
    engine::GameObject* node = engine::GameObject::Find(path);
    effectNode = engine::Ref<engine::Transform>(node != nullptr ? node->transform() : nullptr);
    // When the scene has no node at that path, the step goes on without a pointer.
    if (!effectNode) return;
    if (effectNode->childCount() == 0) {
        if (engine::GameObject* effect =
                ResourceManager::GetInstance()->LoadSceneObject(global.GuideSceneClickEffect))
            effect->transform()->SetParent(effectNode.get(), false);
    }
    SimpleParticle particle;
    particle.Init(effectNode->gameObject());
    particle.Play();
}

void UIGuidePage::DestroyEffectChild() {
    // Only the children are destroyed; the node itself belongs to the scene and is reused.
    // Counting down keeps the remaining indexes valid even if a child leaves the list as it is
    // destroyed.
    if (!effectNode) return;
    for (int i = effectNode->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(effectNode->GetChild(i)->gameObject());
}

// --- helpers ----------------------------------------------------------------------------------

void UIGuidePage::PauseGame(bool pause) {
    // Does nothing while there is no game manager or its tickObj is unset, so steps can call it at
    // any time.
    if (GameManager* game = GameManager::GetInstance(); game != nullptr && game->tickObj) game->Pause(pause);
}

int UIGuidePage::FirstZooTicketLevel() {
    PlayerZoo* zoo = SavedZoo();
    // A missing save or zoo gives 0, which is below each level the steps test for, so the task
    // counts as not done.
    if (zoo == nullptr) return 0;
    for (const LittleZooModuleData& data : zoo->littleZooModuleDatas)
        if (data.littleZooID == kFirstZooID) return data.littleZooTicketsLevel;
    return 0;
}

void UIGuidePage::Later(float seconds, std::function<void()> action) {
    // Finished timers are dropped before a new one is added, which keeps the list short while the
    // follow retries. The pending ones are kept so that the destructor can cancel them.
    std::erase_if(timers_, [](const engine::Timer& t) { return !t.isPending(); });
    timers_.push_back(engine::Timer::Once(seconds, std::move(action)));
}
