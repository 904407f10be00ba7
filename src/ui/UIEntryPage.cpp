/*
 * Draws and drives the upgrades of one ticket price and up to eight gates. A redraw copies the
 * level, gate list and cost from the saved record into members, then rebuilds the cells and their
 * button listeners from those copies. A tap or held press checks the copies and sends a request;
 * the page itself doesn't change the record. The broadcast that follows makes the page read the
 * record again, redraw and call OnRequestAnswered. InitData therefore has to run before the cells
 * are drawn, and a handler for an upgrade broadcast has to end with OnRequestAnswered.
 */
#include "ui/UIEntryPage.h"

#include <fmt/format.h>

#include <algorithm>

#include "ads/GameEventManager.h"
#include "config/globalConfig.h"
#include "config/ticketConfig.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "framework/DravoBigInt.h"
#include "framework/messages/BroadcastValueOfPlayerData.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/SetDetailValueOfPlayerData.h"
#include "framework/messages/SetValueOfPlayerData.h"
#include "game/core/economy/EconomyTables.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "game/modules/EntryGateModule.h"
#include "ui/RepeatButton.h"
#include "ui/UIGuideHooks.h"

namespace {

using Id = GameMessageDefine;

std::string Plus(const std::string& value) {
    return "+" + value;
}

}  // namespace

// The held-press actions are built once, one per gate, and handed to the buttons again on every
// redraw. Each lambda captures g by value, so it keeps its own gate index after the loop ends.
UIEntryPage::UIEntryPage() : UIUpgradePage(kPageName, kTemplate) {
    for (int g = 0; g < kMaxGates; ++g)
        actions[static_cast<size_t>(g)] = [this, g] { OnLongPressGate(g); };
}

std::vector<UIViewBinding> UIEntryPage::ViewBindings() {
    using B = UIViewBinding;
    // These paths are the ones the lookups below use, so a renamed part has to change here and in
    // the drawing code through the shared constants.
    std::vector<UIViewBinding> b = {
        B::Of<engine::RectTransform>(kCellList), B::Of<engine::Text>(kTitleText),
        B::Of<engine::Text>(kTipsText),          B::Of<engine::Text>(kLvText),
        B::Of<engine::Button>(kCloseArea),       B::Of<engine::Slider>(kSlider),
        B::Of<engine::Image>(kRewardIcon),       B::Of<engine::Text>(kRewardNum),
        B::Of<engine::Text>(kSliderText),        B::Of<engine::Text>(kScoreNum),
    };
    // Nine cells cover the ticket cell plus eight gates. The next-gate cell needs no tenth,
    // because it is gone once the eighth gate is open.
    for (int c = 0; c < kCells; ++c) {
        const std::string cell = std::string(kCellList) + "/" + CellName(c) + "/";
        for (const char* text : {kCellTitle, kCellValue, kCellGain, kCellLevel, kCellIDText})
            b.push_back(B::Of<engine::Text>(cell + text));
        b.push_back(B::Of<engine::Image>(cell + kCellIcon));
        b.push_back(B::Of<engine::Button>(cell + kCellButton));
        for (const char* part : {kNeedGoldNum, kCaption})
            b.push_back(B::Of<engine::Text>(cell + kCellButton + "/" + part));
        for (const char* part : {"ButtonBg_1", "ButtonBg_2"})
            b.push_back(B::Child(cell + kCellButton + "/" + part));
    }
    // Only cell 0 has a mount for the tutorial effect, since DrawTicketCell is the one place that
    // plays it.
    b.push_back(B::Child(std::string(kCellList) + "/" + CellName(0) + "/" + kCellButton + "/" + kEffectNode));
    return b;
}

// --- view -------------------------------------------------------------------------------------

void UIEntryPage::BindView(engine::GameObject* view) {
    UIUpgradePage::BindView(view);
    RegistAllCompent();
    GetTransTemplateAllTextShow(sceneTransform.get(), true, name);
}

