/*
 * Drives the page of one enclosure, with three level upgrades on one tab and its animals on the
 * other. InitData copies levels, costs, limits and gold from the config row and the saved record
 * into fields, and InitCompent draws from those fields, so a change in the record shows only after
 * InitData has run again. Clicks and holds send requests; the broadcasts that answer them reload,
 * redraw and reopen the handshake through Answered. buildUpCell is null while no enclosure is
 * loaded, and drawing depends on it. In the tutorial only the ticket upgrade is usable, and
 * reaching its goal level hands control back to the guide.
 */
#include "ui/UIZooPage.h"

#include <any>
#include <optional>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "ads/GameEventManager.h"
#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/globalConfig.h"
#include "config/itemConfig.h"
#include "engine/core/Time.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/DravoBigInt.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetAchievementObjectData.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerAnimal.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/RepeatButton.h"
#include "ui/UIGuideHooks.h"

namespace {

using Id = GameMessageDefine;
using Formula = LittleZooModule_Formula;

// The enclosure id of the page data: the tap router and the showcase pass its text, code may pass
// the number.
std::optional<int> EnclosureOf(const std::any& data) {
    // The pointer form of any_cast gives null on another type instead of throwing, so empty or
    // foreign page data falls through to nullopt. For text the whole string must be a number:
    // "12a" parses as 12 but uses two of three characters and is rejected. Text without a leading
    // number, or with one too large for int, makes stoi throw and also ends as nullopt.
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

// Touches the object only when its state really changes, as redraws run on every coin broadcast.
void SetShown(engine::GameObject* go, bool on) {
    if (go != nullptr && go->activeSelf() != on) go->SetActive(on);
}

// A missing owner or child is passed over silently.
void ShowChild(engine::Component* owner, const char* name, bool on) {
    if (owner == nullptr) return;
    if (engine::Transform* t = owner->transform()->Find(name)) SetShown(t->gameObject(), on);
}

std::string OneDecimal(float v) {
    return fmt::format("{:.1f}", v);
}

}  // namespace

UIZooPage::UIZooPage() : UIUpgradePage(kPageName, kTemplate) {}

void UIZooPage::Listen() {
    using S = Subscriptions;
    // Active calls this through the base class after dropping older subscriptions. The first three
    // and GetAnimalLevel answer this page's own requests; the coin broadcast only redraws.
    subscriptions_.Listen(this,
                          S::On<&UIZooPage::OnGetBroadcastLittleZooTicketsLevelPlayerData>(
                              Id::BroadcastLittleZooTicketsLevelPlayerData),
                          S::On<&UIZooPage::OnGetBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData>(
                              Id::BroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData),
                          S::On<&UIZooPage::OnGetBroadcastLittleZooVisitorLocationLevelOfPlayerData>(
                              Id::BroadcastLittleZooVisitorLocationLevelOfPlayerData),
                          S::On<&UIZooPage::OnGetCoinOfPlayerData>(Id::BroadcastCoinOfPlayerData),
                          S::On<&UIZooPage::GetAchievementSetObject>(Id::GetAnimalLevel),
                          S::On<&UIZooPage::OnOpenOfflineUIPage>(Id::UIMessage_OpenOfflinePage));
}

// Upgrades count from 0 in code and from 1 in the template: upgrade 0 lives under "Parameter_1".
std::string UIZooPage::ParameterPath(int upgrade, const char* part) {
    return std::string(kParameters) + "/Parameter_" + std::to_string(upgrade + 1) + "/" + part;
}

// Shifted by one in the same way: cell 0 is "Animal_1".
std::string UIZooPage::CellPath(int cell, const char* part) {
    return std::string(kAnimalGroup) + "/Animal_" + std::to_string(cell + 1) + "/" + part;
}

std::vector<UIViewBinding> UIZooPage::ViewBindings() {
    using B = UIViewBinding;
    // These paths must stay in step with the ones the Regist methods and the drawing code look up.
    // A lookup at run time mostly skips a missing child, so a renamed one would otherwise just
    // stop updating.
    std::vector<UIViewBinding> b = {
        B::Of<engine::Button>(kCultivateButton),
        B::Of<engine::Button>(kKindButton),
        B::Child(kAnimalView),
        B::Child(kLevelView),
        B::Of<engine::RectTransform>(kAnimalGroup),
        B::Of<engine::Text>(kTitleText),
        B::Of<engine::Text>(kLvText),
        B::Of<engine::Text>(kTipsText),
        B::Of<engine::Text>(kTipsTextAnimalup),
        B::Of<engine::Image>(kAnimalShow),
        B::Of<engine::Button>(kCloseArea),
        B::Of<engine::Text>(kScoreNum),
        B::Of<engine::Slider>(kSlider),
        B::Of<engine::Text>(kSliderText),
        B::Of<engine::Image>(kRewardIcon),
        B::Of<engine::Text>(kRewardNum),
    };
    // OnClickSetUIButton switches these four children of each tab.
    for (const char* tab : {kCultivateButton, kKindButton})
        for (const char* part : {"Text", "ButtonBg_1", "ButtonBg_2", "Image"})
            b.push_back(B::Child(std::string(tab) + "/" + part));
    for (int u = 0; u < kUpgrades; ++u) {
        for (const char* text : {kTitle, kValue, kGain, kLevel})
            b.push_back(B::Of<engine::Text>(ParameterPath(u, text)));
        b.push_back(B::Child(ParameterPath(u, kEffect)));
        b.push_back(B::Of<engine::Button>(ParameterPath(u, kButton)));
        b.push_back(B::Child(ParameterPath(u, kGoldIcon)));
        for (const char* part : {kNeedGoldNum, kCaption})
            b.push_back(B::Of<engine::Text>(ParameterPath(u, kButton) + "/" + part));
        for (const char* part : {"ButtonBg_1", "ButtonBg_2"})
            b.push_back(B::Child(ParameterPath(u, kButton) + "/" + part));
    }
    for (int k = 0; k < kCells; ++k) {
        for (const char* text :
             {kCellName, kCellLevel, kCellBuff, kCellTips, kBuyPrice, kBuyMax, kBuyCaption})
            b.push_back(B::Of<engine::Text>(CellPath(k, text)));
        b.push_back(B::Of<engine::Image>(CellPath(k, kCellIcon)));
        b.push_back(B::Child(CellPath(k, kCellLock)));
        b.push_back(B::Child(CellPath(k, kBuyGold)));
        b.push_back(B::Of<engine::Button>(CellPath(k, kBuyButton)));
    }
    return b;
}

// --- view -------------------------------------------------------------------------------------

void UIZooPage::BindView(engine::GameObject* view) {
    // The order matters: RegistAllCompent finds animalGroup, which RegistAnimalCompent needs for
    // its cells.
    UIUpgradePage::BindView(view);
    GetTransTemplateAllTextShow(sceneTransform.get(), true, "");
    switchButton = kCultivateTab;
    RegistAllCompent();
    RegistZooKindCompent();
    RegistAnimalCompent();
}

void UIZooPage::RegistAllCompent() {
    auto onTab = [this](const std::string& name) { OnClickSetUIButton(name); };
    zooCultivateButton = engine::Ref<engine::Button>(RegistBtnAndClick(kCultivateButton, onTab));
    zooKindButton = engine::Ref<engine::Button>(RegistBtnAndClick(kKindButton, onTab));
    // The loops over this map use the buttons and ignore the keys, which therefore only fix the
    // order.
    setButtonsDic = {{1, zooCultivateButton}, {10, zooKindButton}};
    // The field names run across the tabs: zooCultivateUI holds the animal view and zooKindUI the
    // level view, while the cultivate tab is the one that shows levels.
    if (engine::Transform* t = sceneTransform->Find(kAnimalView))
        zooCultivateUI = engine::Ref<engine::GameObject>(t->gameObject());
    if (engine::Transform* t = sceneTransform->Find(kLevelView))
        zooKindUI = engine::Ref<engine::GameObject>(t->gameObject());
    if (engine::Transform* t = sceneTransform->Find(kAnimalGroup))
        animalGroup = engine::Ref<engine::Transform>(t);
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    lvText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kLvText));
    tipsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText));
    tipsTextAnimalup = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsTextAnimalup));
    animalShow = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kAnimalShow));
    hideUIButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseArea, [this](const std::string&) { HideButtonUI(); }));
}

