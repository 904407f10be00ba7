/*
 * Pins the settings object globalConfig field by field: its types, its values and its layout in
 * memory. AllFields builds one FieldCase per setting through the FIELD macro, which checks the
 * type at compile time, records address and size, and lets the field's type select the Matches
 * overload that compares the value with its expected text. One test reads the match results, and
 * another walks the addresses from entry to entry and compares them with the size of the class.
 * That walk relies on the list being in declaration order, so a setting that moves in the class
 * has to move in the list too.
 */
#include "config/globalConfig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using Config::globalConfig;
using Float3 = std::array<float, 3>;

// Expected values are written as the designers wrote them; each kind reads its own text form.
bool Matches(int actual, const std::string& expected) {
    // std::stoi throws when the text does not start with a number, so a mistyped expected value
    // ends the test with an exception instead of a plain mismatch.
    return actual == std::stoi(expected);
}
bool Matches(float actual, const std::string& expected) {
    // Exact comparison works because the expected text is converted straight to float. "0.7"
    // becomes the float nearest to 0.7, the same value as the literal 0.7f, whereas comparing with
    // the double 0.7 would fail.
    return actual == std::strtof(expected.c_str(), nullptr);
}
bool Matches(const std::string& actual, const std::string& expected) {
    return actual == expected;
}
// Reads the three numbers in turn, moving one pointer through the text. For "(-1, 0, 0)" the first
// strtof reads -1 and stops at the comma, the pointer steps over it, and the next strtof skips the
// blank by itself before it reads 0.
bool Matches(const Float3& actual, const std::string& expected) {  // "(x, y, z)"
    // Steps over the opening bracket, at which strtof would find no number.
    const char* p = expected.c_str() + 1;
    for (float v : actual) {
        char* end = nullptr;
        if (v != std::strtof(p, &end)) return false;
        // Skips the single character after the number, a comma or at the end the closing bracket.
        // A blank before the comma would break this, because the next read would then start at the
        // comma.
        p = end + 1;
    }
    return true;
}

// Carries what the two list-based tests need: matches for the value test, and address, size and
// align for the layout test. The address points into the config object itself and not to a copy,
// so it is meaningful only while that object lives. The value comparison is done once, when the
// entry is built.
struct FieldCase {
    const char* name;
    const std::byte* address;
    size_t size;
    size_t align;
    bool matches;
};

