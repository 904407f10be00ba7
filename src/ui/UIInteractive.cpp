/*
 * Turns a tap on the zoo scene into a building's page. A tap that reaches OnTapUIGB either goes to
 * closing the page recorded in iPage or is cast as a ray into the scene; the name of the object
 * hit is the key into clickCallbacks, and the callback found there opens the page and records its
 * name in iPage. Awake fills the map from the config names and the saved enclosures and makes this
 * object the current tap router. During the tutorial the openers go through GuideAllows, which
 * ties a building to its own step.
 */
#include "ui/UIInteractive.h"

#include "ads/GameEventManager.h"
#include "config/globalConfig.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Physics.h"
#include "engine/scene/RaycastHit.h"
#include "engine/services/AdsService.h"
#include "framework/MessageManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/camera/DragRecognizer.h"
#include "game/camera/FingerCamera.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/UIBuildOpenPage.h"
#include "ui/UIEntryPage.h"
#include "ui/UIGuideHooks.h"
#include "ui/UIParkPage.h"
#include "ui/UIZooPage.h"

namespace {

using Id = GameMessageDefine;

const Config::globalConfig& Global() {
    return Config::globalConfig::getInstace();
}

}  // namespace

// Copies the singleton base alone. The members take their defaults, so a copy starts with no
// callbacks, no subscriptions and an empty iPage.
UIInteractive::UIInteractive(const UIInteractive& other) : SingletonComponent<UIInteractive>(other) {}

void UIInteractive::Awake() {
    SingletonComponent<UIInteractive>::Awake();
    GlobalDataManager* data = GlobalDataManager::GetInstance();
    // Must be set before Init, which returns at once without it. When it stays null, no enclosure
    // is registered and isGuide answers false.
    playerData = data != nullptr ? data->playerData.get() : nullptr;
    Init();
    showUI = false;
    subscriptions_.Listen(this, Subscriptions::On<&UIInteractive::OnOpenNewLittleZoo>(Id::OpenNewLittleZoo));
    clickCallbacks[Global().ParkingButton] = [this] { OnClickParking(); };
    clickCallbacks[Global().StationButton] = [this] { OnClickEntry(); };
    engine::AdsService::Initialize();
    // The taps and the page manager's closes reach this router while the zoo scene lives.
    TapRouter::SetCurrent(this);
}

void UIInteractive::OnDestroy() {
    subscriptions_.Drop();
    // A destroyed duplicate must not cut off the taps of the live instance, so the router is
    // cleared only by the singleton itself, and only while it still points here.
    if (GetInstance() == this) {
        if (TapRouter::Current() == this) TapRouter::SetCurrent(nullptr);
    }
    buildingClickSa.Release();
    SingletonComponent<UIInteractive>::OnDestroy();
}

// Walks the saved enclosures in order, keyed by their decimal ID, and stops after the first one at
// level 0. With levels 3, 1, 0, 0 the first three become tappable and the fourth does not.
void UIInteractive::Init() {
    if (playerData == nullptr) return;
    for (const LittleZooModuleData& zoo : playerData->playerZoo.littleZooModuleDatas) {
        const std::string key = std::to_string(zoo.littleZooID);
        // Registered enclosures are passed over without a look at their level, so a later run
        // carries on at the first unregistered one.
        if (clickCallbacks.count(key)) continue;
        clickCallbacks[key] = [this] { OnClickZoo(); };
        // The next enclosure to open is the last one tappable.
        if (zoo.littleZooTicketsLevel <= 0) break;
    }
}

void UIInteractive::OnOpenNewLittleZoo(Message*) {
    Init();
}

bool UIInteractive::isGuide() const {
    return playerData != nullptr && playerData->playerZoo.isGuide;
}

// --- taps -------------------------------------------------------------------------------------