void UIEntryPage::RegistAllCompent() {
    hideUIButton = engine::Ref<engine::Button>(
        RegistBtnAndClick(kCloseArea, [this](const std::string&) { HideButtonUI(); }));
    titleText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTitleText));
    tipsText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kTipsText));
    lvText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kLvText));
    allEntryCell = engine::Ref<engine::RectTransform>(RegistCompent<engine::RectTransform>(kCellList));
    gradeSlider = engine::Ref<engine::Slider>(RegistCompent<engine::Slider>(kSlider));
    gradeSlider_Image = engine::Ref<engine::Image>(RegistCompent<engine::Image>(kRewardIcon));
    gradeText = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kRewardNum));
    gradeSlider_Text = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kSliderText));
    scoreNumTest = engine::Ref<engine::Text>(RegistCompent<engine::Text>(kScoreNum));
    // Runs last because Cell searches under allEntryCell, which is bound above. Any earlier, the
    // lookups would give null and the cells would keep their prefab look.
    RegistInitEveryCompent();
}

void UIEntryPage::RegistInitEveryCompent() {
    // Puts each cell in a closed state, with a "not open" title and no button, until a draw method
    // fills it and switches its button on.
    for (int c = 0; c < kCells; ++c) {
        SetText(CellText(c, kCellTitle), "未开启");
        if (engine::Button* b = CellButton(c)) b->gameObject()->SetActive(false);
    }
}

void UIEntryPage::OnLocaleChanged() {
    UIUpgradePage::OnLocaleChanged();
    // A page that isn't showing can skip this, because Active redraws everything when it opens.
    if (isActived) Redraw();
}

// Finds a cell by name on each call. A missing list or child gives null, which the button, text
// and visibility helpers below pass on or ignore instead of failing.
engine::Transform* UIEntryPage::Cell(int cell) const {
    if (!allEntryCell) return nullptr;
    return allEntryCell->transform()->Find(CellName(cell));
}

engine::Button* UIEntryPage::CellButton(int cell) const {
    engine::Transform* t = Cell(cell);
    engine::Transform* b = t != nullptr ? t->Find(kCellButton) : nullptr;
    return b != nullptr ? b->gameObject()->GetComponent<engine::Button>() : nullptr;
}

