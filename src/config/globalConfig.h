/*
 * Holds the game's tuning numbers, path names, scene node names and resource paths in one object
 * that callers reach through a static accessor. The private constructor and the deleted copy
 * operations keep code outside the class from making a second record. The values are in-class
 * initialisers, so they are in place before the constructor body runs. Many strings have to match
 * names in the scene or the resource folders letter for letter; a typo still compiles and shows up
 * at lookup. Several numbers repeat facts held in the config tables, so both places have to change
 * together.
 */
#pragma once
// The game's named global constants: one record, built once, never written afterwards.
#include <array>
#include <string>

namespace Config {

class globalConfig {
  public:
    // The reference is not const, so the compiler does not stop a caller from assigning to a
    // member. Treat the record as read-only: a write would be seen by everyone else who uses it.
    static globalConfig& getInstace();

    // With copying deleted, a plain auto variable initialised from getInstace() does not compile;
    // bind the result with auto& instead.
    globalConfig(const globalConfig&) = delete;
    globalConfig& operator=(const globalConfig&) = delete;

    float BuildingViewRatioY = 0.75f;
    std::string NaturalVisitorInto = "path_touristcar_into";
    std::string NaturalVisitorOut_1 = "path_touristwalk_out";
    std::string NaturalVisitorOut_2 = "path_touristcar_out";
    std::string AdvertVisitorInto_1 = "path_ship_into";
    std::string AdvertVisitorInto_2 = "path_shiptouristwalk_into";
    std::string AdvertVisitorOut = "path_shiptouristwalk_out";
    // Has the start and end form of the pathConfig names: from 1000 to enclosure 1001, the first
    // enclosure of group 1.
    std::string FirstPathOfZoo = "path_1000_1001";
    std::string AnimalIdle = "idle";
    std::string AnimalWalk = "walk";
    std::string AnimalPose = "pose";
    std::string ZooSceneName = "dwy_9";
    float ZooVisitorSpeed = 6.0f;
    float ZooVisitorQueueSpeed = 8.0f;
    float ZooCarSpeed = 20.0f;
    // The two node names end in the pinyin for units place and tens place, so the display has two
    // digits, which agrees with the limit of 99 below.
    std::string ParkingNumber0 = "damen/parking_01/gewei";
    std::string ParkingNumber1 = "damen/parking_01/shiwei";
    int MaxParkingNumber = 99;
    float LittleGameAnimalSpeed = 0.5f;
    // Key of the resourceConfig row whose template is prefabs/Probe/end; renumbering that row
    // means changing this too.
    int EndPartResID = 5001;
    // Equals the groundsize of groups 2 to 6 in groupConfig; groups 7 and 8 are 106, twice this
    // length.
    float ZooPartResLen = 53.0f;
    int DefaultOpenGroup = 1;
    std::string ParkingButton = "parking_01";
    std::string StationButton = "damen_02";
    // Despite the member's name, 1001 is the enclosure that groupConfig and resourceConfig label
    // as the tigers.
    std::string ElephantButton = "1001";
    std::string ShuttleGotoPath = "path_shuttlegoto";
    std::string ShuttleGobackPath = "path_shuttlegoback";
    std::string ShuttleVisitorLeavePath = "path_shuttlevisitorleave";
    // The values of these four members do not follow one scheme: three use the stem
    // path_shuttlepath and one uses path_shuttlegoto. Look the value up here rather than deriving
    // it from the member name.
    std::string Path_ShuttleGotoDynamic = "path_shuttlepath1";
    std::string Path_ShuttleGotoStatuc = "path_shuttlegoto2";
    std::string Path_ShuttleGobackStatic = "path_shuttlepath2";
    std::string Path_ShuttleGobackDynamic = "path_shuttlepath3";
    // Equals the number of rows in groupConfig, keys "1" to "8".
    int InitMaxGroupNum = 8;
    float ShuttleBaseSpeed = 30.0f;
    std::string UiButtonSoynd = "music/button";
    std::string ZooSceneBGM = "music/zoogame_bgm_01_mp3";
    std::string AnimalOpenMusic = "music/AnimalOpenMusic";
    std::string BuildOpenMusic = "music/BuildOpenMusic";
    std::string BuildUpButtonMusic = "music/BuildUpButtonMusic";
    std::string UIMoneyMusic = "music/UIMoneyMusic";
    std::string SceneMoneyMusic = "music/SceneMoneyMusic";
    std::string SceneTicketSoldMusic = "music/PrintInvoceSound";
    std::string BuildShowMusic = "music/BuildShowMusic";
    // Deployment settings, from the build configuration (empty unless the build sets them).
    std::string GameUpdateAppleUrl;
    std::string GameUpdateAndroidUrl;
    std::string VisitorIdle = "idle";
    std::string VisitorWalk = "walk";
    std::string CarWalk = "walk";
    int MaxShuttleVisitor = 4;
    float MaxShuttleInterval = 0.5f;
    float ShuttleVisitorGetOffInterval = 0.2f;
    std::string ExitgateNumber0 = "jianzhu/tingchepai_01/gewei";
    std::string ExitgateNumber1 = "jianzhu/tingchepai_01/shiwei";
    std::string ParkingNumberCoinEffectNode = "jianzhu/shoufei_01/effect_node";
    float ParkingExclamatoryEffectOffsetY = 10.0f;
    float LittleZooCoinEffectOffsetY = 8.0f;
    float LittleZooExclamatoryEffectOffsetY = 5.0f;
    std::string CoinEffectRes = "prefabs/Effect/Fx_gold";
    std::string ExclamatoryEffectRes = "prefabs/Effect/Fx_tanhao";
    std::string AdvertVisitorLeavePath = "path_advertlevisitorleave";
    // Gold is written as a decimal string because amounts outgrow the built-in integers; gold
    // items in itemConfig reach 10^99.
    std::string InitialGoldNumber = "1000";
    float ZooShipSpeed = 20.0f;
    float ShipVisitorGetOffInterval = 0.4f;
    std::string GuideParking = "damen/parking_01/effect_node";
    std::string GuideBuild = "LittleZoo/1001/effect_node";
    std::string GuideExitgate = "end/ggchezhan/effect_node";
    std::string GuideHand = "UIAtlas/GuideHandUp";
    std::string GuideSceneClickEffect = "prefabs/Effect/Fx_Sence_Hand";
    std::string GuideUiClickEffect = "prefabs/Effect/Fx_Ui_Hand";
    int DefaultOpenLittleZoo = 1;
    int AdvertVisitorMin = 15;
    int AdvertVisitorMax = 20;
    std::string BuildClickAnim = "build";
    float VisitSeatCDScale = 0.04f;
    std::string VisitSeatCDObject = "prefabs/VisitSeatGB";
    std::string SceneFlutterTextObject = "prefabs/SceneFlutterText";
    std::string BuildUpEffect = "prefabs/Effect/Fx_yanhua";
    float ZooVisitorBackSpeed = 6.0f;
    std::string EntryGoBackPath = "path_1000_out";
    std::string EntryQueueObservePath = "path_touristwalk_into0";
    float EntryQueueFirstPosOffset = 6.0f;
    // A vector of length 1 along negative x, so scaling it by a distance gives an offset of
    // exactly that distance.
    std::array<float, 3> SceneForward = {-1.0f, 0.0f, 0.0f};
    std::string BuildVisitEffect = "SceneUIMountPoint/MountPointGameObject/LittleZooMountPoint";
    std::string TicketsQueueEffect = "SceneUIMountPoint/MountPointGameObject/TicketMountPoint";
    float TicketEffectOffsetY = 15.0f;
    float ZooFirstPosOffset = 11.0f;
    float AnimalShowRotateSpeed = 0.5f;
    int AnimalPriceBase = 1;
    std::string GroundParkingBaseInPath = "path_touristcar_intoup1";
    std::string GroundParkingBaseInLine = "path_touristcar_intoupline";
    float GroundParkingFristSpaceOffset = 8.0f;
    float GroundParkingSpace = 5.0f;
    float GroundParkingSpacePosOffset = 7.0f;
    std::string GroundParkingVisitorObserveBaseLine = "path_tourist_intoupline";
    std::string GroundParkingBaseOutLine = "path_touristcar_outupline";
    float CarRightAnglesRadius = 3.0f;
    std::string GroundParkingBaseOutPath = "path_touristcar_outline";
    std::string GroundParkingVistorBasePath = "path_touristwalk_ground";
    int NumGroundParkingGroupSpace = 6;
    // Matches the eight resource ids, 9001 to 9008, in the openggroup list of parkingConfig. Eight
    // groups of six spaces make 48.
    int MaxNumGroundParkingGroup = 8;
    std::string GuideTicket = "damen/damen_02/effect_node";
    float VisitorMinAnimLen = 2.0f;
    int MinOfflineSecond = 120;
    int ExtendLoadGroup = 1;
    std::string AnimalLvUpBase = "20";
    int AnimalLvUpLimit = 100;
    std::string AddTicketIcon = "UIAtlas/UIBuild/AddTicketIcon";
    std::string LvUpTicketIcon = "UIAtlas/UIFerryCar/FerryCarNumIcon";
    float CdTimeZoom = 0.7f;
    std::string AdvertShipOut_1 = "path_ship_out";
    float CdTimeOffset_x = 1.0f;
    float CdTimeOffset_y = 2.5f;
    float CdTimeOffset_z = 1.0f;
    std::string CurrencyButtonGray = "UIAtlas/UIBuild/ButtonGray";
    float WaitingADUITime = 30.0f;
    int WaitingADProfit = 2;
    // The next nine values are three sets of ratio, time and CD. In these sets the time is shorter
    // than the CD, while the money and free item sets further down have the two equal.
    int IncreaseTouristRatio = 80;
    int IncreaseTouristTime = 30;
    int IncreaseTouristCD = 180;
    int VisitAccelerateRatio = 80;
    int VisitAccelerateTime = 60;
    int VisitAccelerateCD = 180;
    int TicketAccelerateRatio = 50;
    int TicketAccelerateTime = 45;
    int TicketAccelerateCD = 180;
    int AdvertBUFFTimes = 6;
    int AdvertGoldReward = 300;
    std::string AdvertAddTourist = "UIAtlas/UIAdvert/TouristIcon";
    std::string AdvertAddTicket = "UIAtlas/UIAdvert/SellTicketIcon";
    std::string AdvertAddVisit = "UIAtlas/UIAdvert/TourIcon";
    std::string AttributionDevKey;  // deployment setting
    std::string ScreenGoldEffect = "prefabs/Effect/UI_Money";
    std::string AttributeUpEffect = "prefabs/Effect/Fx_Ui_NumberUp";
    std::string TicketCdEffect = "prefabs/Effect/Fx_ShouPiaoKou";
    std::string ParkingUpEffect = "prefabs/Effect/Fx_ParkingUp";
    int MoneyAccelerateTime = 120;
    int MoneyAccelerateCD = 120;
    int MoneyAcceleratekOutput = 300;
    int AnimalupgradingNeed = 25;
    // The maximum is 1.25 times the original scale (10 against 8), so changing one of the two
    // alters the strength of the effect.
    float ExpressionScaleOrg = 8.0f;
    float ExpressionScaleMax = 10.0f;
    float ExpressionScaleDuration = 0.3f;
    float ExpressionPosY = 7.0f;
    float ExpressionDuration = 5.0f;
    int InitialStarNumber = 0;  // never given a value: a new game has no stars
    int AdvertFreeItemTime = 60;
    int AdvertFreeItemCD = 60;
    // Three comma-separated numbers in one string, unlike SceneForward above, so a reader has to
    // split and convert them first.
    std::string AdvertFreeItemPos = "106,4,-44";

  private:
    globalConfig();
    // Being inline, the pointer is defined here once for the whole program and needs no definition
    // in a source file. Its null start value is a constant, so it is already set before any
    // dynamic initialisation runs.
    static inline globalConfig* _inst = nullptr;
};

}  // namespace Config
