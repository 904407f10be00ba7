#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "framework/Subscriptions.h"
#include "ui/UIPage.h"

class Message;
class PlayerData;
class RepeatButton;

// What the building upgrade pages (entry gates, car park, enclosures) share: the gold and costs they
// keep from their last redraw, upgrade buttons that are on only while the kept gold pays the next
// level below the maximum, clicks and held presses that wait for the player-data module to confirm
// one purchase before asking for the next, the star track of the main upgrade, and closing.
//
// A page derives from it, listens to its broadcasts in Listen (from Active until Hide) and redraws
// in Redraw. A request goes out through SendRequest, whose answer (the page's level
// broadcast) calls OnRequestAnswered.
class UIUpgradePage : public UIPage {
  public:
    static constexpr const char* kNeedGoldNum = "NeedGoldNum";
    static constexpr const char* kCaption = "ButtonLvUpText";
    static constexpr const char* kEffectNode = "effectNode";
    static constexpr const char* kUpgradeCaption = "Ui_Text_7";
    static constexpr const char* kMaxCaption = "Ui_Text_46";
    static constexpr const char* kLevelTitle = "Ui_Text_2";
    // Seconds from the close area to the page going away.
    static constexpr float kHideDelay = 0.1f;

    UIUpgradePage(std::string pageName, std::string templatePath);
    ~UIUpgradePage() override;

    // The gold as of the last redraw.
    BigInteger coinVal;
    // Handshake: true while no request of this page waits for its answer.
    bool isGetCoin = true;
    // A held press is repeating.
    bool isLongPress = false;
    // Where the tutorial's pointer effect was placed.
    engine::Ref<engine::Transform> effectNode;

    void Active() override;
    void Hide() override;
    // Full redraw from the saved record.
    virtual void Redraw() = 0;

    // The saved record (none before the data hub has one).
    static PlayerData* Record();
    // The tutorial runs.
    static bool IsGuide();
    // Reads the saved gold into coinVal; gold that is no number reads as none.
    void ReadCoin();
    bool Affordable(const BigInteger& cost) const { return cost <= coinVal; }
    // The kept gold pays the cost and the level is below its maximum.
    bool CanUpgrade(int level, int maxLevel, const BigInteger& cost) const {
        return level < maxLevel && Affordable(cost);
    }

    // --- handshake ---
    // Whether a request may go out now. A request whose answer did not come in the drain after it
    // was sent (the player-data module refused it, or the page was hidden meanwhile) is taken as
    // lost: the page redraws from the saved record and takes requests again.
    bool HandshakeOpen();
    // Sends the request and closes the handshake until its answer.
    void SendRequest(const std::function<void()>& send);
    void OnRequestAnswered();

    // --- held press ---
    // Puts a repeat button on the upgrade button (when it has none): its press calls `onPress`, its
    // release OnReleaseButton.
    RepeatButton* BindHeldPress(engine::Button* button, std::function<void()> onPress);
    // The common start of a held-press repeat: allowed by the press throttle and not in the
    // tutorial; marks the press as held. False: the repeat does nothing.
    bool BeginHeldPress();
    void OnReleaseButton();

    // --- texts and button states ---
    static engine::Text* ChildText(engine::Component* owner, const char* path);
    static void SetText(engine::Text* text, const std::string& value);
    // The localised text of a key; empty when the key is absent.
    static std::string L10N(const std::string& key);
    // The cost in the button's "NeedGoldNum" and the upgrade caption; at the maximum the maximum
    // caption, and the cost text shows `maxCostText` (hidden when none is given).
    static void DrawUpgradeButton(engine::Button* button, const BigInteger& cost, bool atMax,
                                  const std::string* maxCostText = nullptr);
    // The click sound of a purchase.
    static void PlayUpgradeSound();

    // --- star track ---
    struct StarSegment {
        int index = 0;
        int maxGrade = 0;
        int oldMaxGrade = 0;
    };
    // The segment of the stage thresholds that holds the level, its upper end capped at the maximum.
    static StarSegment FindStarSegment(const std::vector<int>& lvshage, int level, int maxLevel);
    struct StarView {
        engine::Slider* slider = nullptr;
        engine::Text* sliderText = nullptr;
        engine::Image* rewardIcon = nullptr;
        engine::Text* rewardNum = nullptr;
        engine::Text* starText = nullptr;
        engine::Text* levelTitle = nullptr;
    };
    // Draws the slider across the segment, its "L/max" text, the segment's reward (item row
    // lvreward[index]), the star counter "stars/starsum" and the level title.
    void DrawStarTrack(const StarView& view, const StarSegment& segment, int level,
                       const std::vector<int>& lvreward, int stars, int starsum);

    // --- closing ---
    // The close area: outside the tutorial the page hides 0.1 s later; in it nothing happens.
    void HideButtonUI();
    // The offline-earnings page opens: the same as the close area.
    void OnOpenOfflineUIPage(Message* msg);

    // --- tutorial pointer ---
    // Places the tutorial's click effect under the mount and plays it.
    void PlayGuideEffect(engine::Transform* mount);
    void DestroyEffectChild();

  protected:
    // Registers the page's handlers in `subscriptions_`; dropped again when the page hides.
    virtual void Listen() {}
    Subscriptions subscriptions_;

  private:
    engine::Timer hideTimer_;
    // The frame a request went out in; -1 when none waits.
    int requestFrame_ = -1;
};