engine::Text* UIEntryPage::CellText(int cell, const char* part) const {
    engine::Transform* t = Cell(cell);
    engine::Transform* p = t != nullptr ? t->Find(part) : nullptr;
    return p != nullptr ? p->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void UIEntryPage::ShowPart(int cell, const char* part, bool shown) const {
    engine::Transform* t = Cell(cell);
    engine::Transform* p = t != nullptr ? t->Find(part) : nullptr;
    // SetActive is called only on a real change, so the frequent redraws don't switch parts that
    // already have the right state.
    if (p != nullptr && p->gameObject()->activeSelf() != shown) p->gameObject()->SetActive(shown);
}

void UIEntryPage::SetListHeight(float height) {
    if (!allEntryCell) return;
    // Only the height follows the number of cells; the width set in the prefab is kept.
    allEntryCell->set_sizeDelta({allEntryCell->sizeDelta().x, height});
}

// --- redraw -----------------------------------------------------------------------------------

void UIEntryPage::Listen() {
    using S = Subscriptions;
    // The three gate broadcasts pair with the Set messages sent further down. Each handler's
    // parameter has to match the payload type of its message, which is why the signatures differ.
    subscriptions_.Listen(
        this, S::On<&UIEntryPage::OnGetCoinOfPlayerData>(Id::BroadcastCoinOfPlayerData),
        S::On<&UIEntryPage::OnGetBroadcastEntryGateLevelOfPlayerData>(
            Id::BroadcastEntryGateLevelOfPlayerData),
        S::On<&UIEntryPage::OnGetBroadcastEntryGatePureLevelOfPlayerData>(
            Id::BroadcastEntryGatePureLevelOfPlayerData),
        S::On<&UIEntryPage::OnGetBroadcastEntryGateNumOfPlayerData>(Id::BroadcastEntryGateNumOfPlayerData),
        S::On<&UIEntryPage::OnOpenOfflineUIPage>(Id::UIMessage_OpenOfflinePage));
}

void UIEntryPage::Active() {
    UIUpgradePage::Active();
    Redraw();
}

void UIEntryPage::Redraw() {
    // The order matters: InitData refreshes the level, cost and gate list that InitEveryCompent
    // then draws and compares with the gold.
    InitData();
    InitEveryCompent();
}

void UIEntryPage::InitData() {
    PlayerData* record = Record();
    // Without a record the members keep their last values, and the header isn't redrawn.
    if (record == nullptr) return;
    entryTicketsLevel = record->playerZoo.entryTicketsLevel;
    ReadCoin();
    consumeCoins = EntryGateModule::GetUpGradeConsumption(entryTicketsLevel);
    ticketCell = &EconomyTables::Ticket(0);
    entryMaxGrade = ticketCell->lvmax;
    // The segment is the stretch of star levels around the current ticket level; its two ends are
    // kept in members, and InitCompent works out the same segment again for drawing.
    const StarSegment segment = FindStarSegment(ticketCell->lvshage, entryTicketsLevel, entryMaxGrade);
    maxGrade = segment.maxGrade;
    oldMaxGrade = segment.oldMaxGrade;
    starLevelReached =
        PlayerDataModule_Formula::FindLevelRangIndex01(EconomyTables::Ticket(1).lvshage, entryTicketsLevel);
    // This is a copy, so later changes to the record stay invisible here until a broadcast handler
    // copies the list again.
    entryGateList = record->playerZoo.entryGateList;
    InitCompent();
}

void UIEntryPage::InitCompent() {
    // ticketCell stays null until InitData has run with a record, so there is nothing to draw
    // before that.
    if (ticketCell == nullptr) return;
    const StarSegment segment = FindStarSegment(ticketCell->lvshage, entryTicketsLevel, entryMaxGrade);
    StarView view;
    view.slider = gradeSlider.get();
    view.sliderText = gradeSlider_Text.get();
    view.rewardIcon = gradeSlider_Image.get();
    view.rewardNum = gradeText.get();
    view.starText = scoreNumTest.get();
    view.levelTitle = lvText.get();
    DrawStarTrack(view, segment, entryTicketsLevel, ticketCell->lvreward, starLevelReached,
                  ticketCell->starsum);
}

void UIEntryPage::InitEveryCompent() {
    // Tries the record once more when the copy is empty, for instance after
    // InitOpenNewEntryCompent cleared it.
    if (entryGateList.empty())
        if (PlayerData* record = Record()) entryGateList = record->playerZoo.entryGateList;
    const int n = std::min(static_cast<int>(entryGateList.size()), kMaxGates);
    // Two open gates give 2 * 125 + 220 = 470. Seven give 1095, the same as the full height for
    // eight, because both cases show nine cells: the eighth gate takes the place of the next-gate
    // cell.
    SetListHeight(n == kMaxGates ? kFullListHeight : static_cast<float>(n) * kCellPitch + kListExtra);
    // Shows the ticket cell, the n gate cells and one next-gate cell. With n = 3, cells 0 to 4 are
    // on and 5 to 8 are off; with n = 8, all nine are on and none is a next-gate cell.
    for (int c = 0; c < kCells; ++c)
        if (engine::Transform* t = Cell(c))
            t->gameObject()->SetActive(c <= n + 1 && (c <= n || n < kMaxGates));
    DrawTicketCell();
    for (int g = 0; g < n; ++g)
        DrawGateCell(g);
    // With every gate open there is none to buy.
    if (n < kMaxGates) DrawNextGateCell(n + 1);
}

bool UIEntryPage::SetGradeBool() const {
    return CanUpgrade(entryTicketsLevel, entryMaxGrade, consumeCoins);
}

void UIEntryPage::DrawTicketCell() {
    const int L = entryTicketsLevel;
    SetText(CellText(0, kCellTitle), L10N("Ui_Text_13"));
    SetText(CellText(0, kCellValue), DravoBigInt::ToDisplay(EntryGateModule::GetEntryPrice(L)));
    // The second argument asks for the gain of one more level, not the price after it, hence the
    // plus sign.
    SetText(CellText(0, kCellGain), Plus(DravoBigInt::ToDisplay(EntryGateModule::GetEntryPrice(L, 1))));
    SetText(CellText(0, kCellLevel), std::to_string(L));
    ShowPart(0, kCellID, false);
    engine::Button* button = CellButton(0);
    if (button == nullptr) return;
    button->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(button->gameObject());
    // Redraws happen on every coin broadcast, so the old listeners have to go first. Otherwise one
    // tap would run the click handler once per past redraw.
    button->onClick().RemoveAllListeners();
    // The listener holds a Ref to the button's object and tests it after the click, because the
    // click may end in code that removes the object before the animation starts.
    button->onClick().AddListener([this, object] {
        OnClickUpGradeTickets();
        if (object) BtnScaleAnim(object.get(), 1.1f, 0.95f);
    });
    BindHeldPress(button, [this] { OnLongPressButton(); });
    // At the top level the gain is hidden, the button is drawn as maxed and it can't be clicked,
    // whatever the gold.
    const bool atMax = L >= entryMaxGrade;
    ShowPart(0, kCellGain, !atMax);
    DrawUpgradeButton(button, consumeCoins, atMax);
    // Stays on in the tutorial: it is the step the tutorial asks for.
    SwitchButtonUnclickable(button, !atMax && Affordable(consumeCoins));
    // Redraws come here repeatedly during the tutorial; the effectNode test keeps a second effect
    // from being stacked on the first.
    if (IsGuide() && !effectNode)
        if (engine::Transform* mount = button->transform()->Find(kEffectNode)) PlayGuideEffect(mount);
}

int UIEntryPage::GateLevel(int entryID) const {
    // at() throws for an index outside the list, so ids that come from listeners or broadcasts are
    // range-checked before they get here.
    return entryGateList.at(static_cast<size_t>(entryID)).level;
}

BigInteger UIEntryPage::GateCost(int entryID) const {
    return EntryGateModule::GetUpGradeCheckinSpeedConsumption(entryID, GateLevel(entryID));
}

void UIEntryPage::DrawGateCell(int entryID) {
    // Cell 0 is the ticket's, so gate 2 is drawn in Cell_3 and labelled with the number 3. The id
    // also serves as the index into entryGateList, so the list has to hold gate k at position k.
    const int cell = entryID + 1;
    const int level = GateLevel(entryID);
    SetText(CellText(cell, kCellTitle), L10N("Ui_Text_14"));
    ShowPart(cell, kCellValue, true);
    // Up to seven significant digits with trailing zeros dropped, so 1.5 shows as 1.5. The gain
    // below has exactly one decimal, so 2 shows as +2.0.
    SetText(CellText(cell, kCellValue),
            fmt::format("{:.7g}", EntryGateModule::GetCheckinSpeed(entryID, level)) + L10N("Ui_Text_67"));
    SetText(CellText(cell, kCellGain),
            Plus(fmt::format("{:.1f}", EntryGateModule::GetCheckinSpeed(entryID, level, 1))));
    SetText(CellText(cell, kCellLevel), std::to_string(level));
    ShowPart(cell, kCellID, true);
    SetText(CellText(cell, kCellIDText),
            engine::CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_70"), cell));
    if (engine::Transform* icon = Cell(cell)->Find(kCellIcon))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->set_sprite(engine::Sprite::Named(Config::globalConfig::getInstace().LvUpTicketIcon));
    engine::Button* button = CellButton(cell);
    if (button == nullptr) return;
    button->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(button->gameObject());
    // As in the ticket cell, old listeners are cleared so that a tap sends one request. This also
    // drops the buying listener from the time when the cell offered this gate for sale.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this, object, entryID] {
        if (object) BtnScaleAnim(object.get(), 1.1f, 0.95f);
        OnClickUpGradeEntry(entryID);
    });
    // The stored action checks the gate and its cost at the moment of the press, so it stays
    // correct as levels change.
    BindHeldPress(button, actions[static_cast<size_t>(entryID)]);
    const BigInteger cost = GateCost(entryID);
    // The limit comes from the gate's own table row, so gates can have different maximum levels.
    const bool atMax = level >= EconomyTables::Ticket(entryID).speedmaxlv;
    ShowPart(cell, kCellGain, !atMax);
    DrawUpgradeButton(button, cost, atMax);
    // Gate upgrades are off during the tutorial even when the gold is enough, which leaves the
    // ticket button as the one to press.
    SwitchButtonUnclickable(button, !atMax && Affordable(cost) && !IsGuide());
}