void UIZooPage::RegistZooKindCompent() {
    LVUpSlider = engine::Ref<engine::Slider>(RegistCompent<engine::Slider>(kSlider));
    lVUpSliderText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kSliderText));
    LVUpSlider_Image = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kRewardIcon));
    LVUpSlider_Text = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardNum));
    scoreNumTest = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kScoreNum));
    // The position in this table is the upgrade number used by ParameterPath and the click
    // handlers, so it must agree with the order in which ButtonOf, LevelOf and MaxOf tell the
    // upgrades apart.
    engine::Ref<engine::Button>* buttons[kUpgrades] = {&tickets_Button, &visitorSeat_Button,
                                                       &visitorSpawn_Button};
    for (int u = 0; u < kUpgrades; ++u) {
        *buttons[u] = engine::Ref<engine::Button>(RegistBtnAndClick(
            ParameterPath(u, kButton), [this, u](const std::string&) { OnClickUpGrade(u); }, true, false));
        // BindHeldPress installs the common release handler; it is replaced because OnRelease also
        // resets the repeat button's own state for this upgrade. A missing button yields null and
        // is skipped.
        if (RepeatButton* repeat = BindHeldPress(buttons[u]->get(), [this, u] { OnLongPress(u); })) {
            repeat->onRelease.RemoveAllListeners();
            repeat->onRelease.AddListener([this, u] { OnRelease(u); });
        }
    }
}

void UIZooPage::RegistAnimalCompent() {
    // The row is cleared first, so page data without a valid id cannot leave the previous
    // enclosure's row behind.
    buildUpCell = nullptr;
    if (const std::optional<int> id = EnclosureOf(m_data))
        buildUpCell = Config::buildupConfig::getInstace().getCell(*id);
    animalCellList.clear();
    for (int k = 0; k < kCells; ++k) {
        engine::Transform* cell =
            animalGroup ? animalGroup->Find("Animal_" + std::to_string(k + 1)) : nullptr;
        // A missing cell still gets an entry, which keeps index k the same for the cell, the row's
        // animalid and animalCellID.
        animalCellList.emplace_back(cell);
        if (cell == nullptr) continue;
        engine::Button* buy =
            RegistBtnAndClick(CellPath(k, kBuyButton), [this, k](const std::string&) { BuyPlayerAnimal(k); });
        if (buy == nullptr) continue;
        // Bound here and not through BindHeldPress because the release must end the animal hold,
        // which has its own flag. The listeners are cleared first so that binding the view again
        // does not double a purchase.
        auto* repeat = buy->gameObject()->GetComponent<RepeatButton>();
        if (repeat == nullptr) repeat = buy->gameObject()->AddComponent<RepeatButton>();
        repeat->onPress.RemoveAllListeners();
        repeat->onRelease.RemoveAllListeners();
        repeat->onPress.AddListener([this, k] { OnLongPressBuyAnimal(k); });
        repeat->onRelease.AddListener([this] { OnReleaseBuyAnimal(); });
    }
    // The list keeps its height and is as wide as its cells.
    if (auto* list = animalGroup ? dynamic_cast<engine::RectTransform*>(animalGroup.get()) : nullptr) {
        // Only the width is computed: the number of entries times kCellWidth, plus kListMargin.
        // Missing cells count too, since they have entries in the list.
        const engine::Vector2 size = list->sizeDelta();
        list->set_sizeDelta({static_cast<float>(animalCellList.size()) * kCellWidth + kListMargin, size.y});
    }
}