void UIInteractive::OnTapUIGB(const engine::TapGesture& tap) {
    if (iPage.empty()) {
        showUI = false;
    } else if (showUI) {
        // The tap is used up here even in the tutorial, where the page stays open. Since showUI is
        // now false, the following tap goes on to the raycast although iPage is still set.
        showUI = false;
        if (!isGuide()) {
            // Closing clears iPage through the page manager's hook.
            const std::string open = iPage;
            PageMgr::ClosePage(open);
            iPage.clear();
            // The main page answers by enabling again the buttons that the hide message switched
            // off when the building was tapped.
            MessageString::Send(Id::UIMessage_OnClickButShowPart, "UIMainPage");
        }
        return;
    }
    engine::Camera* camera = engine::Camera::main();
    if (camera == nullptr) return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({tap.position.x, tap.position.y, 0.0f}), hit))
        return;
    showUI = true;
    if (engine::GameObject* object = hit.gameObject()) DisposeUIInteractive(object);
}

void UIInteractive::DisposeUIInteractive(engine::GameObject* hit) {
    // nameID and sceneUIButtonPos have to be set before the callback runs: OnClickZoo parses the
    // first, and GuideAllows hands the second to the tutorial's camera.
    nameID = hit->name();
    auto action = clickCallbacks.find(nameID);
    if (action == clickCallbacks.end()) return;
    sceneUIButtonPos = engine::Ref<engine::Transform>(hit->transform());
    // The action may open a page that shows or hides scene objects; the hit is looked at again
    // through its handle.
    engine::Ref<engine::GameObject> object(hit);
    // Run from a copy, so the function object stays alive even if the action changes the map.
    const std::function<void()> open = action->second;
    open();
    if (!object) return;
    if (object->GetComponentInChildren<engine::Animation>() != nullptr) {
        buildingClickSa.Release();
        buildingClickSa.Init(object.get());
        buildingClickSa.Play(Global().BuildClickAnim);
    }
    if (FingerCamera* camera = FingerCamera::GetInstance())
        camera->PointAtScreenUpCenter(object->transform()->position());
    MessageString::Send(Id::UIMessage_OnClickButHidePart, "UIMainPage");
}

// --- openers ----------------------------------------------------------------------------------

bool UIInteractive::GuideAllows(int step, const char* event) {
    UIGuideHooks* guide = UIGuideHooks::Find();
    // Leaves before the effect, the event and the camera are touched, so a tap at the wrong step
    // does not disturb the tutorial.
    if (guide == nullptr || guide->procedure() != step) return false;
    guide->DestroyEffectChild();
    GameEventManager::SendEvent(event);
    guide->SetCameraOnClickScene(sceneUIButtonPos.get());
    return true;
}

void UIInteractive::OnClickParking() {
    if (isGuide()) {
        if (!GuideAllows(kParkingStep, "guide_onclick_parking")) return;
    } else {
        engine::AdsService::ShowInterstitial();
    }
    PageMgr::ShowPage<UIParkPage>();
    iPage = UIParkPage::kPageName;
}

void UIInteractive::OnClickEntry() {
    if (isGuide() && !GuideAllows(kEntryStep, "guide_onclick_entry")) return;
    PageMgr::ShowPage<UIEntryPage>();
    iPage = UIEntryPage::kPageName;
}

void UIInteractive::OnClickZoo() {
    int id = 0;
    try {
        // stoi throws on a name that does not start with a number or is too large for an int; such
        // a tap opens nothing.
        id = std::stoi(nameID);
    } catch (const std::exception&) {
        return;
    }
    const bool open = PlayerData::GetLittleZooModuleData(id).littleZooTicketsLevel >= 1;
    // The level is tested first, so tapping a closed enclosure in the tutorial does not reach
    // GuideAllows and leaves the pointer effect in place.
    if (isGuide() && (!open || !GuideAllows(kZooStep, "guide_onclick_zoo"))) return;
    if (open) {
        PageMgr::ShowPage<UIZooPage>(nameID);
        iPage = UIZooPage::kPageName;
    } else {
        PageMgr::ShowPage<UIBuildOpenPage>(nameID);
        iPage = UIBuildOpenPage::kPageName;
    }
}
