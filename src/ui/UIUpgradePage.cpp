/*
 * Runs the purchase cycle and the common drawing that the building upgrade pages inherit. A
 * derived page asks HandshakeOpen, sends through SendRequest and calls OnRequestAnswered from its
 * broadcast handler; isGetCoin and requestFrame_ hold that state between frames and have to change
 * together. ReadCoin copies the saved gold into coinVal and Affordable judges costs against that
 * copy, so a page must read it before it draws. Active and Hide bracket the subscriptions and the
 * close timer, and Hide also ends a held press and removes the tutorial effect.
 */
#include "ui/UIUpgradePage.h"

#include <algorithm>
#include <optional>

#include "config/globalConfig.h"
#include "config/itemConfig.h"
#include "engine/core/Time.h"
#include "engine/localization/CompositeFormat.h"
#include "engine/ui/Sprite.h"
#include "framework/DravoBigInt.h"
#include "framework/ResourceManager.h"
#include "framework/SimpleParticle.h"
#include "framework/SoundManager.h"
#include "framework/messages/GameMessageDefine.h"
#include "framework/messages/MessageString.h"
#include "game/core/data/GlobalDataManager.h"
#include "game/core/economy/PlayerDataModule_Formula.h"
#include "game/core/save/PlayerData.h"
#include "ui/PageMgr.h"
#include "ui/RepeatButton.h"
#include "ui/TapRouter.h"

UIUpgradePage::UIUpgradePage(std::string pageName, std::string templatePath)
    : UIPage(std::move(pageName), UIType::Fixed, UIMode::DoNothing, UICollider::None, UITickedMode::None) {
    uiPath = std::move(templatePath);
}

UIUpgradePage::~UIUpgradePage() {
    // The timer's callback captures this, so a pending close must not outlive the page.
    hideTimer_.Dispose();
}

PlayerData* UIUpgradePage::Record() {
    GlobalDataManager* data = GlobalDataManager::GetInstance();
    return data != nullptr ? data->playerData.get() : nullptr;
}

bool UIUpgradePage::IsGuide() {
    const PlayerData* record = Record();
    return record != nullptr && record->playerZoo.isGuide;
}

// Without a record, or with text that does not parse, coinVal becomes 0 and any positive cost
// counts as too high.
void UIUpgradePage::ReadCoin() {
    const PlayerData* record = Record();
    const std::optional<BigInteger> gold =
        record != nullptr ? BigInteger::TryParse(record->playerZoo.coin) : std::nullopt;
    coinVal = gold.value_or(BigInteger(0));
}

// --- showing --------------------------------------------------------------------------------

void UIUpgradePage::Active() {
    UIPage::Active();
    // A close still pending from the last show would hide the page just reopened. Dropping the
    // subscriptions before Listen keeps a second Active without a Hide between from registering
    // each handler twice.
    hideTimer_.Dispose();
    subscriptions_.Drop();
    Listen();
}

void UIUpgradePage::Hide() {
    hideTimer_.Dispose();
    UIPage::Hide();
    isLongPress = false;
    subscriptions_.Drop();
    MessageString::Send(GameMessageDefine::UIMessage_OnClickButShowPart, "UIMainPage");
    if (TapRouter* router = TapRouter::Current()) router->ForgetOpenPage();
    // No pointer of the tutorial stays on a closed page.
    DestroyEffectChild();
}

// --- handshake --------------------------------------------------------------------------------

bool UIUpgradePage::HandshakeOpen() {
    if (isGetCoin) return true;
    // The answer comes in the drain of the frame after the request; one frame later it is lost.
    if (requestFrame_ >= 0 && engine::Time::frameCount() > requestFrame_ + 1) {
        // With a request sent in frame 100, frames 100 and 101 still refuse; from frame 102 on it
        // is given up. The handshake opens before Redraw, so the page draws with no request
        // pending.
        OnRequestAnswered();
        Redraw();
        return true;
    }
    return false;
}

void UIUpgradePage::SendRequest(const std::function<void()>& send) {
    // Both fields are set before send runs: an answer delivered inside the call would otherwise be
    // overwritten, and the handshake would stay closed until the request counted as lost.
    isGetCoin = false;
    requestFrame_ = engine::Time::frameCount();
    send();
}

void UIUpgradePage::OnRequestAnswered() {
    isGetCoin = true;
    requestFrame_ = -1;
}

// --- held press -------------------------------------------------------------------------------

RepeatButton* UIUpgradePage::BindHeldPress(engine::Button* button, std::function<void()> onPress) {
    if (button == nullptr) return nullptr;
    auto* repeat = button->gameObject()->GetComponent<RepeatButton>();
    if (repeat == nullptr) repeat = button->gameObject()->AddComponent<RepeatButton>();
    // Clearing first lets a view be bound again without one press calling several listeners.
    repeat->onPress.RemoveAllListeners();
    repeat->onRelease.RemoveAllListeners();
    repeat->onPress.AddListener(std::move(onPress));
    repeat->onRelease.AddListener([this] { OnReleaseButton(); });
    return repeat;
}

bool UIUpgradePage::BeginHeldPress() {
    // The hold is marked only after both checks pass, so a refused press leaves isLongPress as it
    // was.
    if (!RestrictLongPressTime()) return false;
    if (IsGuide()) return false;
    isLongPress = true;
    return true;
}

void UIUpgradePage::OnReleaseButton() {
    isLongPress = false;
}

// --- texts and buttons ------------------------------------------------------------------------