BigInteger UIEntryPage::NextGatePrice() const {
    // The player-data module charges the price of the row of the last open gate.
    const int n = static_cast<int>(entryGateList.size());
    // With three open gates this reads row 2. The max keeps the index at 0 when the list is empty,
    // where n - 1 would be -1.
    return BigInteger::Parse(EconomyTables::Ticket(std::max(0, n - 1)).number);
}

// The caller passes n + 1, which is both the cell after the last open gate and the number shown on
// its label. Value and gain are hidden because a gate that isn't open has no speed yet.
void UIEntryPage::DrawNextGateCell(int cell) {
    SetText(CellText(cell, kCellTitle), L10N("Ui_Text_45"));
    ShowPart(cell, kCellValue, false);
    ShowPart(cell, kCellGain, false);
    SetText(CellText(cell, kCellLevel), "0");
    ShowPart(cell, kCellID, true);
    SetText(CellText(cell, kCellIDText),
            engine::CompositeFormat::FormatOrEmpty(GetL10NString("Ui_Text_70"), cell));
    if (engine::Transform* icon = Cell(cell)->Find(kCellIcon))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->set_sprite(engine::Sprite::Named(Config::globalConfig::getInstace().AddTicketIcon));
    engine::Button* button = CellButton(cell);
    if (button == nullptr) return;
    button->gameObject()->SetActive(true);
    engine::Ref<engine::GameObject> object(button->gameObject());
    // This cell is redrawn in place after every broadcast, so its listeners are replaced like
    // those of a gate.
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener([this, object] {
        OnClickOpenNewEntry();
        if (object) BtnScaleAnim(object.get(), 1.1f, 0.95f);
    });
    // A cell that was a gate's before keeps no held press.
    if (auto* repeat = button->gameObject()->GetComponent<RepeatButton>()) {
        repeat->onPress.RemoveAllListeners();
        repeat->onRelease.RemoveAllListeners();
    }
    const BigInteger price = NextGatePrice();
    DrawUpgradeButton(button, price, false);
    SetText(ChildText(button, kCaption), L10N("Ui_Text_68"));
    SwitchButtonUnclickable(button, Affordable(price) && !IsGuide());
}

