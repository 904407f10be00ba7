/*
 * Shows the three car park upgrades and sends a request when one of their buttons is clicked or
 * held. InitData is the hub: it takes the limits from the config, the levels and costs through
 * InitCoin, and draws through InitCompent. A press goes through JudgePressButton to Send, which
 * changes no level on the page; the new level shows when a broadcast arrives and its handler runs
 * InitData again, then OnRequestAnswered. During the tutorial the same path also decides which
 * button is on and, at set levels, hands over to the guide.
 */
#include "ui/UIParkPage.h"

#include "ads/GameEventManager.h"
#include "config/parkingConfig.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/ParkingCenter.h"
#include "ui/UIGuideHooks.h"

namespace {

using Id = GameMessageDefine;

// The tutorial's steps that work on this page.
constexpr int kSpaceStep = 5;
constexpr int kCarSpawnStep = 8;

}  // namespace

UIParkPage::UIParkPage() : UIUpgradePage(kPageName, kTemplate) {}

// The index counts from 0 but the template's names count from 1: upgrade 1 (Space) with kValue
// gives ".../Parameter_2/TextAll/Text_2".
std::string UIParkPage::ParameterPath(int upgrade, const char* part) {
    return std::string(kParameters) + "/Parameter_" + std::to_string(upgrade + 1) + "/" + part;
}

// Lists 9 fixed children and 10 for each upgrade, 39 in all. The rows use ParameterPath, as the
// drawing code does, so both look in the same place.
std::vector<UIViewBinding> UIParkPage::ViewBindings() {
    using B = UIViewBinding;
    std::vector<UIViewBinding> b = {
        B::Of<engine::Text>(kTitleText), B::Of<engine::Text>(kLvText),     B::Of<engine::Text>(kTipsText),
        B::Of<engine::Slider>(kSlider),  B::Of<engine::Text>(kSliderText), B::Of<engine::Image>(kRewardIcon),
        B::Of<engine::Text>(kRewardNum), B::Of<engine::Text>(kScoreNum),   B::Of<engine::Button>(kCloseArea),
    };
    for (int u = 0; u < kUpgrades; ++u) {
        for (const char* text : {kTitle, kValue, kGain, kLevel})
            b.push_back(B::Of<engine::Text>(ParameterPath(u, text)));
        b.push_back(B::Child(ParameterPath(u, kEffect)));
        b.push_back(B::Of<engine::Button>(ParameterPath(u, kButton)));
        for (const char* part : {kNeedGoldNum, kCaption})
            b.push_back(B::Of<engine::Text>(ParameterPath(u, kButton) + "/" + part));
        for (const char* part : {"ButtonBg_1", "ButtonBg_2"})
            b.push_back(B::Child(ParameterPath(u, kButton) + "/" + part));
    }
    return b;
}

// --- view -------------------------------------------------------------------------------------

void UIParkPage::BindView(engine::GameObject* view) {
    UIUpgradePage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    RegistAllCompent();
}

void UIParkPage::RegistAllCompent() {
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    tipsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText));
    lvText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kLvText));
    scoreNumTest = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kScoreNum));
    gradeSlider = engine::Ref<engine::Slider>(RegistCompent<engine::Slider>(kSlider));
    gradeSlider_Image = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kRewardIcon));
    gradeText_2 = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardNum));
    gradeSlider_Text = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kSliderText));
    // Must stand in the order of Upgrade: the index that picks the field here also picks the path
    // and the handlers. In another order ButtonOf would return the button of a different row.
    engine::Ref<engine::Button>* buttons[kUpgrades] = {&profitCoins_Button, &parkingSpace_Button,
                                                       &enterCarSpawn_Button};
    // Both handlers copy u, because they run long after this loop has ended.
    for (int u = 0; u < kUpgrades; ++u) {
        *buttons[u] = engine::Ref<engine::Button>(RegistBtnAndClick(
            ParameterPath(u, kButton), [this, u](const std::string&) { OnClickUpGrade(u); }, true, false));
        BindHeldPress(buttons[u]->get(), [this, u] { OnLongPress(u); });
    }
    hideUIButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseArea, [this](const std::string&) { HideButtonUI(); }));
}

