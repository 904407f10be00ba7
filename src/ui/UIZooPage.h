#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/BigInteger.h"
#include "ui/UIUpgradePage.h"
#include "ui/UIViewBinding.h"

namespace Config {
struct buildupCell;
}
class Message;
class PlayerAnimal;
class RepeatButton;

// An open enclosure's page, its id as the page data. The level view raises its visit price, its
// visitor seats and its visitor rate; the animal view lists its five species and trains the owned
// ones. Every show opens on the level view.
class UIZooPage : public UIUpgradePage {
  public:
    static constexpr const char* kPageName = "UIZooPage";
    static constexpr const char* kTemplate = "uiprefab/UINewBuild";

    static constexpr const char* kCultivateTab = "ZooCultivateButton";
    static constexpr const char* kKindTab = "ZooKindButton";
    static constexpr const char* kCultivateButton = "UIPage/ZooCultivateButton";
    static constexpr const char* kKindButton = "UIPage/ZooKindButton";
    static constexpr const char* kAnimalView = "UIPage/UiBg2/UIBuild_Animalup";
    static constexpr const char* kLevelView = "UIPage/UiBg2/UIBuild_LvUp";
    static constexpr const char* kAnimalGroup = "UIPage/UiBg2/UIBuild_Animalup/ScorllView/AnimalGroup";
    static constexpr const char* kTitleText = "UIPage/TitleGroup/TitleText";
    static constexpr const char* kLvText = "UIPage/TitleGroup/LvText";
    static constexpr const char* kTipsText = "UIPage/TitleGroup/TipsText";
    static constexpr const char* kTipsTextAnimalup = "UIPage/UiBg2/TipsTextAnimalup";
    static constexpr const char* kAnimalShow = "UIPage/AnimalShow";
    static constexpr const char* kCloseArea = "UIPage/AnimalShow/Image";
    static constexpr const char* kScoreNum = "UIPage/UiBg2/ScoreGroup/ScoreNum";
    static constexpr const char* kSlider = "UIPage/UiBg2/LvUpSchedule/Schedule/Slider2";
    static constexpr const char* kSliderText = "UIPage/UiBg2/LvUpSchedule/Schedule/Text_2";
    static constexpr const char* kRewardIcon = "UIPage/UiBg2/LvUpSchedule/Schedule/IconBg/Icon";
    static constexpr const char* kRewardNum = "UIPage/UiBg2/LvUpSchedule/Schedule/IconBg/Num";
    static constexpr const char* kParameters = "UIPage/UiBg2/UIBuild_LvUp/ParameterGroup/Parameter";
    // The parts of a parameter ("Parameter_1" visit price, "_2" seats, "_3" visitor rate).
    static constexpr const char* kTitle = "Text_1";
    static constexpr const char* kValue = "TextAll/Text_2";
    static constexpr const char* kGain = "TextAll/Text_3";
    static constexpr const char* kLevel = "Level/LvText";
    static constexpr const char* kButton = "Button";
    static constexpr const char* kGoldIcon = "Button/GoldIcon";
    static constexpr const char* kEffect = "effectNode";
    // The parts of an animal cell.
    static constexpr const char* kCellName = "NameText";
    static constexpr const char* kCellIcon = "Icon";
    static constexpr const char* kCellLevel = "LvBg/LvNum";
    static constexpr const char* kCellBuff = "AnimalNumber";
    static constexpr const char* kCellLock = "LockIcon";
    static constexpr const char* kCellTips = "TipsText";
    static constexpr const char* kBuyButton = "BuyButton";
    static constexpr const char* kBuyPrice = "BuyButton/NumText";
    static constexpr const char* kBuyMax = "BuyButton/OpenText";
    static constexpr const char* kBuyGold = "BuyButton/Gold";
    static constexpr const char* kBuyCaption = "BuyButton/ButtonTipsText";
    static constexpr const char* kNoBuyButtonMessage = "紧急   注意：   buyButton  为null";

    enum Upgrade { Tickets = 0, VisitorSeat = 1, VisitorSpawn = 2 };
    static constexpr int kUpgrades = 3;
    static constexpr int kCells = 5;
    // Width of one animal cell in the list, and the list's margin.
    static constexpr float kCellWidth = 238.0f;
    static constexpr float kListMargin = 20.0f;
    // The tutorial's step on this page and the ticket level at which it hands back.
    static constexpr int kGuideStep = 20;
    static constexpr int kGuideTicketsLevel = 5;

    UIZooPage();

    static std::string ParameterPath(int upgrade, const char* part);
    static std::string CellPath(int cell, const char* part);
    static std::vector<UIViewBinding> ViewBindings();