void UIZooPage::OnLocaleChanged() {
    UIUpgradePage::OnLocaleChanged();
    // The kept fields are enough to redraw the texts in the new language, so the record is not
    // read again. A page that is not showing is drawn by its next Active anyway.
    if (isActived && HasEnclosure()) InitCompent();
}

// --- data -------------------------------------------------------------------------------------

void UIZooPage::Refresh() {}

// InitData has to succeed before anything is drawn; when it fails it has already hidden the page,
// so nothing more may run here. Each show starts on the cultivate tab, and the tutorial pointer
// comes last, on a page that is fully drawn.
void UIZooPage::Active() {
    UIUpgradePage::Active();
    if (!InitData()) return;
    InitAnimalData();
    OnClickSetUIButton(kCultivateTab);
    if (IsGuide()) DelayedOperationNewbieGuideStage();
}

// The holds end before the base class closes the page, so a press interrupted by closing does not
// go on repeating at the next show. buildUpCell is cleared last; from then on InitCompent returns
// at once until InitData loads a row again.
void UIZooPage::Hide() {
    OnRelease_Tickets();
    OnRelease_VisitorSeat();
    OnRelease_VisitorSpawn();
    isLongPressBuyAnimal = false;
    UIUpgradePage::Hide();
    buildUpCell = nullptr;
}

// HandshakeOpen calls this when a request is given up, which brings levels, costs and gold back in
// line with the record.
void UIZooPage::Redraw() {
    if (InitData()) InitCompent();
}

// Loads everything the page draws and tests. On false the page has been hidden if it was active
// and buildUpCell is null, so callers must stop there and not draw.
bool UIZooPage::InitData() {
    const std::optional<int> id = EnclosureOf(m_data);
    const Config::buildupCell* row = id ? Config::buildupConfig::getInstace().getCell(*id) : nullptr;
    PlayerData* record = Record();
    if (row == nullptr || record == nullptr) {
        buildUpCell = nullptr;
        if (isActive()) Hide();
        return false;
    }
    nameID = *id;
    buildUpCell = row;
    animalLvUpLimit = Config::globalConfig::getInstace().AnimalLvUpLimit;
    // Points into the saved record and is not a copy: animal levels and states read through it are
    // current, whereas the three upgrade levels below are snapshots.
    playerAnimal = &record->playerZoo.playerAnimal;
    const LittleZooModuleData& saved = PlayerData::GetLittleZooModuleData(nameID);
    littleZooTicketsLevel = saved.littleZooTicketsLevel;
    littleZooVisitorSeatLevel = saved.littleZooVisitorSeatLevel;
    littleZooEnterVisitorSpawnLevel = saved.littleZooEnterVisitorSpawnLevel;
    ReadCoin();
    // Each cost is that of the next level: at ticket level 5 the price for 6 is asked. The costs
    // belong to the levels just read and must be computed after them.
    ticketsLevelConsumeCoins = Formula::GetUpGradeConsumption(nameID, littleZooTicketsLevel + 1);
    visitorSeatLevelConsumeCoins =
        Formula::GetUpGradeVisitorLocationLevelConsumption(nameID, littleZooVisitorSeatLevel + 1);
    EnterVisitorSpawnLevelConsumeCoins =
        Formula::GetUpGradeEnterVisitorSpawnLevelConsumption(nameID, littleZooEnterVisitorSpawnLevel + 1);
    TicketsMaxGrade = row->lvmax;
    VisitorSeatMaxGrade = row->watchmaxlv;
    EnterVisitorSpawnMaxGrade = row->itemmaxlv;
    const StarSegment segment = FindStarSegment(row->lvshage, littleZooTicketsLevel, TicketsMaxGrade);
    maxGrade = segment.maxGrade;
    oldMaxGrade = segment.oldMaxGrade;
    starLevelReached = PlayerDataModule_Formula::FindLevelRangIndex01(row->lvshage, littleZooTicketsLevel);
    // The tabs are locked for as long as the tutorial runs, so the player cannot leave the level
    // view.
    for (const auto& [key, tab] : setButtonsDic)
        if (tab) tab->set_interactable(!IsGuide());
    // A copy of the row's ids, from which the buy handlers turn a cell index into an animal.
    animalCellID = row->animalid;
    return true;
}

void UIZooPage::InitAnimalData() {
    animalTransformData.clear();
    if (buildUpCell == nullptr) return;
    // Stops at the shorter list, as an enclosure may have fewer animals than the page has cells.
    for (size_t k = 0; k < animalCellList.size() && k < buildUpCell->animalid.size(); ++k)
        animalTransformData[buildUpCell->animalid[k]] = animalCellList[k];
}