void UIParkPage::OnLocaleChanged() {
    UIUpgradePage::OnLocaleChanged();
    // An inactive page skips the redraw, since Active runs InitData and so writes the texts again
    // when the page is next shown.
    if (isActived) Redraw();
}

// Searches the view on each call and keeps nothing. Gives null when there is no view, no such
// child, or no Text on the child.
engine::Text* UIParkPage::PartText(int upgrade, const char* part) const {
    if (!sceneTransform) return nullptr;
    engine::Transform* t = sceneTransform->Find(ParameterPath(upgrade, part));
    return t != nullptr ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
}

// Any index other than Profit or Space counts as CarSpawn, here and in LevelOf, MaxOf and CostOf;
// none of them checks the range.
engine::Button* UIParkPage::ButtonOf(int upgrade) const {
    switch (upgrade) {
        case Profit:
            return profitCoins_Button.get();
        case Space:
            return parkingSpace_Button.get();
        default:
            return enterCarSpawn_Button.get();
    }
}

int UIParkPage::LevelOf(int upgrade) const {
    return upgrade == Profit ? profitLevel : upgrade == Space ? parkingSpaceLevel : enterCarSpawnLevel;
}

int UIParkPage::MaxOf(int upgrade) const {
    return upgrade == Profit  ? parkingProfitMaxGrade
           : upgrade == Space ? parkingSpaceMaxGrade
                              : parkingEnterCarSpawnMaxGrade;
}

// Returns a reference to the page's own field, so the value behind it changes when InitCoin runs
// again.
const BigInteger& UIParkPage::CostOf(int upgrade) const {
    return upgrade == Profit  ? consumeProfitCoins
           : upgrade == Space ? consumeParkingSpaceCoins
                              : consumeEnterCarSpawnCoins;
}

// --- redraw -----------------------------------------------------------------------------------

void UIParkPage::Listen() {
    using S = Subscriptions;
    subscriptions_.Listen(this, S::On<&UIParkPage::OnGetCoinOfPlayerData>(Id::BroadcastCoinOfPlayerData),
                          S::On<&UIParkPage::OnGetBroadcastParkingProfitLevelOfPlayerData>(
                              Id::BroadcastParkingProfitLevelOfPlayerData),
                          S::On<&UIParkPage::OnGetBroadcastParkingSpaceLevelOfPlayerData>(
                              Id::BroadcastParkingSpaceLevelOfPlayerData),
                          S::On<&UIParkPage::OnGetBroadcastParkingEnterCarSpawnLevelOfPlayerData>(
                              Id::BroadcastParkingEnterCarSpawnLevelOfPlayerData),
                          S::On<&UIParkPage::OnOpenOfflineUIPage>(Id::UIMessage_OpenOfflinePage));
}

void UIParkPage::Active() {
    UIUpgradePage::Active();
    // Has to come before the tutorial pointer, which decides by the levels that InitCoin reads
    // here.
    InitData();
    if (IsGuide()) DelayedOperationNewbieGuideStage();
}

void UIParkPage::Redraw() {
    InitData();
}

// Rebuilds everything the page shows from the config and the save, so handlers call it without
// working out what changed. The order matters: limits, levels and costs, star segment, then
// drawing.
void UIParkPage::InitData() {
    parkingCell = &EconomyTables::Parking();
    parkingProfitMaxGrade = parkingCell->lvmax;
    parkingSpaceMaxGrade = parkingCell->spacemaxlv;
    parkingEnterCarSpawnMaxGrade = parkingCell->touristmaxlv;
    // Sets profitLevel, which the segment and star lookups below use; run after them, it would
    // leave the star fields one update behind.
    InitCoin();
    const StarSegment segment = FindStarSegment(parkingCell->lvshage, profitLevel, parkingProfitMaxGrade);
    maxGrade = segment.maxGrade;
    oldMaxGrade = segment.oldMaxGrade;
    starLevelReached = PlayerDataModule_Formula::FindLevelRangIndex01(parkingCell->lvshage, profitLevel);
    InitCompent();
}

