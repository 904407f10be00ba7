/*
 * Declares a page whose three upgrades are told apart by an index, so one set of methods serves
 * them all. The path constants feed both ViewBindings, which needs no page object, and the code
 * that binds and draws the view. The public fields cache config limits, saved levels and costs:
 * they hold their defaults until InitData runs, and the component refs are filled by
 * RegistAllCompent when a view is bound.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "game/core/save/PlayerZooRecords.h"
#include "ui/UIUpgradePage.h"
#include "ui/UIViewBinding.h"

namespace Config {
// Declared only, since the header holds just a pointer to it; code that reads its fields needs the
// config header.
struct parkingCell;
}
class BroadcastValueOfPlayerData;
class Message;

// The car park's page: parking profit (a percentage on the income), parking spaces and car
// arrivals.
class UIParkPage : public UIUpgradePage {
  public:
    static constexpr const char* kPageName = "UIParkPage";
    static constexpr const char* kTemplate = "uiprefab/UINewParking";

    // The paths start at the view's root. ViewBindings and RegistAllCompent share them, so a child
    // renamed in the template needs its path changed only here.
    static constexpr const char* kTitleText = "UIParking_LvUp/UiBg/TitleGroup/TitleText";
    static constexpr const char* kLvText = "UIParking_LvUp/UiBg/TitleGroup/LvText";
    static constexpr const char* kTipsText = "UIParking_LvUp/UiBg/TitleGroup/TipsText";
    static constexpr const char* kSlider = "UIParking_LvUp/UiBg/LvUpSchedule/Schedule/Slider2";
    static constexpr const char* kSliderText = "UIParking_LvUp/UiBg/LvUpSchedule/Schedule/Text_2";
    static constexpr const char* kRewardIcon = "UIParking_LvUp/UiBg/LvUpSchedule/IconBg/Icon";
    static constexpr const char* kRewardNum = "UIParking_LvUp/UiBg/LvUpSchedule/IconBg/Num";
    static constexpr const char* kScoreNum = "UIParking_LvUp/UiBg/ScoreGroup/ScoreNum";
    // The area that hides the page when clicked; it is bound as a button.
    static constexpr const char* kCloseArea = "UIParking_LvUp/UiBg/BgImage/BgImage";
    static constexpr const char* kParameters = "UIParking_LvUp/UiBg/ParameterGroup/Parameter";
    // The parts of a parameter ("Parameter_1" profit, "_2" spaces, "_3" car arrivals).
    static constexpr const char* kTitle = "Text_1";
    // These part names are relative to one "Parameter_N" node and need ParameterPath to become
    // full paths.
    static constexpr const char* kValue = "TextAll/Text_2";
    static constexpr const char* kGain = "TextAll/Text_3";
    static constexpr const char* kLevel = "Level/LvText";
    static constexpr const char* kEffect = "effectNode";
    static constexpr const char* kButton = "LvUpButton";

    // The values are array indexes and also give the node number (value + 1), so a new order must
    // be matched in the template and in each array built per upgrade.
    enum Upgrade { Profit = 0, Space = 1, CarSpawn = 2 };
    // Must equal the number of Upgrade values, because it sizes those arrays and bounds the loops
    // over them.
    static constexpr int kUpgrades = 3;

    UIParkPage();

    static std::string ParameterPath(int upgrade, const char* part);
    static std::vector<UIViewBinding> ViewBindings();

    // Not owned: it points at the row EconomyTables returns, and is null until the first InitData.
    const Config::parkingCell* parkingCell = nullptr;
    int profitLevel = 0;
    int parkingSpaceLevel = 0;
    int enterCarSpawnLevel = 0;
    ParkingCenterData parkingCenterData;
    // The bounds of the star segment that holds profitLevel; the other two upgrades have no part
    // in them.
    int maxGrade = 0;
    int oldMaxGrade = 0;
    int parkingProfitMaxGrade = 0;
    int parkingSpaceMaxGrade = 0;
    int parkingEnterCarSpawnMaxGrade = 0;
    // The price of the next level at the current one, compared with the gold before a request is
    // sent.
    BigInteger consumeProfitCoins;
    BigInteger consumeParkingSpaceCoins;
    BigInteger consumeEnterCarSpawnCoins;
    // Found from profitLevel in the config's lvshage list, and passed to the star track with the
    // rewards.
    int starLevelReached = 0;

    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Text> scoreNumTest;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Slider> gradeSlider;
    engine::Ref<engine::Image> gradeSlider_Image;
    engine::Ref<engine::Text> gradeSlider_Text;
    engine::Ref<engine::Text> gradeText_2;
    engine::Ref<engine::Button> hideUIButton;
    engine::Ref<engine::Button> profitCoins_Button;
    engine::Ref<engine::Button> parkingSpace_Button;
    engine::Ref<engine::Button> enterCarSpawn_Button;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void OnLocaleChanged() override;
    void Redraw() override;

    void RegistAllCompent();
    void InitData();
    // Call it through InitData, which also refreshes the limits and redraws; on its own it changes
    // the numbers but not the view.
    void InitCoin();
    void InitCompent();
    bool SetGradeBool_Profit() const;
    bool SetGradeBool_ParkingSpace() const;
    bool SetGradeBool_EnterCarSpawn() const;

    void OnClickUpGrade_ProfitCoins();
    void OnClickUpGrade_ParkingSpace();
    void OnClickUpGrade_EnterCarSpawn();
    void OnLongPressButton_ProfitCoins();
    void OnLongPressButton_ParkingSpace();
    void OnLongPressButton_EnterCarSpawn();
    // The tutorial's pointer on the button its step asks for.
    void DelayedOperationNewbieGuideStage();

    engine::Button* ButtonOf(int upgrade) const;
    int LevelOf(int upgrade) const;
    int MaxOf(int upgrade) const;
    const BigInteger& CostOf(int upgrade) const;

  protected:
    void Listen() override;

  private:
    void OnGetCoinOfPlayerData(const BroadcastValueOfPlayerData& coin);
    void OnGetBroadcastParkingProfitLevelOfPlayerData(const BroadcastValueOfPlayerData& level);
    void OnGetBroadcastParkingSpaceLevelOfPlayerData(const BroadcastValueOfPlayerData& level);
    void OnGetBroadcastParkingEnterCarSpawnLevelOfPlayerData(const BroadcastValueOfPlayerData& level);

    // The rule of every click: passes the handshake and the upgrade's test, which also switches
    // the button.
    bool JudgePressButton(int upgrade);
    void OnClickUpGrade(int upgrade);
    void OnLongPress(int upgrade);
    // Sends the upgrade's request, or at its maximum switches the button off.
    void Send(int upgrade);
    engine::Text* PartText(int upgrade, const char* part) const;
    void HandBack();
};