// --- drawing ----------------------------------------------------------------------------------

void UIZooPage::OnClickSetUIButton(const std::string& name) {
    // The selected tab shows its "Text" and hides "ButtonBg_2"; the other does the reverse. A name
    // that matches no tab selects nothing and leaves switchButton, and with it the visible view,
    // as it was.
    for (const auto& [key, tab] : setButtonsDic) {
        engine::Button* button = tab.get();
        if (button == nullptr) continue;
        const bool selected = button->gameObject()->name() == name;
        ShowChild(button, "Text", selected);
        ShowChild(button, "ButtonBg_1", true);
        ShowChild(button, "Image", true);
        ShowChild(button, "ButtonBg_2", !selected);
        if (selected) switchButton = name;
    }
    InitCompent();
}

// Draws the common header, then only the view of the chosen tab. It reads nothing into the fields,
// so after a change of the record InitData must come first.
void UIZooPage::InitCompent() {
    if (buildUpCell == nullptr) return;
    const Config::buildupCell& row = *buildUpCell;
    SetText(titleText.get(), L10N(row.buildname));
    SetText(lvText.get(),
            engine::CompositeFormat::FormatOrEmpty(GetL10NString(kLevelTitle), littleZooTicketsLevel));
    // The title set above is read back by InitCompentCultivate for its hint text, so the header
    // has to be drawn before the views.
    if (animalShow) animalShow->set_sprite(engine::Sprite::Named(row.icon));
    SetText(scoreNumTest.get(), std::to_string(starLevelReached) + "/" + std::to_string(row.starsum));
    // The cultivate tab leads to the level upgrades; the kind tab leads to the animals, whose
    // container is zooCultivateUI.
    const bool levelView = switchButton == kCultivateTab;
    SetShown(zooCultivateUI.get(), !levelView);
    if (tipsTextAnimalup) SetShown(tipsTextAnimalup->gameObject(), !levelView);
    if (tipsText) SetShown(tipsText->gameObject(), levelView);
    SetShown(zooKindUI.get(), levelView);
    if (levelView) {
        InitCompentZoo();
    } else {
        InitCompentCultivate();
    }
}

// Needs a loaded row and does not check for it; InitCompent, its caller, does.
void UIZooPage::InitCompentZoo() {
    const Config::buildupCell& row = *buildUpCell;
    maxGrade = std::min(maxGrade, TicketsMaxGrade);
    StarView view;
    view.slider = LVUpSlider.get();
    view.sliderText = lVUpSliderText.get();
    view.starText = scoreNumTest.get();
    view.levelTitle = lvText.get();
    const StarSegment segment = FindStarSegment(row.lvshage, littleZooTicketsLevel, TicketsMaxGrade);
    // The segment's reward is an item or an animal by the row's reward kinds: drawn below.
    DrawStarTrack(view, segment, littleZooTicketsLevel, {}, starLevelReached, row.starsum);
    // DrawStarTrack got an empty reward list and so left the icon and amount alone.
    GradeSliderAwardImage(segment.index);
    SetText(tipsText.get(), L10N("Ui_Text_8"));

    const int id = nameID;
    const std::string perMinute = L10N("Ui_Text_67");
    // The values, gains and tests below share one index, the upgrade number: tickets, visitor
    // seats, visitor spawn.
    const std::string values[kUpgrades] = {
        DravoBigInt::ToDisplay(Formula::GetLittleZooPrice(id, littleZooTicketsLevel)),
        std::to_string(Formula::OpenVisitPosNumber(id, littleZooVisitorSeatLevel)),
        OneDecimal(Formula::GetVisitDurationMS(id, littleZooEnterVisitorSpawnLevel)) + perMinute,
    };
    // The extra argument 1 asks the same formulas for the gain of one more level instead of the
    // current value.
    const std::string gains[kUpgrades] = {
        "+" + DravoBigInt::ToDisplay(Formula::GetLittleZooPrice(id, littleZooTicketsLevel, 1)),
        "+" + std::to_string(Formula::OpenVisitPosNumber(id, littleZooVisitorSeatLevel, 1)),
        "+" + OneDecimal(Formula::GetVisitDurationMS(id, littleZooEnterVisitorSpawnLevel, 1)),
    };
    const bool tests[kUpgrades] = {SetGradeBool_Tickets(), SetGradeBool_VisitorSeat(),
                                   SetGradeBool_VisitorSpawn()};
    const std::string atMaxText = L10N("Ui_Text_47");
    for (int u = 0; u < kUpgrades; ++u) {
        // At the maximum the gain and the cost give way to the same text and the gold icon
        // disappears, since no further level has a price.
        const bool atMax = LevelOf(u) >= MaxOf(u);
        SetText(PartText(u, kValue), values[u]);
        SetText(PartText(u, kGain), atMax ? atMaxText : gains[u]);
        SetText(PartText(u, kLevel), std::to_string(LevelOf(u)));
        DrawUpgradeButton(ButtonOf(u), CostOf(u), atMax, &atMaxText);
        SetShown(PartObject(u, kGoldIcon), !atMax);
        // The button is on only when the gold suffices and a level is left. At level 50 of 50 with
        // enough gold the test alone is true, and atMax turns the button off.
        SwitchButtonUnclickable(ButtonOf(u), tests[u] && !atMax);
    }
    // Replaces the level title that DrawStarTrack wrote with the bare maximum, so it has to come
    // after that call.
    if (littleZooTicketsLevel >= TicketsMaxGrade) SetText(lvText.get(), std::to_string(row.lvmax));
    // Must follow the loop, which would switch these buttons on again whenever their costs are
    // covered. The ticket button keeps its normal state.
    if (IsGuide()) {
        SwitchButtonUnclickable(ButtonOf(VisitorSeat), false);
        SwitchButtonUnclickable(ButtonOf(VisitorSpawn), false);
    }
}