void UIEntryPage::InitAloneEntryCompent(int entryID) {
    // The id comes from a broadcast, and the list may be empty when there is no record, so an id
    // outside the list is ignored.
    if (entryID < 0 || entryID >= static_cast<int>(entryGateList.size())) return;
    DrawGateCell(entryID);
}

void UIEntryPage::InitOpenNewEntryCompent(int) {
    // The new gate's cell and the next-gate cell after it are drawn like any other, from the saved
    // record: a partial update would leave the new gate's button on for a cost the gold may not pay.
    entryGateList.clear();
    InitData();
    InitEveryCompent();
}

void UIEntryPage::InitNewGuideEveryCompent() {
    // The draw methods call SetActive(true) on the buttons they fill, so this hiding lasts only
    // until the next redraw.
    for (int c = 0; c < kCells; ++c) {
        engine::Button* button = CellButton(c);
        if (button == nullptr) continue;
        if (c < 3) SwitchButtonUnclickable(button, false);
        button->gameObject()->SetActive(false);
    }
}

// --- requests ---------------------------------------------------------------------------------

void UIEntryPage::OnClickUpGradeTickets() {
    // The tutorial asks for ticket level 5. Once that is reached, more taps are ignored so that
    // the player can't spend past the step.
    if (IsGuide() && entryTicketsLevel > 4) return;
    if (!HandshakeOpen()) return;
    if (!SetGradeBool()) return;
    SendSetTicketsLevelMessageManager();
    PlayUpgradeSound();
}

void UIEntryPage::SendSetTicketsLevelMessageManager() {
    // The message carries a step of one level and a zero amount, so the receiver has to work out
    // and charge the cost itself.
    SendRequest([] { SetValueOfPlayerData::Send(Id::SetEntryGateLevelOfPlayerData, 1, BigInteger(0), 0); });
}