// One entry per field, in declaration order; the type must be exactly the one given.
#define FIELD(name, type, expected)                                                                       \
    [&] {                                                                                                 \
        static_assert(std::is_same_v<decltype(globalConfig::name), type>, #name " has the wrong type");   \
        return FieldCase{#name, reinterpret_cast<const std::byte*>(&g.name), sizeof(type), alignof(type), \
                         Matches(g.name, expected)};                                                      \
    }()

// Each FIELD line expands to a lambda that is called on the spot, since a static_assert can't
// stand inside a plain expression. The lambda uses g by name, so the parameter has to keep that
// name. A field with another type, even just a const added, stops the build and not merely a test.
// The types follow the class and not the look of the value: InitialGoldNumber holds the text
// "1000", while MaxParkingNumber is an int. The ZOO_ names are macros that must be defined as
// string text when this is compiled.
std::vector<FieldCase> AllFields(const globalConfig& g) {
    return {
        FIELD(BuildingViewRatioY, float, "0.75"),
        FIELD(NaturalVisitorInto, std::string, "path_touristcar_into"),
        FIELD(NaturalVisitorOut_1, std::string, "path_touristwalk_out"),
        FIELD(NaturalVisitorOut_2, std::string, "path_touristcar_out"),
        FIELD(AdvertVisitorInto_1, std::string, "path_ship_into"),
        FIELD(AdvertVisitorInto_2, std::string, "path_shiptouristwalk_into"),
        FIELD(AdvertVisitorOut, std::string, "path_shiptouristwalk_out"),
        FIELD(FirstPathOfZoo, std::string, "path_1000_1001"),
        FIELD(AnimalIdle, std::string, "idle"),
        FIELD(AnimalWalk, std::string, "walk"),
        FIELD(AnimalPose, std::string, "pose"),
        FIELD(ZooSceneName, std::string, "dwy_9"),
        FIELD(ZooVisitorSpeed, float, "6"),
        FIELD(ZooVisitorQueueSpeed, float, "8"),
        FIELD(ZooCarSpeed, float, "20"),
        FIELD(ParkingNumber0, std::string, "damen/parking_01/gewei"),
        FIELD(ParkingNumber1, std::string, "damen/parking_01/shiwei"),
        FIELD(MaxParkingNumber, int, "99"),
        FIELD(LittleGameAnimalSpeed, float, "0.5"),
        FIELD(EndPartResID, int, "5001"),
        FIELD(ZooPartResLen, float, "53"),
        FIELD(DefaultOpenGroup, int, "1"),
        FIELD(ParkingButton, std::string, "parking_01"),
        FIELD(StationButton, std::string, "damen_02"),
        FIELD(ElephantButton, std::string, "1001"),
        FIELD(ShuttleGotoPath, std::string, "path_shuttlegoto"),
        FIELD(ShuttleGobackPath, std::string, "path_shuttlegoback"),
        FIELD(ShuttleVisitorLeavePath, std::string, "path_shuttlevisitorleave"),
        FIELD(Path_ShuttleGotoDynamic, std::string, "path_shuttlepath1"),
        FIELD(Path_ShuttleGotoStatuc, std::string, "path_shuttlegoto2"),
        FIELD(Path_ShuttleGobackStatic, std::string, "path_shuttlepath2"),
        FIELD(Path_ShuttleGobackDynamic, std::string, "path_shuttlepath3"),
        FIELD(InitMaxGroupNum, int, "8"),
        FIELD(ShuttleBaseSpeed, float, "30"),
        FIELD(UiButtonSoynd, std::string, "music/button"),
        FIELD(ZooSceneBGM, std::string, "music/zoogame_bgm_01_mp3"),
        FIELD(AnimalOpenMusic, std::string, "music/AnimalOpenMusic"),
        FIELD(BuildOpenMusic, std::string, "music/BuildOpenMusic"),
        FIELD(BuildUpButtonMusic, std::string, "music/BuildUpButtonMusic"),
        FIELD(UIMoneyMusic, std::string, "music/UIMoneyMusic"),
        FIELD(SceneMoneyMusic, std::string, "music/SceneMoneyMusic"),
        FIELD(SceneTicketSoldMusic, std::string, "music/PrintInvoceSound"),
        FIELD(BuildShowMusic, std::string, "music/BuildShowMusic"),
        FIELD(GameUpdateAppleUrl, std::string, ZOO_GAME_UPDATE_APPLE_URL),
        FIELD(GameUpdateAndroidUrl, std::string, ZOO_GAME_UPDATE_ANDROID_URL),
        FIELD(VisitorIdle, std::string, "idle"),
        FIELD(VisitorWalk, std::string, "walk"),
        FIELD(CarWalk, std::string, "walk"),
        FIELD(MaxShuttleVisitor, int, "4"),
        FIELD(MaxShuttleInterval, float, "0.5"),
        FIELD(ShuttleVisitorGetOffInterval, float, "0.2"),
        FIELD(ExitgateNumber0, std::string, "jianzhu/tingchepai_01/gewei"),
        FIELD(ExitgateNumber1, std::string, "jianzhu/tingchepai_01/shiwei"),
        FIELD(ParkingNumberCoinEffectNode, std::string, "jianzhu/shoufei_01/effect_node"),
        FIELD(ParkingExclamatoryEffectOffsetY, float, "10"),
        FIELD(LittleZooCoinEffectOffsetY, float, "8"),
        FIELD(LittleZooExclamatoryEffectOffsetY, float, "5"),
        FIELD(CoinEffectRes, std::string, "prefabs/Effect/Fx_gold"),
        FIELD(ExclamatoryEffectRes, std::string, "prefabs/Effect/Fx_tanhao"),
        FIELD(AdvertVisitorLeavePath, std::string, "path_advertlevisitorleave"),
        FIELD(InitialGoldNumber, std::string, "1000"),
        FIELD(ZooShipSpeed, float, "20"),
        FIELD(ShipVisitorGetOffInterval, float, "0.4"),
        FIELD(GuideParking, std::string, "damen/parking_01/effect_node"),
        FIELD(GuideBuild, std::string, "LittleZoo/1001/effect_node"),
        FIELD(GuideExitgate, std::string, "end/ggchezhan/effect_node"),
        FIELD(GuideHand, std::string, "UIAtlas/GuideHandUp"),
        FIELD(GuideSceneClickEffect, std::string, "prefabs/Effect/Fx_Sence_Hand"),
        FIELD(GuideUiClickEffect, std::string, "prefabs/Effect/Fx_Ui_Hand"),
        FIELD(DefaultOpenLittleZoo, int, "1"),
        FIELD(AdvertVisitorMin, int, "15"),
        FIELD(AdvertVisitorMax, int, "20"),
        FIELD(BuildClickAnim, std::string, "build"),
        FIELD(VisitSeatCDScale, float, "0.04"),
        FIELD(VisitSeatCDObject, std::string, "prefabs/VisitSeatGB"),
        FIELD(SceneFlutterTextObject, std::string, "prefabs/SceneFlutterText"),
        FIELD(BuildUpEffect, std::string, "prefabs/Effect/Fx_yanhua"),
        FIELD(ZooVisitorBackSpeed, float, "6"),
        FIELD(EntryGoBackPath, std::string, "path_1000_out"),
        FIELD(EntryQueueObservePath, std::string, "path_touristwalk_into0"),
        FIELD(EntryQueueFirstPosOffset, float, "6"),
        FIELD(SceneForward, Float3, "(-1, 0, 0)"),
        FIELD(BuildVisitEffect, std::string, "SceneUIMountPoint/MountPointGameObject/LittleZooMountPoint"),
        FIELD(TicketsQueueEffect, std::string, "SceneUIMountPoint/MountPointGameObject/TicketMountPoint"),
        FIELD(TicketEffectOffsetY, float, "15"),
        FIELD(ZooFirstPosOffset, float, "11"),
        FIELD(AnimalShowRotateSpeed, float, "0.5"),
        FIELD(AnimalPriceBase, int, "1"),
        FIELD(GroundParkingBaseInPath, std::string, "path_touristcar_intoup1"),
        FIELD(GroundParkingBaseInLine, std::string, "path_touristcar_intoupline"),
        FIELD(GroundParkingFristSpaceOffset, float, "8"),
        FIELD(GroundParkingSpace, float, "5"),
        FIELD(GroundParkingSpacePosOffset, float, "7"),
        FIELD(GroundParkingVisitorObserveBaseLine, std::string, "path_tourist_intoupline"),
        FIELD(GroundParkingBaseOutLine, std::string, "path_touristcar_outupline"),
        FIELD(CarRightAnglesRadius, float, "3"),
        FIELD(GroundParkingBaseOutPath, std::string, "path_touristcar_outline"),
        FIELD(GroundParkingVistorBasePath, std::string, "path_touristwalk_ground"),
        FIELD(NumGroundParkingGroupSpace, int, "6"),
        FIELD(MaxNumGroundParkingGroup, int, "8"),
        FIELD(GuideTicket, std::string, "damen/damen_02/effect_node"),
        FIELD(VisitorMinAnimLen, float, "2"),
        FIELD(MinOfflineSecond, int, "120"),
        FIELD(ExtendLoadGroup, int, "1"),
        FIELD(AnimalLvUpBase, std::string, "20"),
        FIELD(AnimalLvUpLimit, int, "100"),
        FIELD(AddTicketIcon, std::string, "UIAtlas/UIBuild/AddTicketIcon"),
        FIELD(LvUpTicketIcon, std::string, "UIAtlas/UIFerryCar/FerryCarNumIcon"),
        FIELD(CdTimeZoom, float, "0.7"),
        FIELD(AdvertShipOut_1, std::string, "path_ship_out"),
        FIELD(CdTimeOffset_x, float, "1"),
        FIELD(CdTimeOffset_y, float, "2.5"),
        FIELD(CdTimeOffset_z, float, "1"),
        FIELD(CurrencyButtonGray, std::string, "UIAtlas/UIBuild/ButtonGray"),
        FIELD(WaitingADUITime, float, "30"),
        FIELD(WaitingADProfit, int, "2"),
        FIELD(IncreaseTouristRatio, int, "80"),
        FIELD(IncreaseTouristTime, int, "30"),
        FIELD(IncreaseTouristCD, int, "180"),
        FIELD(VisitAccelerateRatio, int, "80"),
        FIELD(VisitAccelerateTime, int, "60"),
        FIELD(VisitAccelerateCD, int, "180"),
        FIELD(TicketAccelerateRatio, int, "50"),
        FIELD(TicketAccelerateTime, int, "45"),
        FIELD(TicketAccelerateCD, int, "180"),
        FIELD(AdvertBUFFTimes, int, "6"),
        FIELD(AdvertGoldReward, int, "300"),
        FIELD(AdvertAddTourist, std::string, "UIAtlas/UIAdvert/TouristIcon"),
        FIELD(AdvertAddTicket, std::string, "UIAtlas/UIAdvert/SellTicketIcon"),
        FIELD(AdvertAddVisit, std::string, "UIAtlas/UIAdvert/TourIcon"),
        FIELD(AttributionDevKey, std::string, ZOO_ATTRIBUTION_DEV_KEY),
        FIELD(ScreenGoldEffect, std::string, "prefabs/Effect/UI_Money"),
        FIELD(AttributeUpEffect, std::string, "prefabs/Effect/Fx_Ui_NumberUp"),
        FIELD(TicketCdEffect, std::string, "prefabs/Effect/Fx_ShouPiaoKou"),
        FIELD(ParkingUpEffect, std::string, "prefabs/Effect/Fx_ParkingUp"),
        FIELD(MoneyAccelerateTime, int, "120"),
        FIELD(MoneyAccelerateCD, int, "120"),
        FIELD(MoneyAcceleratekOutput, int, "300"),
        FIELD(AnimalupgradingNeed, int, "25"),
        FIELD(ExpressionScaleOrg, float, "8"),
        FIELD(ExpressionScaleMax, float, "10"),
        FIELD(ExpressionScaleDuration, float, "0.3"),
        FIELD(ExpressionPosY, float, "7"),
        FIELD(ExpressionDuration, float, "5"),
        FIELD(InitialStarNumber, int, "0"),
        FIELD(AdvertFreeItemTime, int, "60"),
        FIELD(AdvertFreeItemCD, int, "60"),
        FIELD(AdvertFreeItemPos, std::string, "106,4,-44"),
    };
}
#undef FIELD

TEST(globalConfigTest, EveryFieldHasItsValue) {
    const globalConfig& g = globalConfig::getInstace();
    // EXPECT lets the loop run on, so one run names every setting that differs. The message gives
    // only the field's name, because the values themselves are not kept in FieldCase.
    for (const FieldCase& f : AllFields(g))
        EXPECT_TRUE(f.matches) << f.name;
}

// Members of one access level are laid out in declaration order, so the addresses show the order;
// gaps no wider than alignment padding show that no field is missing from the list.
TEST(globalConfigTest, FieldsAreExactlyTheListInDeclarationOrder) {
    const globalConfig& g = globalConfig::getInstace();
    const std::vector<FieldCase> fields = AllFields(g);
    // Pins the length of the list itself, so an entry can't be dropped or added without touching
    // this number. It has to stop the test on failure because front() and back() below need a list
    // that is not empty.
    ASSERT_EQ(fields.size(), 148u);
    // Viewing the object as bytes makes the pointer differences below come out in bytes, the same
    // unit as sizeof and alignof.
    const auto* base = reinterpret_cast<const std::byte*>(&g);
    // The first listed field must sit at offset 0. On common platforms a virtual function added to
    // the class would place a hidden pointer there and fail this check.
    EXPECT_EQ(fields.front().address, base) << "something sits before " << fields.front().name;
    for (size_t i = 1; i < fields.size(); ++i) {
        const FieldCase& prev = fields[i - 1];
        const FieldCase& cur = fields[i];
        // Must come before the subtraction and must stop the test: if two entries were swapped,
        // the difference would be negative and the cast to size_t would turn it into a huge gap
        // with a misleading message.
        ASSERT_GE(cur.address, prev.address + prev.size) << cur.name << " is not after " << prev.name;
        // Padding before a field is always smaller than the field's alignment. Where std::string
        // is aligned to 8, BuildingViewRatioY ends at byte 4 and NaturalVisitorInto starts at byte
        // 8, so the gap is 4 and passes. Between two neighbouring floats the gap is 0 and must
        // stay below 4, so one more float between them would fail.
        EXPECT_LT(static_cast<size_t>(cur.address - (prev.address + prev.size)), cur.align)
            << "an unlisted field sits between " << prev.name << " and " << cur.name;
    }
    const FieldCase& last = fields.back();
    // The loop compares neighbours and can't see what follows the last field. Padding at the end
    // of a class is smaller than the alignment of the class, so a remainder of that size or more
    // means another member.
    EXPECT_LT(sizeof(globalConfig) - static_cast<size_t>(last.address + last.size - base),
              alignof(globalConfig))
        << "an unlisted field follows " << last.name;
}

// Compares addresses and not contents, so a second object with equal values would pass the value
// test but fail here.
TEST(globalConfigTest, SameInstanceEveryTime) {
    EXPECT_EQ(&globalConfig::getInstace(), &globalConfig::getInstace());
}

}  // namespace