    std::string switchButton;
    std::vector<std::pair<int, engine::Ref<engine::Button>>> setButtonsDic;
    std::map<int, engine::Ref<engine::Transform>> animalTransformData;
    std::vector<engine::Ref<engine::Transform>> animalCellList;
    std::vector<int> animalCellID;
    int nameID = 0;
    const Config::buildupCell* buildUpCell = nullptr;
    PlayerAnimal* playerAnimal = nullptr;
    int littleZooTicketsLevel = 0;
    int littleZooVisitorSeatLevel = 0;
    int littleZooEnterVisitorSpawnLevel = 0;
    int maxGrade = 0;
    int oldMaxGrade = 0;
    int TicketsMaxGrade = 0;
    int VisitorSeatMaxGrade = 0;
    int EnterVisitorSpawnMaxGrade = 0;
    BigInteger ticketsLevelConsumeCoins;
    BigInteger visitorSeatLevelConsumeCoins;
    BigInteger EnterVisitorSpawnLevelConsumeCoins;
    bool isLongPressBuyAnimal = false;
    int animalLvUpLimit = 100;
    int starLevelReached = 0;

    engine::Ref<engine::Button> zooCultivateButton;
    engine::Ref<engine::Button> zooKindButton;
    engine::Ref<engine::GameObject> zooCultivateUI;
    engine::Ref<engine::GameObject> zooKindUI;
    engine::Ref<engine::Transform> animalGroup;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> lvText;
    engine::Ref<engine::Text> tipsText;
    engine::Ref<engine::Text> tipsTextAnimalup;
    engine::Ref<engine::Image> animalShow;
    engine::Ref<engine::Button> hideUIButton;
    engine::Ref<engine::Text> scoreNumTest;
    engine::Ref<engine::Slider> LVUpSlider;
    engine::Ref<engine::Text> lVUpSliderText;
    engine::Ref<engine::Image> LVUpSlider_Image;
    engine::Ref<engine::Text> LVUpSlider_Text;
    engine::Ref<engine::Button> tickets_Button;
    engine::Ref<engine::Button> visitorSeat_Button;
    engine::Ref<engine::Button> visitorSpawn_Button;

    void BindView(engine::GameObject* view) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;
    void OnLocaleChanged() override;
    void Redraw() override;
    void Listen() override;

    void RegistAllCompent();
    void RegistZooKindCompent();
    void RegistAnimalCompent();
    // False (and the page hidden) without page data or without the enclosure's row.
    bool InitData();
    void InitAnimalData();
    void InitCompent();
    void InitCompentZoo();
    void InitCompentCultivate();
    void GradeSliderAwardImage(int segmentIndex);
    void OnClickSetUIButton(const std::string& name);

    bool SetGradeBool_Tickets() const;
    bool SetGradeBool_VisitorSeat() const;
    bool SetGradeBool_VisitorSpawn() const;
    bool SetBuyAnimalGradeBool(int animalID) const;

    void OnClickUpGrade_Tickets();
    void OnClickUpGrade_VisitorSeat();
    void OnClickUpGrade_VisitorSpawn();
    void OnLongPress_Tickets();
    void OnLongPress_VisitorSeat();
    void OnLongPress_VisitorSpawn();
    void OnRelease_Tickets();
    void OnRelease_VisitorSeat();
    void OnRelease_VisitorSpawn();
    // Cell k (0 to 4) of the animal list.
    void BuyPlayerAnimal(int cell);
    void OnLongPressBuyAnimal(int cell);
    void OnReleaseBuyAnimal();
    void SendSetAnimalLevelMessageManager(int animalID);
    void DelayedOperationNewbieGuideStage();

    // Also called with no message by the player-data module and the enclosure loader, whether the
    // page shows or not: it redraws only a page that has its view and an enclosure.
    void OnGetBroadcastLittleZooTicketsLevelPlayerData(Message* msg);
    // When the page is registered: the ticket-level redraw with no message, then the page hidden
    // when it shows.
    static void RefreshAndHide();
    void OnGetBroadcastLittleZooEnterVisitorSpawnLevelOfPlayerData(Message* msg);
    void OnGetBroadcastLittleZooVisitorLocationLevelOfPlayerData(Message* msg);
    void OnGetCoinOfPlayerData(Message* msg);
    void GetAchievementSetObject(Message* msg);

    engine::Button* ButtonOf(int upgrade) const;
    int LevelOf(int upgrade) const;
    int MaxOf(int upgrade) const;
    const BigInteger& CostOf(int upgrade) const;

  private:
    void OnClickUpGrade(int upgrade);
    void OnLongPress(int upgrade);
    void OnRelease(int upgrade);
    // Sends the upgrade's request, or at its maximum switches the button off.
    void Send(int upgrade);
    engine::GameObject* CellPart(int cell, const char* part) const;
    engine::Text* CellText(int cell, const char* part) const;
    engine::Text* PartText(int upgrade, const char* part) const;
    engine::GameObject* PartObject(int upgrade, const char* part) const;
    void HandBack();
    bool HasEnclosure() const { return buildUpCell != nullptr; }
    // The handshake's answer, and the frame it came in.
    void Answered();
    bool AnsweredThisFrame() const;
    int answerFrame_ = -1;
};
