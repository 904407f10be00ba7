#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Timer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "framework/Subscriptions.h"
#include "ui/UIPage.h"
#include "ui/UIViewBinding.h"

class MessageInt;
class MessageString;
class Message;
class PlayerData;

// The heads-up screen over the zoo while it is played: income, gold and stars, the settings,
// double-bonus and animal-training buttons, three timed rewarded-ad boosts with their cooldowns,
// the time left of two boosts, the back key, and the switches by which the tutorial and the
// building pages hide or disable its lower part.
class UIMainPage : public UIPage {
  public:
    static constexpr const char* kPageName = "UIMainPage";

    static constexpr const char* kEarningsText = "MoneyGroup/Money_1/Text";
    static constexpr const char* kGoldText = "MoneyGroup/Money_2/Text";
    static constexpr const char* kDiamondText = "MoneyGroup/Money_3/Text";
    static constexpr const char* kGoldIcon = "MoneyGroup/Money_2/GoldIcon";
    static constexpr const char* kMoneyGroup = "MoneyGroup";
    static constexpr const char* kMainShow = "SetMainShow";
    static constexpr const char* kVisitBadge = "SetMainShow/LowerButtonGroup/BuffTimeTips_1";
    static constexpr const char* kTicketBadge = "SetMainShow/LowerButtonGroup/BuffTimeTips_2";
    // Shows that the double-revenue hour runs, and its time left.
    static constexpr const char* kX2Badge = "SetMainShow/LowerButtonGroup/X2TimeTips";
    static constexpr const char* kSettingsButton = "SetMainShow/SettingsButton";
    static constexpr const char* kLittleGameButton = "SetMainShow/LittleGameButton";
    // The scene that preloads and opens the road-crossing game.
    static constexpr const char* kLittleGameScene = "Load";
    static constexpr const char* kAdvertButton = "SetMainShow/LowerButtonGroup/AdvertButton";
    static constexpr const char* kTouristButton = "SetMainShow/TipsButtonGroup/TouristButton";
    static constexpr const char* kVisitButton = "SetMainShow/TipsButtonGroup/VisitButton";
    static constexpr const char* kTicketButton = "SetMainShow/TipsButtonGroup/TicketButton";
    static constexpr const char* kStrengthenButton = "SetMainShow/LowerButtonGroup/StrengthenButton";
    static constexpr const char* kStrengthenText = "SetMainShow/LowerButtonGroup/StrengthenButton/TipsNum";
    static constexpr const char* kDebugVisitorNum = "SetMainShow/Debug/Txt_VisitorNum";
    static constexpr const char* kDebugMaxVisitorNum = "SetMainShow/Debug/Txt_MaxVisitorNum";
    static constexpr const char* kDebugShuttleVisitorNum = "SetMainShow/Debug/Txt_ShuttleVisistorNum";
    static constexpr const char* kDebugExtend = "SetMainShow/Debug/Btn_Extend";
    static constexpr const char* kDebugExtend01 = "SetMainShow/Debug/Btn_Extend01";
    // Boosts whose time left the two badges show.
    static constexpr int kVisitBuffID = 10;
    static constexpr int kTicketBuffID = 12;

    UIMainPage();
    ~UIMainPage() override;

    static std::vector<UIViewBinding> ViewBindings();

    engine::Ref<engine::Button> littleGameButton;
    engine::Ref<engine::Text> earningsText;
    engine::Ref<engine::Text> goldText;
    engine::Ref<engine::Text> diamondText;
    PlayerData* playerData = nullptr;
    engine::Ref<engine::Text> txtVisistorNum;
    engine::Ref<engine::Text> txtMaxVisistorNum;
    engine::Ref<engine::Text> txtShuttleVisistorNum;
    engine::Ref<engine::Button> AdvertButton;
    engine::Ref<engine::Button> touristButton;
    int32_t touristButton_Time = 0;
    bool touristButton_Bool = false;
    engine::Ref<engine::Button> visitButton;
    int32_t visitButton_Time = 0;
    bool visitButton_Bool = false;
    engine::Ref<engine::Button> ticketButton;
    int32_t ticketButton_Time = 0;
    bool ticketButton_Bool = false;
    engine::Ref<engine::Button> strengthenButton;
    engine::Ref<engine::Text> strengthenButton_Text;
    engine::Ref<engine::Button> settingsButton;
    BigInteger incomeCoinMS;
    engine::Ref<engine::GameObject> celerityVisit;
    engine::Ref<engine::GameObject> celerityTicket;
    // The badges' time texts.
    engine::Ref<engine::Text> celerityVisitText;
    engine::Ref<engine::Text> celerityTicketText;
    engine::Ref<engine::GameObject> x2Badge;
    engine::Ref<engine::Text> x2BadgeText;
    int32_t isGameBiginTime = 0;
    bool isGameBigin_Tourist = false;
    bool isGameBigin_Visit = false;
    bool isGameBigin_Ticket = false;
    int32_t timerInt = 3000;
    bool isBool = true;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void Tick(int deltaTimeMS) override;
    void OnLocaleChanged() override;

    // Full redraw of the three counters.
    void Init();
    // The coin fly effect towards the gold icon.
    void OnMoneyEffect();
    // OnMoneyEffect of the registered main page, 0.1 s from now.
    static void ShowDelayedMoneyEffect();
    // The VIP ad handler handed to the VIP balloon.
    void ShowVipAdBut();

    void OnClickSettingsButton(const std::string& clicked);
    void OnClickAdvertButton(const std::string& clicked);
    void OnClickTouristButton();
    void OnClickVisitButton(const std::string& clicked);
    void OnClickTicketButton();
    void OnClickStrengthenButton();
    void OnClickLittleGameButton();

  private:
    void RegistHandlers();
    void OnBroadcastCoin(Message* msg);
    void OnAddBuffSucceed(Message* msg);
    void OnBroadcastDiamond(Message* msg);
    void OnBroadcastStar(Message* msg);
    void OnBroadcastVisitorNum(const MessageInt& msg);
    void OnBroadcastMaxVisitorNum(const MessageInt& msg);
    void OnBroadcastShuttleVisitorNum(const MessageInt& msg);
    void OnActiveButHidePart(const MessageString& msg);
    void OnActiveButShowPart(const MessageString& msg);
    void OnClickButHidePart(Message* msg);
    void OnClickButShowPart(Message* msg);
    void OnOpenOfflinePage(Message* msg);

    // "MoneyGroup" stays; the rest fades out and its five buttons take no clicks, or comes back.
    void SetLowerPartShown(bool shown);
    // The tourist, visit, ticket, activity and training buttons take clicks or not.
    void SetFiveButtonsEnabled(bool on);
    void OpenOfflinePage();
    void SetAndroidQuit();
    void UpdateBadges();
    // Steps the double-revenue hour (opened or not, its page is not needed) and shows it.
    void UpdateDoubleRevenue();
    void UpdateFirstAppearance(int deltaTimeMS);
    void UpdateCooldowns(int deltaTimeMS);
    void DrawGold();
    // Runs the action 0.1 s from now, while the page lives.
    void Delay(std::function<void()> action);
    static void SetShown(engine::Button* button, bool shown);
    static void SetText(engine::Text* text, const std::string& value);

    Subscriptions subscriptions_;
    std::vector<engine::Timer> delays_;
    std::string scratch_;
    BigInteger scratchPrice_;
};