// The two reward lists run in parallel, the kind in one and the id in the other. If either is too
// short for the segment, the reward drawn before stays.
void UIZooPage::GradeSliderAwardImage(int i) {
    const Config::buildupCell& row = *buildUpCell;
    if (i < 0 || static_cast<size_t>(i) >= row.lvrewardtype.size() ||
        static_cast<size_t>(i) >= row.lvreward.size())
        return;
    const int reward = row.lvreward[static_cast<size_t>(i)];
    switch (row.lvrewardtype[static_cast<size_t>(i)]) {
        case 1:
            if (const Config::itemCell* item = Config::itemConfig::getInstace().getCell(reward)) {
                if (LVUpSlider_Image) LVUpSlider_Image->set_sprite(engine::Sprite::Named(item->icon));
                // An amount that does not parse as a number is shown as the raw config text.
                const std::optional<BigInteger> amount = BigInteger::TryParse(item->itemval);
                SetText(LVUpSlider_Text.get(), amount ? DravoBigInt::ToDisplay(*amount) : item->itemval);
            }
            break;
        case 2:
            if (const Config::animalupCell* animal = Config::animalupConfig::getInstace().getCell(reward)) {
                if (LVUpSlider_Image) LVUpSlider_Image->set_sprite(engine::Sprite::Named(animal->icon));
                // An animal has no amount, so the text of an earlier item reward must be cleared.
                SetText(LVUpSlider_Text.get(), "");
            }
            break;
        default:
            break;
    }
}

// Fills one cell per animal of the row and hides the rest. The cells are reused between enclosures
// and states, so each handled state sets the parts that another may have changed.
void UIZooPage::InitCompentCultivate() {
    const Config::buildupCell& row = *buildUpCell;
    const PlayerData* record = Record();
    const bool trainingShown = record != nullptr && record->playerZoo.isShowAnimalCultivate;
    const std::string enclosureName = titleText ? titleText->text() : std::string();
    for (int k = 0; k < static_cast<int>(animalCellList.size()); ++k) {
        engine::Transform* cell = animalCellList[static_cast<size_t>(k)].get();
        if (cell == nullptr) continue;
        const bool used = static_cast<size_t>(k) < row.animalid.size();
        // With three animals in the row, cells 0 to 2 show and the others are switched off and
        // skipped.
        SetShown(cell->gameObject(), used);
        if (!used) continue;
        const int a = row.animalid[static_cast<size_t>(k)];
        // Keeps the id the buy handlers will use equal to the animal drawn in this cell.
        if (static_cast<size_t>(k) < animalCellID.size()) animalCellID[static_cast<size_t>(k)] = a;
        const Config::animalupCell* animal = Config::animalupConfig::getInstace().getCell(a);
        const LittleAnimal& owned = playerAnimal->getPlayerAnimalCell(a);
        SetText(CellText(k, kCellName), animal != nullptr ? L10N(animal->nametranslate) : std::string());
        engine::GameObject* iconObject = CellPart(k, kCellIcon);
        engine::Image* icon = iconObject != nullptr ? iconObject->GetComponent<engine::Image>() : nullptr;
        if (icon != nullptr && animal != nullptr) icon->set_sprite(engine::Sprite::Named(animal->icon));
        SetText(CellText(k, kCellLevel), std::to_string(owned.animalLevel));
        SetText(CellText(k, kCellBuff), std::to_string(Formula::GetAnimalsBuff(owned.animalLevel)) + "%");
        engine::GameObject* buyObject = CellPart(k, kBuyButton);
        // Unlike the other parts of a cell, the buy button is required: a template without it
        // stops the drawing with an exception.
        if (buyObject == nullptr) throw std::runtime_error(kNoBuyButtonMessage);
        auto* buy = buyObject->GetComponent<engine::Button>();

        switch (owned.animalState) {
            case AnimalState::NoneOwn: {
                SetShown(CellPart(k, kCellBuff), true);
                // If the row lists no unlock level for this cell, the hint names level 0.
                const int level =
                    static_cast<size_t>(k) < row.lvanimal.size() ? row.lvanimal[static_cast<size_t>(k)] : 0;
                SetText(CellText(k, kCellTips), engine::CompositeFormat::FormatOrEmpty(
                                                    GetL10NString("Ui_Text_62"), level, enclosureName));
                SetShown(CellPart(k, kCellTips), true);
                SetShown(buyObject, false);
                SetShown(CellPart(k, kCellLock), true);
                // Opaque black hides the colours of an animal not yet owned. The icon object is
                // reused, so the AlreadyOpen case has to set white again.
                if (icon != nullptr) icon->set_color({0.0f, 0.0f, 0.0f, 1.0f});
                // Overwrites the real name written above.
                SetText(CellText(k, kCellName), "???");
                break;
            }
            case AnimalState::AlreadyOpen: {
                if (icon != nullptr) icon->set_color({1.0f, 1.0f, 1.0f, 1.0f});
                SetShown(CellPart(k, kCellBuff), true);
                SetShown(CellPart(k, kCellLock), false);
                // The parts start from the normal, below-limit layout, which undoes what an animal
                // at its limit may have left in this cell.
                SetShown(CellPart(k, kBuyMax), false);
                SetShown(CellPart(k, kCellTips), false);
                const BigInteger price = Formula::GetAnimalUpLevelPriceFormula(a);
                SetText(CellText(k, kBuyPrice), DravoBigInt::ToDisplay(price));
                SetShown(CellPart(k, kBuyPrice), true);
                SetShown(CellPart(k, kBuyGold), true);
                SetShown(CellPart(k, kBuyCaption), true);
                SetShown(buyObject, true);
                const bool atLimit = owned.animalLevel >= animalLvUpLimit;
                // Gold and limit are both needed: an animal at animalLvUpLimit keeps its button
                // off however much gold there is.
                SwitchButtonUnclickable(buy, Affordable(price) && !atLimit);
                // At the limit the maximum caption takes the place of the price, the gold icon and
                // the buy caption.
                if (atLimit) {
                    SetText(CellText(k, kBuyMax), L10N(kMaxCaption));
                    SetShown(CellPart(k, kBuyMax), true);
                    SetShown(CellPart(k, kBuyPrice), false);
                    SetShown(CellPart(k, kBuyGold), false);
                    SetShown(CellPart(k, kBuyCaption), false);
                }
                // Training opens with enough stars (the main screen sets the flag).
                SetShown(buyObject, trainingShown);
                break;
            }
            case AnimalState::StayOpen:
                break;
        }
    }
}