engine::Text* UIUpgradePage::ChildText(engine::Component* owner, const char* path) {
    if (owner == nullptr) return nullptr;
    engine::Transform* child = owner->transform()->Find(path);
    return child != nullptr ? child->gameObject()->GetComponent<engine::Text>() : nullptr;
}

void UIUpgradePage::SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr && text->text() != value) text->set_text(value);
}

std::string UIUpgradePage::L10N(const std::string& key) {
    return GetL10NString(key).value_or(std::string());
}

void UIUpgradePage::DrawUpgradeButton(engine::Button* button, const BigInteger& cost, bool atMax,
                                      const std::string* maxCostText) {
    engine::Text* costText = ChildText(button, kNeedGoldNum);
    if (costText != nullptr) {
        // The cost text disappears in one case only: at the maximum with no replacement text.
        // Whether the button can be clicked is left to the caller.
        const bool shown = !atMax || maxCostText != nullptr;
        if (costText->gameObject()->activeSelf() != shown) costText->gameObject()->SetActive(shown);
        SetText(costText, atMax ? (maxCostText != nullptr ? *maxCostText : std::string())
                                : DravoBigInt::ToDisplay(cost));
    }
    SetText(ChildText(button, kCaption), L10N(atMax ? kMaxCaption : kUpgradeCaption));
}

void UIUpgradePage::PlayUpgradeSound() {
    if (SoundManager* sound = SoundManager::GetInstance())
        sound->PlaySound(Config::globalConfig::getInstace().BuildUpButtonMusic);
}

// --- star track -------------------------------------------------------------------------------

UIUpgradePage::StarSegment UIUpgradePage::FindStarSegment(const std::vector<int>& lvshage, int level,
                                                          int maxLevel) {
    // An empty threshold list gives index 0 and both ends 0. With thresholds {1, 10, 25}, maximum
    // 20 and index 2, the segment runs from 10 to 20, because 25 is cut to the maximum. The inner
    // min serves a one-entry list: there last is 0, and clamp needs its lower bound not above its
    // upper one.
    StarSegment s;
    if (lvshage.empty()) return s;
    const int last = static_cast<int>(lvshage.size()) - 1;
    // Level 0 lies in the first segment.
    s.index =
        std::clamp(PlayerDataModule_Formula::FindLevelRangIndex(lvshage, level), std::min(1, last), last);
    s.maxGrade = std::min(lvshage[static_cast<size_t>(s.index)], maxLevel);
    s.oldMaxGrade = s.index > 0 ? lvshage[static_cast<size_t>(s.index - 1)] : 0;
    return s;
}

void UIUpgradePage::DrawStarTrack(const StarView& view, const StarSegment& segment, int level,
                                  const std::vector<int>& lvreward, int stars, int starsum) {
    const int span = segment.maxGrade - segment.oldMaxGrade;
    // A segment without length would divide by zero, so it shows as full. For level 15 between 10
    // and 20 the call gets 5 and 10.
    if (view.slider != nullptr)
        view.slider->set_value(span != 0 ? AddPercentage(level - segment.oldMaxGrade, span) : 1.0f);
    SetText(view.sliderText, std::to_string(level) + "/" + std::to_string(segment.maxGrade));
    // An index past the list, or an empty list, leaves the reward icon and amount untouched, so a
    // page can draw its reward itself.
    if (segment.index >= 0 && static_cast<size_t>(segment.index) < lvreward.size()) {
        if (const Config::itemCell* item =
                Config::itemConfig::getInstace().getCell(lvreward[static_cast<size_t>(segment.index)])) {
            if (view.rewardIcon != nullptr) view.rewardIcon->set_sprite(engine::Sprite::Named(item->icon));
            const std::optional<BigInteger> amount = BigInteger::TryParse(item->itemval);
            SetText(view.rewardNum, amount ? DravoBigInt::ToDisplay(*amount) : item->itemval);
        }
    }
    SetText(view.starText, std::to_string(stars) + "/" + std::to_string(starsum));
    SetText(view.levelTitle, engine::CompositeFormat::FormatOrEmpty(GetL10NString(kLevelTitle), level));
}

// --- closing ----------------------------------------------------------------------------------

void UIUpgradePage::HideButtonUI() {
    if (IsGuide()) return;
    // A repeated call starts the delay anew instead of queuing a second close. The page may be
    // hidden by other means before the delay ends, hence the isActive test in the callback.
    hideTimer_.Dispose();
    hideTimer_ = engine::Timer::Once(kHideDelay, [this] {
        if (isActive()) Hide();
    });
}

void UIUpgradePage::OnOpenOfflineUIPage(Message*) {
    HideButtonUI();
}

// --- tutorial pointer -------------------------------------------------------------------------

void UIUpgradePage::PlayGuideEffect(engine::Transform* mount) {
    if (mount == nullptr) return;
    // The mount is kept even when the effect fails to load.
    effectNode = engine::Ref<engine::Transform>(mount);
    engine::GameObject* effect = ResourceManager::GetInstance()->LoadSceneObject(
        Config::globalConfig::getInstace().GuideUiClickEffect);
    if (effect == nullptr) return;
    effect->transform()->SetParent(mount, false);
    SimpleParticle particle;
    particle.Init(effect);
    particle.Play();
}

void UIUpgradePage::DestroyEffectChild() {
    if (!effectNode) return;
    // Everything under the mount goes, not just the effect, so the mount must hold no other
    // children. Counting down keeps the remaining indices valid if a child leaves the list at
    // once.
    for (int i = effectNode->childCount() - 1; i >= 0; --i)
        engine::Object::Destroy(effectNode->GetChild(i)->gameObject());
}
