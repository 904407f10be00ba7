/*
 * Offers a new enclosure for stars. InitData turns the page data into an enclosure id and takes a
 * snapshot of the player's stars and the stars needed; InitCompent draws from that snapshot, and
 * OnClickAddZool tests it again before sending the open message. hasEnclosure_ guards the drawing
 * and the opening, because both rely on a valid id.
 */
#include "ui/UIBuildOpenPage.h"

#include <any>
#include <optional>

#include "ads/GameEventManager.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "engine/services/AdsService.h"
#include "engine/ui/Sprite.h"
#include "framework/DravoBigInt.h"
#include "framework/SoundManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "framework/messages/OpenNewLittleZoo.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/TapRouter.h"

namespace {

// Takes an int, or a std::string that is a number to its last character: "12" gives 12, while
// "12a" stops after 2 of 3 characters and gives nothing. Text that is no number or is too large
// for int makes stoi throw, which also ends as nothing.
std::optional<int> EnclosureOf(const std::any& data) {
    if (const int* id = std::any_cast<int>(&data)) return *id;
    if (const std::string* text = std::any_cast<std::string>(&data)) {
        try {
            size_t used = 0;
            const int id = std::stoi(*text, &used);
            if (used == text->size()) return id;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

PlayerData* Record() {
    return GlobalDataManager::GetInstance()->playerData.get();
}

}  // namespace

UIBuildOpenPage::UIBuildOpenPage()
    : UIPage(kPageName, UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = "uiprefab/UIBuildOpen";
}

void UIBuildOpenPage::BindView(engine::GameObject* view) {
    UIPage::BindView(view);
    RegistAllCompent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    InitData();
    engine::AdsService::Initialize();
}

void UIBuildOpenPage::RegistAllCompent() {
    closeButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseButton, [this](const std::string& n) { IsHide(n); }));
    advertPalyButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kOpenButton, [this](const std::string& n) { OnClickAddZool(n); }));
    needNumText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kNeedNumText));
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    wordText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kWordText));
    openButtonText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kOpenButtonText));
    rewardText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardText));
    touristIcon = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kTouristIcon));
}

void UIBuildOpenPage::Refresh() {
    UIPage::Refresh();
}

void UIBuildOpenPage::Active() {
    UIPage::Active();
    // Repeats the read done in BindView, so each showing uses its own page data and the current
    // stars.
    InitData();
}

void UIBuildOpenPage::Hide() {
    UIPage::Hide();
    MessageString::Send(GameMessageDefine::UIMessage_OnClickButShowPart, "UIMainPage");
    if (TapRouter* router = TapRouter::Current()) router->ForgetOpenPage();
}

void UIBuildOpenPage::OnLocaleChanged() {
    UIPage::OnLocaleChanged();
    // InitCompent looks up the config row without a null check, so it may run only once InitData
    // has accepted an enclosure.
    if (isActived && hasEnclosure_) InitCompent();
}

void UIBuildOpenPage::InitData() {
    const std::optional<int> id = EnclosureOf(m_data);
    const PlayerData* record = Record();
    // All three must hold: a readable id, a save record and a config row for the id. On failure
    // the earlier id and star counts stay in the members, so test this flag before using them.
    hasEnclosure_ = id && record != nullptr && Config::buildupConfig::getInstace().getCell(*id) != nullptr;
    if (!hasEnclosure_) return;
    littleZooID = *id;
    playerStar = record->playerZoo.star;
    needStar = LittleZooModule_Formula::AddNewlittleZooCoin(littleZooID);
    InitCompent();
}

void UIBuildOpenPage::InitCompent() {
    if (needNumText) needNumText->set_text(std::to_string(needStar));
    // An exact match is enough: 20 stars open an enclosure that needs 20.
    const bool enough = playerStar >= needStar;
    if (touristIcon) {
        touristIcon->set_color(enough ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                      : engine::Color{0.0f, 0.0f, 0.0f, 1.0f});
        touristIcon->set_sprite(
            engine::Sprite::Named(Config::buildupConfig::getInstace().getCell(littleZooID)->icon));
    }
    SwitchButtonUnclickable(advertPalyButton.get(), enough);
    if (rewardText)
        rewardText->set_text(
            DravoBigInt::ToDisplay(LittleZooModule_Formula::GetlittleZooShowExpenditure(littleZooID, 1)) +
            GetL10NString("Ui_Text_67").value_or(""));
}

void UIBuildOpenPage::IsHide(const std::string&) {
    Hide();
}

void UIBuildOpenPage::OnClickAddZool(const std::string&) {
    // A saved level of 0 or less is taken as not yet opened, so a press for an enclosure that is
    // already open sends no second message.
    if (hasEnclosure_ && playerStar >= needStar &&
        PlayerData::GetLittleZooModuleData(littleZooID).littleZooTicketsLevel <= 0) {
        // Only the id is sent; this handler does not itself change the stars or the saved level.
        OpenNewLittleZoo::Send(littleZooID);
        if (SoundManager* sound = SoundManager::GetInstance())
            sound->PlaySound(Config::globalConfig::getInstace().BuildOpenMusic);
        GameEventManager::Parameters params;
        params["id"] = littleZooID;
        GameEventManager::SendEvent("OpenNewEnclosure", params);
        Hide();
    }
    engine::AdsService::ShowInterstitial();
}