// --- tests ------------------------------------------------------------------------------------

bool UIZooPage::SetGradeBool_Tickets() const {
    // The level comparison also passes at the maximum itself. The last level is enforced
    // elsewhere: the drawing adds !atMax, and Send stops once the level has reached MaxOf.
    return Affordable(ticketsLevelConsumeCoins) && littleZooTicketsLevel <= TicketsMaxGrade;
}
bool UIZooPage::SetGradeBool_VisitorSeat() const {
    return Affordable(visitorSeatLevelConsumeCoins) && littleZooVisitorSeatLevel <= VisitorSeatMaxGrade;
}
bool UIZooPage::SetGradeBool_VisitorSpawn() const {
    return Affordable(EnterVisitorSpawnLevelConsumeCoins) &&
           littleZooEnterVisitorSpawnLevel <= EnterVisitorSpawnMaxGrade;
}
bool UIZooPage::SetBuyAnimalGradeBool(int animalID) const {
    // Looks at the gold alone; the level limit is tested when the purchase is sent.
    return Affordable(Formula::GetAnimalUpLevelPriceFormula(animalID));
}

// May return null when the template lacks the button. Any number other than the first two means
// the visitor spawn upgrade, here and in the three methods below.
engine::Button* UIZooPage::ButtonOf(int upgrade) const {
    switch (upgrade) {
        case Tickets:
            return tickets_Button.get();
        case VisitorSeat:
            return visitorSeat_Button.get();
        default:
            return visitorSpawn_Button.get();
    }
}

// Gives the level as of the last InitData, not the one in the record at this moment.
int UIZooPage::LevelOf(int upgrade) const {
    return upgrade == Tickets       ? littleZooTicketsLevel
           : upgrade == VisitorSeat ? littleZooVisitorSeatLevel
                                    : littleZooEnterVisitorSpawnLevel;
}

int UIZooPage::MaxOf(int upgrade) const {
    return upgrade == Tickets       ? TicketsMaxGrade
           : upgrade == VisitorSeat ? VisitorSeatMaxGrade
                                    : EnterVisitorSpawnMaxGrade;
}

// Refers to a field of the page, so the value behind the reference changes with the next InitData.
const BigInteger& UIZooPage::CostOf(int upgrade) const {
    return upgrade == Tickets       ? ticketsLevelConsumeCoins
           : upgrade == VisitorSeat ? visitorSeatLevelConsumeCoins
                                    : EnterVisitorSpawnLevelConsumeCoins;
}