// Without a save record the levels and costs keep their last values, or zero before the first
// read, and InitData still goes on to draw them.
void UIParkPage::InitCoin() {
    PlayerData* record = Record();
    if (record == nullptr) return;
    parkingCenterData = record->playerZoo.parkingCenterData;
    // The page works on these plain copies, so a level raised in the save is seen only after the
    // next InitCoin.
    profitLevel = parkingCenterData.parkingProfitLevel;
    parkingSpaceLevel = parkingCenterData.parkingSpaceLevel;
    enterCarSpawnLevel = parkingCenterData.parkingEnterCarSpawnLevel;
    ReadCoin();
    // Each cost is worked out from the level just read, so these lines must follow the level
    // assignments.
    consumeProfitCoins = ParkingCenter::GetUpGradeParkingProfitConsumption(profitLevel);
    consumeParkingSpaceCoins = ParkingCenter::GetUpGradeNumberConsumption(parkingSpaceLevel);
    consumeEnterCarSpawnCoins = ParkingCenter::GetUpGradeEnterCarSpawnConsumption(enterCarSpawnLevel);
}

bool UIParkPage::SetGradeBool_Profit() const {
    return CanUpgrade(profitLevel, parkingProfitMaxGrade, consumeProfitCoins);
}
bool UIParkPage::SetGradeBool_ParkingSpace() const {
    return CanUpgrade(parkingSpaceLevel, parkingSpaceMaxGrade, consumeParkingSpaceCoins);
}
bool UIParkPage::SetGradeBool_EnterCarSpawn() const {
    return CanUpgrade(enterCarSpawnLevel, parkingEnterCarSpawnMaxGrade, consumeEnterCarSpawnCoins);
}

