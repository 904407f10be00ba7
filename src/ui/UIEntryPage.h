#pragma once
#include <array>
#include <functional>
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
struct ticketCell;
}
class BroadcastValueOfPlayerData;
class Message;
class SetDetailValueOfPlayerData;
class SetValueOfPlayerData;

// The ticket gates' page: the ticket price of the whole gate complex, the check-in speed of every
// open gate, and the next gate to buy.
class UIEntryPage : public UIUpgradePage {
  public:
    static constexpr const char* kPageName = "UIEntryPage";
    static constexpr const char* kTemplate = "uiprefab/UINewTicket";

    static constexpr const char* kCellList =
        "UIFerryCar_LvUp/ParameterGroup/Parameter/ScorllView/AnimalGroup";
    static constexpr const char* kTitleText = "UIFerryCar_LvUp/TitleGroup/TitleText";
    static constexpr const char* kTipsText = "UIFerryCar_LvUp/TitleGroup/TipsText";
    static constexpr const char* kLvText = "UIFerryCar_LvUp/TitleGroup/LvText";
    static constexpr const char* kCloseArea = "UIFerryCar_LvUp/Image/UIImage";
    static constexpr const char* kSlider = "LvUpSchedule/Schedule/Slider2";
    static constexpr const char* kRewardIcon = "LvUpSchedule/Schedule/IconBg/Icon";
    static constexpr const char* kRewardNum = "LvUpSchedule/Schedule/IconBg/Num";
    static constexpr const char* kSliderText = "LvUpSchedule/Schedule/Text_2";
    static constexpr const char* kScoreNum = "UIFerryCar_LvUp/ScoreGroup/ScoreNum";
    // The parts of a cell.
    static constexpr const char* kCellTitle = "Text_1";
    static constexpr const char* kCellIcon = "Icon";
    static constexpr const char* kCellValue = "TextAll/Text_2";
    static constexpr const char* kCellGain = "TextAll/Text_3";
    static constexpr const char* kCellLevel = "level/LvText";
    static constexpr const char* kCellID = "ID";
    static constexpr const char* kCellIDText = "ID/LvText";
    static constexpr const char* kCellButton = "Button";
    static constexpr int kCells = 9;
    static constexpr int kMaxGates = 8;
    static constexpr float kCellPitch = 125.0f;
    static constexpr float kListExtra = 220.0f;
    static constexpr float kFullListHeight = 1095.0f;

    UIEntryPage();

    static std::string CellName(int cell) { return "Cell_" + std::to_string(cell); }
    static std::vector<UIViewBinding> ViewBindings();

    int entryTicketsLevel = 1;
    BigInteger consumeCoins;
    int maxGrade = 0;
    int oldMaxGrade = 0;
    std::vector<EntryGateData> entryGateList;
    int entryMaxGrade = 0;
    const Config::ticketCell* ticketCell = nullptr;
    int starLevelReached = 0;

    engine::Ref<engine::Button> hideUIButton;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::RectTransform> allEntryCell;
    engine::Ref<engine::Slider> gradeSlider;
    engine::Ref<engine::Image> gradeSlider_Image;
    engine::Ref<engine::Text> gradeSlider_Text;
    engine::Ref<engine::Text> gradeText;
    engine::Ref<engine::Text> scoreNumTest;
    // The long-press actions of gates 0 to 7.
    std::array<std::function<void()>, kMaxGates> actions;

    void BindView(engine::GameObject* view) override;
    void Active() override;
    void OnLocaleChanged() override;
    void Redraw() override;

    void RegistAllCompent();
    void RegistInitEveryCompent();
    // Reads the level, gold, cost and star track and draws the header.
    void InitData();
    void InitCompent();
    // Draws the ticket cell, one cell per open gate and the next-gate cell.
    void InitEveryCompent();
    void InitAloneEntryCompent(int entryID);
    void InitOpenNewEntryCompent(int entryID);
    // The tutorial hands back: every button hidden, the first three off.
    void InitNewGuideEveryCompent();
    // The ticket price cost is paid by the kept gold and the level is below its maximum.
    bool SetGradeBool() const;

    void OnClickUpGradeTickets();
    void OnClickUpGradeEntry(int entryID);
    void OnClickOpenNewEntry();
    void SendSetTicketsLevelMessageManager();
    void SendEntryGatePureLevelMessageManager(int entryID);
    void OnLongPressButton();
    // Held press on gate `entryID`'s button (OnLongPressButton1 to 8 are actions[0] to [7]).
    void OnLongPressGate(int entryID);

    // The gate cell's cost, or none when the gate is at its maximum.
    BigInteger GateCost(int entryID) const;
    // The price of the next gate as the player-data module charges it.
    BigInteger NextGatePrice() const;

  protected:
    void Listen() override;

  private:
    void OnGetCoinOfPlayerData(const BroadcastValueOfPlayerData& coin);
    void OnGetBroadcastEntryGateLevelOfPlayerData(const BroadcastValueOfPlayerData& level);
    void OnGetBroadcastEntryGatePureLevelOfPlayerData(const SetDetailValueOfPlayerData& level);
    void OnGetBroadcastEntryGateNumOfPlayerData(const SetValueOfPlayerData& opened);

    engine::Transform* Cell(int cell) const;
    engine::Button* CellButton(int cell) const;
    engine::Text* CellText(int cell, const char* part) const;
    void ShowPart(int cell, const char* part, bool shown) const;
    void SetListHeight(float height);
    void DrawTicketCell();
    void DrawGateCell(int entryID);
    void DrawNextGateCell(int cell);
    // Ticket and gate rows of the gate's level.
    int GateLevel(int entryID) const;
};