// Looks the child up on each call instead of caching it, and gives null before a view is bound or
// when the path does not exist.
engine::GameObject* UIZooPage::CellPart(int cell, const char* part) const {
    engine::Transform* t = sceneTransform ? sceneTransform->Find(CellPath(cell, part)) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

engine::Text* UIZooPage::CellText(int cell, const char* part) const {
    engine::GameObject* go = CellPart(cell, part);
    return go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
}

engine::GameObject* UIZooPage::PartObject(int upgrade, const char* part) const {
    engine::Transform* t = sceneTransform ? sceneTransform->Find(ParameterPath(upgrade, part)) : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

engine::Text* UIZooPage::PartText(int upgrade, const char* part) const {
    engine::GameObject* go = PartObject(upgrade, part);
    return go != nullptr ? go->GetComponent<engine::Text>() : nullptr;
}

// --- level upgrades ---------------------------------------------------------------------------

void UIZooPage::OnClickUpGrade(int upgrade) {
    if (!HasEnclosure()) return;
    // In the tutorial the ticket level stops at kGuideTicketsLevel: a further click only hides the
    // pointer's mount and buys nothing.
    if (upgrade == Tickets && IsGuide() && littleZooTicketsLevel >= kGuideTicketsLevel) {
        if (effectNode) effectNode->gameObject()->SetActive(false);
        return;
    }
    const bool test = upgrade == Tickets       ? SetGradeBool_Tickets()
                      : upgrade == VisitorSeat ? SetGradeBool_VisitorSeat()
                                               : SetGradeBool_VisitorSpawn();
    // One request per answer, as every upgrade: a second click before it sends nothing.
    if (isLongPress || !test || !HandshakeOpen()) return;
    // HandshakeOpen comes last among the checks because it can redraw the page as it gives up a
    // lost request. The level may then differ from the one tested above, which Send covers by
    // comparing it again.
    Send(upgrade);
    PlayUpgradeSound();
}

void UIZooPage::OnClickUpGrade_Tickets() {
    OnClickUpGrade(Tickets);
}
void UIZooPage::OnClickUpGrade_VisitorSeat() {
    OnClickUpGrade(VisitorSeat);
}
void UIZooPage::OnClickUpGrade_VisitorSpawn() {
    OnClickUpGrade(VisitorSpawn);
}

void UIZooPage::OnLongPress(int upgrade) {
    // A valid hold is marked here even if no request follows, and OnClickUpGrade ignores clicks
    // for as long as that mark stands.
    if (!HasEnclosure() || !BeginHeldPress()) return;
    // The answer came in this frame's drain: the next request waits a frame, so a held button
    // never buys in every frame.
    if (AnsweredThisFrame()) return;
    const bool test = upgrade == Tickets       ? SetGradeBool_Tickets()
                      : upgrade == VisitorSeat ? SetGradeBool_VisitorSeat()
                                               : SetGradeBool_VisitorSpawn();
    // An answer in frame 101 blocks the rest of that frame, so the next purchase of the hold goes
    // out in frame 102 at the earliest.
    if (test && HandshakeOpen()) Send(upgrade);
}

void UIZooPage::OnLongPress_Tickets() {
    OnLongPress(Tickets);
}
void UIZooPage::OnLongPress_VisitorSeat() {
    OnLongPress(VisitorSeat);
}
void UIZooPage::OnLongPress_VisitorSpawn() {
    OnLongPress(VisitorSpawn);
}

// Also called by Hide, where no real release takes place; the repeat button's own flags are
// therefore reset here as well.
void UIZooPage::OnRelease(int upgrade) {
    isLongPress = false;
    if (engine::Button* button = ButtonOf(upgrade))
        if (auto* repeat = button->gameObject()->GetComponent<RepeatButton>()) {
            repeat->isPointerDown = false;
            repeat->hadInvoke = false;
        }
    // The handshake stays as it is: a release does not free a request still waiting for its answer.
}

void UIZooPage::OnRelease_Tickets() {
    OnRelease(Tickets);
}
void UIZooPage::OnRelease_VisitorSeat() {
    OnRelease(VisitorSeat);
}
void UIZooPage::OnRelease_VisitorSpawn() {
    OnRelease(VisitorSpawn);
}

void UIZooPage::Send(int upgrade) {
    // Returns before SendRequest, so the handshake stays open when there is nothing left to buy.
    if (LevelOf(upgrade) >= MaxOf(upgrade)) {
        SwitchButtonUnclickable(ButtonOf(upgrade), false);
        return;
    }
    const int id = upgrade == Tickets       ? Id::SetLittleZooTicketsLevelPlayerData
                   : upgrade == VisitorSeat ? Id::SetLittleZooVisitorLocationLevelOfPlayerData
                                            : Id::SetLittleZooEnterVisitorSpawnLevelOfPlayerData;
    // The lambda takes the id and the enclosure by value and so does not depend on the page's
    // fields.
    const int enclosure = nameID;
    SendRequest([id, enclosure] { SetDetailValueOfPlayerData::Send(id, enclosure, 1, 0); });
}

// --- animals ----------------------------------------------------------------------------------

void UIZooPage::BuyPlayerAnimal(int cell) {
    // The index can be valid for the page and still lie past the animals of this enclosure, so it
    // is checked against animalCellID.
    if (!HasEnclosure() || cell < 0 || static_cast<size_t>(cell) >= animalCellID.size()) return;
    const int a = animalCellID[static_cast<size_t>(cell)];
    // The click that ends a hold lands in the frame of the held purchase's answer: it buys nothing.
    if (AnsweredThisFrame() || !HandshakeOpen() || !SetBuyAnimalGradeBool(a)) return;
    // Only an animal in the AlreadyOpen state can be levelled; the price test above says nothing
    // about its state.
    if (playerAnimal->getPlayerAnimalCell(a).animalState != AnimalState::AlreadyOpen) return;
    SendSetAnimalLevelMessageManager(a);
}

void UIZooPage::SendSetAnimalLevelMessageManager(int animalID) {
    // At the limit no message goes out, and hence no answer comes back.
    if (playerAnimal == nullptr || playerAnimal->getPlayerAnimalCell(animalID).animalLevel == animalLvUpLimit)
        return;
    // The price is computed at the moment of sending from the animal's id, not taken from the text
    // on the button.
    SetAchievementObjectData::Send(Id::SetAchievementObject, 1, animalID, 1,
                                   Formula::GetAnimalUpLevelPriceFormula(animalID), 0, nameID);
}

void UIZooPage::OnLongPressBuyAnimal(int cell) {
    if (cell == 0 && !RestrictLongPressTime()) return;
    if (!HasEnclosure() || cell < 0 || static_cast<size_t>(cell) >= animalCellID.size()) return;
    // Set before the checks below, so the hold is recorded even in a frame that sends nothing.
    isLongPressBuyAnimal = true;
    if (AnsweredThisFrame() || !HandshakeOpen()) return;
    const int a = animalCellID[static_cast<size_t>(cell)];
    // If the animal is at its limit the lambda sends nothing. The handshake then closes without an
    // answer, and HandshakeOpen frees it after its usual wait: closed in frame 100, open again in
    // 102.
    SendRequest([this, a] { SendSetAnimalLevelMessageManager(a); });
}

void UIZooPage::OnReleaseBuyAnimal() {
    isLongPressBuyAnimal = false;
    // A purchase still waiting for its answer keeps the handshake closed: the click that ends the
    // hold must not buy a second time.
}

void UIZooPage::GetAchievementSetObject(Message*) {
    // The answer is recorded before InitData, which may hide the page, so the handshake reopens in
    // either case.
    Answered();
    if (InitData()) InitCompent();
}

// --- broadcasts -------------------------------------------------------------------------------

void UIZooPage::OnGetBroadcastLittleZooTicketsLevelPlayerData(Message*) {
    // Called directly too, also while the page is hidden: nothing to redraw without a view and
    // an enclosure.
    if (!sceneTransform || !m_data.has_value()) return;
    // The message is never read, which is why RefreshAndHide can pass null.
    ReadCoin();
    if (!InitData()) return;
    InitCompent();
    // Read again from the record for the tutorial event and the goal test below.
    littleZooTicketsLevel = PlayerData::GetLittleZooModuleData(nameID).littleZooTicketsLevel;
    if (IsGuide()) {
        GameEventManager::Parameters params;
        params["id"] = nameID;
        params["action"] = std::string("tickets_level_up");
        params["lvl"] = littleZooTicketsLevel;
        GameEventManager::SendEvent("guide", params);
        // Tests for equality, so the hand-over happens on the very broadcast that brings the goal
        // level.
        if (littleZooTicketsLevel == kGuideTicketsLevel) HandBack();
    }
    // Runs even if HandBack has hidden the page. Active does not reset the handshake, so a page
    // left waiting would refuse the first clicks of its next show.
    Answered();
}

// Besides reopening the handshake it notes the frame, which AnsweredThisFrame uses to hold back
// presses and animal clicks for the rest of it.
void UIZooPage::Answered() {
    OnRequestAnswered();
    answerFrame_ = engine::Time::frameCount();
}

bool UIZooPage::AnsweredThisFrame() const {
    // A negative answerFrame_ counts as no answer so far. Frame numbers only rise, so the
    // comparison holds just within the frame of the answer.
    return answerFrame_ >= 0 && engine::Time::frameCount() <= answerFrame_;
}

void UIZooPage::RefreshAndHide() {
    UIZooPage* page = PageMgr::GetPage<UIZooPage>();
    if (page == nullptr) return;
    page->OnGetBroadcastLittleZooTicketsLevelPlayerData(nullptr);
    // Asked only after the refresh, which can hide the page itself, either because InitData fails
    // or through HandBack.
    if (page->isActive()) page->Hide();
}

void UIZooPage::HandBack() {
    // Only the tutorial page takes over; without it the page stays.
    UIGuideHooks* guide = UIGuideHooks::Find();
    if (guide == nullptr) return;
    DestroyEffectChild();
    // The tutorial had switched these four buttons off. They are released before the page closes
    // and the guide takes over.
    SwitchButtonUnclickable(ButtonOf(VisitorSeat), true);
    SwitchButtonUnclickable(ButtonOf(VisitorSpawn), true);
    SwitchButtonUnclickable(zooCultivateButton.get(), true);
    SwitchButtonUnclickable(zooKindButton.get(), true);
    // The page closes before the guide shows its next step. Hide clears buildUpCell, so nothing
    // after this line may rely on a loaded enclosure.
    Hide();
    guide->ShowGuide();
}

void UIZooPage::OnGetBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData(Message*) {
    ReadCoin();
    // The event is sent only with an enclosure loaded, because it reports nameID and that
    // enclosure's level.
    if (InitData()) {
        InitCompent();
        GameEventManager::Parameters params;
        params["id"] = nameID;
        params["lvl"] = PlayerData::GetLittleZooModuleData(nameID).littleZooEnterVisitorSpawnLevel;
        GameEventManager::SendEvent("VisitorSpawnUp", params);
    }
    // Outside the condition: the request has been answered even when the enclosure can no longer
    // be loaded.
    Answered();
}

void UIZooPage::OnGetBroadcastLittleZooVisitorLocationLevelOfPlayerData(Message*) {
    ReadCoin();
    if (InitData()) {
        InitCompent();
        GameEventManager::Parameters params;
        params["id"] = nameID;
        // The message speaks of the visitor location and the record of the visitor seat; both mean
        // the same upgrade.
        params["lvl"] = PlayerData::GetLittleZooModuleData(nameID).littleZooVisitorSeatLevel;
        GameEventManager::SendEvent("VisitorLocationUp", params);
    }
    Answered();
}

void UIZooPage::OnGetCoinOfPlayerData(Message*) {
    // Redraws so that buttons go on or off with the new gold. It does not call Answered, since a
    // change of gold need not come from a request of this page.
    if (InitData()) InitCompent();
}

// --- tutorial ---------------------------------------------------------------------------------

void UIZooPage::DelayedOperationNewbieGuideStage() {
    const UIGuideHooks* guide = UIGuideHooks::Find();
    // The pointer appears only in the guide step that belongs to this page; in other steps, or
    // without a guide or a view, the page opens plainly.
    if (guide == nullptr || guide->procedure() != kGuideStep || !sceneTransform) return;
    // If the mount is absent from the template, PlayGuideEffect gets null and does nothing.
    PlayGuideEffect(sceneTransform->Find(ParameterPath(Tickets, kEffect)));
}