void UIParkPage::InitCompent() {
    // InitData sets parkingCell before it calls this, so only a call made before the first
    // InitData ends here.
    if (parkingCell == nullptr) return;
    StarView view;
    view.slider = gradeSlider.get();
    view.sliderText = gradeSlider_Text.get();
    view.rewardIcon = gradeSlider_Image.get();
    view.rewardNum = gradeText_2.get();
    view.starText = scoreNumTest.get();
    view.levelTitle = lvText.get();
    DrawStarTrack(view, FindStarSegment(parkingCell->lvshage, profitLevel, parkingProfitMaxGrade),
                  profitLevel, parkingCell->lvreward, starLevelReached, parkingCell->starsum);

    const std::string perMinute = L10N("Ui_Text_67");
    // The arrays below are all in Upgrade order and read by the same index in the loop. If the
    // profit calls return 150 and 10, the first row shows "150%" and "+10%".
    const std::string values[kUpgrades] = {
        std::to_string(ParkingCenter::GetParkingProfit(profitLevel)) + "%",
        std::to_string(ParkingCenter::GetParkingSpace(parkingSpaceLevel)),
        std::to_string(ParkingCenter::GetParkingEnterCarSpawn(enterCarSpawnLevel)) + perMinute,
    };
    const std::string gains[kUpgrades] = {
        "+" + std::to_string(ParkingCenter::GetParkingProfit(profitLevel, 1)) + "%",
        "+" + std::to_string(ParkingCenter::GetParkingSpace(parkingSpaceLevel, 1)),
        "+" + std::to_string(ParkingCenter::GetParkingEnterCarSpawn(enterCarSpawnLevel, 1)),
    };
    const bool tests[kUpgrades] = {SetGradeBool_Profit(), SetGradeBool_ParkingSpace(),
                                   SetGradeBool_EnterCarSpawn()};
    const std::string atMaxText = L10N("Ui_Text_47");
    for (int u = 0; u < kUpgrades; ++u) {
        // Uses >= so that a saved level above the configured maximum also counts as finished; the
        // row then shows the maximum text in place of a gain.
        const bool atMax = LevelOf(u) >= MaxOf(u);
        SetText(PartText(u, kValue), values[u]);
        SetText(PartText(u, kGain), atMax ? atMaxText : gains[u]);
        SetText(PartText(u, kLevel), std::to_string(LevelOf(u)));
        DrawUpgradeButton(ButtonOf(u), CostOf(u), atMax, &atMaxText);
        // Sets the button from the level and gold test alone. It does not look at the handshake,
        // which JudgePressButton checks when the press comes.
        SwitchButtonUnclickable(ButtonOf(u), tests[u]);
    }
    // Writes over the level title that DrawStarTrack was given, so it must come after that call.
    // With a maximum of 200 and a saved level of 203 the title reads "200".
    if (profitLevel >= parkingProfitMaxGrade) SetText(lvText.get(), std::to_string(parkingProfitMaxGrade));

    // The tutorial's choice comes last because the loop above has just set all three buttons by
    // their own tests. It switches the step's button on even if its test failed; a press is still
    // tested by JudgePressButton.
    if (!IsGuide()) return;
    const UIGuideHooks* guide = UIGuideHooks::Find();
    if (guide == nullptr) return;
    if (guide->procedure() == kSpaceStep) {
        SwitchButtonUnclickable(ButtonOf(Profit), false);
        SwitchButtonUnclickable(ButtonOf(Space), true);
        SwitchButtonUnclickable(ButtonOf(CarSpawn), false);
    } else if (guide->procedure() == kCarSpawnStep) {
        SwitchButtonUnclickable(ButtonOf(Profit), false);
        SwitchButtonUnclickable(ButtonOf(Space), false);
        SwitchButtonUnclickable(ButtonOf(CarSpawn), true);
    }
}

// Plays the pointer only while the step's upgrade is still low. At step 5 with one parking space
// level, upgrade becomes Space and the effect goes to "Parameter_2/effectNode"; at level 2 it
// stays -1 and nothing plays.
void UIParkPage::DelayedOperationNewbieGuideStage() {
    const UIGuideHooks* guide = UIGuideHooks::Find();
    if (guide == nullptr) return;
    int upgrade = -1;
    if (guide->procedure() == kCarSpawnStep && enterCarSpawnLevel <= 5) upgrade = CarSpawn;
    if (guide->procedure() == kSpaceStep && parkingSpaceLevel <= 1) upgrade = Space;
    if (upgrade < 0 || !sceneTransform) return;
    PlayGuideEffect(sceneTransform->Find(ParameterPath(upgrade, kEffect)));
}

// --- requests ---------------------------------------------------------------------------------

bool UIParkPage::JudgePressButton(int upgrade) {
    // The handshake is asked first, so a press during an open request fails whatever the gold.
    // That also switches the button off until a later redraw sets it again.
    const bool pass = HandshakeOpen() && CanUpgrade(LevelOf(upgrade), MaxOf(upgrade), CostOf(upgrade));
    SwitchButtonUnclickable(ButtonOf(upgrade), pass);
    return pass;
}

void UIParkPage::OnClickUpGrade(int upgrade) {
    // In the tutorial, profit can be clicked at levels up to 4; at level 5 the click ends here,
    // before the button is touched or a sound is played.
    if (upgrade == Profit && IsGuide() && profitLevel > 4) return;
    // Only a request the kept gold pays goes out, and only once the last one was answered.
    if (!JudgePressButton(upgrade)) return;
    Send(upgrade);
    PlayUpgradeSound();
}

void UIParkPage::OnClickUpGrade_ProfitCoins() {
    OnClickUpGrade(Profit);
}
void UIParkPage::OnClickUpGrade_ParkingSpace() {
    OnClickUpGrade(Space);
}
void UIParkPage::OnClickUpGrade_EnterCarSpawn() {
    OnClickUpGrade(CarSpawn);
}