void UIEntryPage::OnClickUpGradeEntry(int entryID) {
    // While isLongPress is set, upgrades belong to OnLongPressGate, so a click in that state is
    // dropped.
    if (isLongPress || !HandshakeOpen()) return;
    if (entryID < 0 || entryID >= static_cast<int>(entryGateList.size())) return;
    // The cost and level are checked again here because the gold may have changed since the button
    // was drawn.
    if (!CanUpgrade(GateLevel(entryID), EconomyTables::Ticket(entryID).speedmaxlv, GateCost(entryID))) return;
    SendEntryGatePureLevelMessageManager(entryID);
    PlayUpgradeSound();
}

void UIEntryPage::SendEntryGatePureLevelMessageManager(int entryID) {
    SendRequest([entryID] {
        SetDetailValueOfPlayerData::Send(Id::SetEntryGatePureLevelOfPlayerData, entryID, 1, 0);
    });
}

void UIEntryPage::OnClickOpenNewEntry() {
    if (!HandshakeOpen()) return;
    const int n = static_cast<int>(entryGateList.size());
    // The empty check also protects back() below, which has no defined result on an empty list.
    if (n == 0 || n >= kMaxGates || !Affordable(NextGatePrice())) return;
    // Ids run on from the last gate: with gates 0 to 2 open, the request names gate 3.
    const int next = entryGateList.back().entryID + 1;
    SendRequest(
        [next] { SetValueOfPlayerData::Send(Id::SetEntryGateNumOfPlayerData, 1, BigInteger(0), next); });
    PlayUpgradeSound();
}

void UIEntryPage::OnLongPressButton() {
    // BeginHeldPress can refuse the press, and then nothing is sent. Unlike a click, a held press
    // plays no upgrade sound.
    if (!BeginHeldPress()) return;
    if (HandshakeOpen() && SetGradeBool()) SendSetTicketsLevelMessageManager();
}

void UIEntryPage::OnLongPressGate(int entryID) {
    if (!BeginHeldPress()) return;
    if (entryID < 0 || entryID >= static_cast<int>(entryGateList.size())) return;
    // The same tests as for a click, run on each held press, so that holding stops upgrading at
    // the gate's limit or when the gold runs out.
    if (HandshakeOpen() &&
        CanUpgrade(GateLevel(entryID), EconomyTables::Ticket(entryID).speedmaxlv, GateCost(entryID)))
        SendEntryGatePureLevelMessageManager(entryID);
}

// --- broadcasts -------------------------------------------------------------------------------

void UIEntryPage::OnGetCoinOfPlayerData(const BroadcastValueOfPlayerData&) {
    // Gold decides whether each button can be pressed, so a coin change redraws the whole page and
    // not just one number.
    Redraw();
}

void UIEntryPage::OnGetBroadcastEntryGateLevelOfPlayerData(const BroadcastValueOfPlayerData&) {
    // Has to come first: it refreshes entryTicketsLevel, which the tutorial test below reads.
    Redraw();
    if (IsGuide()) {
        GameEventManager::SendEvent("guide", {{"action", std::string("entryTicketsLevel")}});
        // Only the tutorial page takes over; without it the page stays.
        UIGuideHooks* guide = UIGuideHooks::Find();
        // At level 5 the tutorial step is done. The effect and buttons are cleared and this page
        // is hidden before the tutorial page is shown again.
        if (entryTicketsLevel > 4 && guide != nullptr) {
            DestroyEffectChild();
            InitNewGuideEveryCompent();
            Hide();
            guide->ShowGuide();
        }
    }
    // Runs in the tutorial case too, so the request is closed even when the page has just been
    // hidden.
    OnRequestAnswered();
}

void UIEntryPage::OnGetBroadcastEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& level) {
    const int entryID = level.detailVal;
    // The gate list has to be copied again before drawing, because DrawGateCell takes the level
    // and cost from the copy and would show the old ones.
    if (PlayerData* record = Record()) entryGateList = record->playerZoo.entryGateList;
    InitAloneEntryCompent(entryID);
    OnRequestAnswered();
}

void UIEntryPage::OnGetBroadcastEntryGateNumOfPlayerData(const SetValueOfPlayerData& opened) {
    // A new gate changes the list height and moves the next-gate cell, so the whole page is
    // redrawn, not one cell.
    InitOpenNewEntryCompent(opened.channelID);
    OnRequestAnswered();
}