void UIParkPage::OnLongPress(int upgrade) {
    // BeginHeldPress can turn the press down before anything is judged. A held press that passes
    // sends the same request as a click, but without the upgrade sound.
    if (!BeginHeldPress()) return;
    if (JudgePressButton(upgrade)) Send(upgrade);
}

void UIParkPage::OnLongPressButton_ProfitCoins() {
    OnLongPress(Profit);
}
void UIParkPage::OnLongPressButton_ParkingSpace() {
    OnLongPress(Space);
}
void UIParkPage::OnLongPressButton_EnterCarSpawn() {
    OnLongPress(CarSpawn);
}

// Picks the message by upgrade and leaves levels, gold and texts as they are; those follow from
// the broadcasts. The maximum is tested here too, so the limit holds whoever calls it.
void UIParkPage::Send(int upgrade) {
    if (LevelOf(upgrade) >= MaxOf(upgrade)) {
        SwitchButtonUnclickable(ButtonOf(upgrade), false);
        return;
    }
    const int id = upgrade == Profit  ? Id::SetParkingProfitLevelOfPlayerData
                   : upgrade == Space ? Id::SetParkingSpaceLevelOfPlayerData
                                      : Id::SetParkingEnterCarSpawnLevelOfPlayerData;
    // The lambda copies id and so does not depend on this call's locals or on the page.
    SendRequest([id] { SetValueOfPlayerData::Send(id, 1, BigInteger(0), 0); });
}

// --- broadcasts -------------------------------------------------------------------------------

void UIParkPage::OnGetCoinOfPlayerData(const BroadcastValueOfPlayerData&) {
    // Gold decides which upgrades can be paid for, so the buttons need a redraw. This is no answer
    // to an upgrade request, so OnRequestAnswered is not called.
    InitData();
}

void UIParkPage::OnGetBroadcastParkingProfitLevelOfPlayerData(const BroadcastValueOfPlayerData&) {
    // Reads the new level and cost before the request counts as answered, so that the next press
    // is not judged by the old ones.
    InitData();
    OnRequestAnswered();
}

// The space and car arrival handlers call this and then still run OnRequestAnswered, so the
// request is closed even when the page has just been hidden.
void UIParkPage::HandBack() {
    // Only the tutorial page takes over; without it the page stays.
    UIGuideHooks* guide = UIGuideHooks::Find();
    if (guide == nullptr) return;
    DestroyEffectChild();
    Hide();
    guide->ShowGuide();
}

void UIParkPage::OnGetBroadcastParkingSpaceLevelOfPlayerData(const BroadcastValueOfPlayerData&) {
    InitData();
    if (IsGuide()) {
        GameEventManager::SendEvent("guide", {{"action", std::string("parkingSpaceLevelUp")}});
        // Tests for exactly 2, so the page hands back on the raise from 1 to 2 and stays open for
        // later raises. InitData above has already read the new level.
        if (parkingSpaceLevel == 2) HandBack();
    }
    OnRequestAnswered();
}

void UIParkPage::OnGetBroadcastParkingEnterCarSpawnLevelOfPlayerData(const BroadcastValueOfPlayerData&) {
    InitData();
    if (IsGuide()) {
        GameEventManager::SendEvent("guide", {{"action", std::string("carFrequencyLevelUp")}});
        // Looks for the guide first, because without one HandBack does nothing and the buttons
        // should stay as InitCompent drew them.
        if (enterCarSpawnLevel > 4 && UIGuideHooks::Find() != nullptr) {
            // At the car arrival step InitCompent leaves only one button on, so all three are
            // switched on again before the page is hidden.
            for (int u = 0; u < kUpgrades; ++u)
                SwitchButtonUnclickable(ButtonOf(u), true);
            HandBack();
        }
    }
    OnRequestAnswered();
}
