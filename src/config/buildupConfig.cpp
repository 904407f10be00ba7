/*
 * Builds the building table from two sources: two rows written out by hand for the car park and
 * the ticket gates, and one row per entry of kEnclosures. An Enclosure holds just what differs
 * between enclosures; InitData adds the shared constants and derives the resource ids and the path
 * name from the key. StageRewards merges an enclosure's animals and items into one reward list,
 * guided by kRewardTypes. Several columns of a row are parallel lists, so their lengths have to
 * change together.
 */
#include "config/buildupConfig.h"

#include <cstddef>
#include <utility>

namespace Config {

// The parameter order is the column order of the AddRow calls below. Many neighbours are plain
// ints, so two swapped arguments still compile and only show up as wrong data.
buildupCell::buildupCell(std::string buildname, int buildtype, int scene, std::string pricebase,
                         int priceformula, std::string castbase, int castformula, int lvmax, int watchbase,
                         int watchformula, int watchmaxlv, std::string watchupbase, int watchupformula,
                         int timebase, int timeformula, int itemmaxlv, std::string timeupbase,
                         int timeupformula, std::string icon, int open, std::string number,
                         std::vector<int> animalid, std::vector<int> lvmodel, std::vector<int> loadresource,
                         float animalwanderradius, std::vector<float> animalwanderoffset, std::string outpath,
                         int pathtype, std::vector<int> lvanimal, std::vector<int> lvshage,
                         std::vector<int> lvrewardtype, std::vector<int> lvreward, int lvcoefficient,
                         std::vector<int> star, int starsum, int needstar)
    : buildname(std::move(buildname)),
      buildtype(buildtype),
      scene(scene),
      pricebase(std::move(pricebase)),
      priceformula(priceformula),
      castbase(std::move(castbase)),
      castformula(castformula),
      lvmax(lvmax),
      watchbase(watchbase),
      watchformula(watchformula),
      watchmaxlv(watchmaxlv),
      watchupbase(std::move(watchupbase)),
      watchupformula(watchupformula),
      timebase(timebase),
      timeformula(timeformula),
      itemmaxlv(itemmaxlv),
      timeupbase(std::move(timeupbase)),
      timeupformula(timeupformula),
      icon(std::move(icon)),
      open(open),
      number(std::move(number)),
      animalid(std::move(animalid)),
      lvmodel(std::move(lvmodel)),
      loadresource(std::move(loadresource)),
      animalwanderradius(animalwanderradius),
      animalwanderoffset(std::move(animalwanderoffset)),
      outpath(std::move(outpath)),
      pathtype(pathtype),
      lvanimal(std::move(lvanimal)),
      lvshage(std::move(lvshage)),
      lvrewardtype(std::move(lvrewardtype)),
      lvreward(std::move(lvreward)),
      lvcoefficient(lvcoefficient),
      star(std::move(star)),
      starsum(starsum),
      needstar(needstar) {}

namespace {

// The part of a row that varies by enclosure. It is a plain aggregate, so the initialisers below
// are matched to the fields by position.
struct Enclosure {
    int key;
    const char* buildname;
    // Kept as text, like number, because the larger amounts do not fit a 64-bit integer.
    const char* pricebase;
    const char* number;
    int timebase;
    const char* icon;
    // The order matters: StageRewards hands these out from first to last. Enclosure 1003 therefore
    // starts with 10302, and 1007 starts with 10705 and ends with 10701.
    int animalid[5];
    int pathtype;
    int lvcoefficient;
    // Rises in the order 1001 to 1005, 1011 to 1020, 1007 to 1010, as lvcoefficient does; key
    // order is not progression order.
    int needstar;
    // Eleven entries, one for each 1 in kRewardTypes, just as animalid has one for each 2. An
    // initialiser that is too short would leave zeros at the end without a compile error.
    int itemRewards[11];  // the item stages, in stage order
};

// Sorted by key, with no entry for 1006. InitData adds a row for each entry, so adding or removing
// one also changes the count that buildupConfig sets in RowNum.
const Enclosure kEnclosures[] = {
    {1001,
     "Build_3",
     "20",
     "0",
     4,
     "UIAtlas/UIIcon/Tiger",
     {10101, 10102, 10103, 10104, 10105},
     1,
     0,
     0,
     {3003, 3005, 3009, 3013, 3018, 3021, 3024, 3027, 3030, 3033, 3036}},
    {1002,
     "Build_4",
     "280",
     "6026",
     4,
     "UIAtlas/UIIcon/Wolf",
     {10201, 10202, 10203, 10204, 10205},
     1,
     40,
     6,
     {3005, 3007, 3011, 3014, 3019, 3022, 3025, 3028, 3031, 3035, 3038}},
    {1003,
     "Build_5",
     "4191",
     "286014",
     4,
     "UIAtlas/UIIcon/Lion",
     {10302, 10301, 10303, 10304, 10305},
     0,
     80,
     12,
     {3007, 3008, 3012, 3016, 3020, 3023, 3027, 3030, 3033, 3036, 3039}},
    {1004,
     "Build_6",
     "3636857",
     "713775720",
     4,
     "UIAtlas/UIIcon/Bear",
     {10401, 10402, 10403, 10404, 10405},
     1,
     180,
     25,
     {3011, 3012, 3016, 3019, 3023, 3027, 3030, 3033, 3036, 3039, 3042}},
    {1005,
     "Build_7",
     "815508357",
     "1568519813952",
     4,
     "UIAtlas/UIIcon/Crocodile",
     {10501, 10502, 10503, 10504, 10505},
     0,
     260,
     36,
     {3014, 3015, 3018, 3021, 3026, 3029, 3032, 3035, 3038, 3041, 3044}},
    {1007,
     "Build_9",
     "6699111667126580000000000000000000000",
     "398096276032003000000000000000000000000000",
     3,
     "UIAtlas/UIIcon/Dinosaur2",
     {10705, 10702, 10703, 10704, 10701},
     1,
     1210,
     200,
     {3043, 3044, 3047, 3050, 3055, 3058, 3061, 3064, 3067, 3070, 3072}},
    {1008,
     "Build_10",
     "1502171201996010000000000000000000000000",
     "106471648560166000000000000000000000000000000",
     3,
     "UIAtlas/UIIcon/Dinosaur3",
     {10801, 10802, 10803, 10804, 10805},
     0,
     1290,
     215,
     {3045, 3047, 3050, 3053, 3057, 3060, 3063, 3066, 3069, 3072, 3075}},
    {1009,
     "Build_11",
     "336838439517164000000000000000000000000000",
     "28184405522608800000000000000000000000000000000",
     3,
     "UIAtlas/UIIcon/Dinosaur4",
     {10901, 10902, 10903, 10904, 10905},
     1,
     1370,
     230,
     {3048, 3049, 3052, 3055, 3059, 3062, 3065, 3068, 3071, 3074, 3077}},
    {1010,
     "Build_12",
     "75530761197923400000000000000000000000000000",
     "7415285422728450000000000000000000000000000000000",
     2,
     "UIAtlas/UIIcon/Dinosaur5",
     {11001, 11002, 11003, 11004, 11005},
     0,
     1450,
     249,
     {3050, 3051, 3054, 3057, 3062, 3065, 3068, 3071, 3074, 3077, 3080}},
    {1011,
     "Build_13",
     "312137664344366",
     "1378364919651530000",
     2,
     "UIAtlas/UIIcon/Kangaroo",
     {11101, 11102, 11103, 11104, 11105},
     1,
     450,
     61,
     {3020, 3021, 3024, 3027, 3032, 3035, 3038, 3041, 3044, 3047, 3050}},
    {1012,
     "Build_14",
     "69991998004344600",
     "458611119634075000000",
     2,
     "UIAtlas/UIIcon/Monkey",
     {11201, 11202, 11203, 11204, 11205},
     1,
     530,
     70,
     {3022, 3023, 3027, 3030, 3034, 3037, 3040, 3043, 3046, 3049, 3052}},
    {1013,
     "Build_15",
     "15694612807877900000",
     "146517277885880000000000",
     2,
     "UIAtlas/UIIcon/Deer",
     {11301, 11302, 11303, 11304, 11305},
     0,
     610,
     83,
     {3025, 3026, 3029, 3032, 3037, 3040, 3043, 3046, 3049, 3052, 3055}},
    {1014,
     "Build_16",
     "3519271891251260000000",
     "44415184691081400000000000",
     2,
     "UIAtlas/UIIcon/Rhinoceros",
     {11401, 11402, 11403, 11404, 11405},
     1,
     690,
     94,
     {3027, 3028, 3031, 3035, 3039, 3042, 3045, 3048, 3051, 3054, 3057}},
    {1015,
     "Build_17",
     "203929231157221000000000",
     "3289931203958840000000000000",
     1,
     "UIAtlas/UIIcon/Elephant",
     {11501, 11502, 11503, 11504, 11505},
     0,
     750,
     105,
     {3029, 3030, 3033, 3036, 3041, 3044, 3047, 3050, 3053, 3056, 3059}},
    {1016,
     "Build_18",
     "45727946257830000000000000",
     "957081641536545000000000000000",
     1,
     "UIAtlas/UIIcon/Peacock",
     {11601, 11602, 11603, 11604, 11605},
     1,
     830,
     118,
     {3031, 3033, 3036, 3039, 3043, 3046, 3049, 3052, 3055, 3058, 3061}},
    {1017,
     "Build_19",
     "2649771092122820000000000000",
     "68905192292309900000000000000000",
     1,
     "UIAtlas/UIIcon/Stork",
     {11701, 11702, 11703, 11704, 11705},
     1,
     890,
     133,
     {3033, 3035, 3038, 3041, 3045, 3048, 3051, 3054, 3057, 3060, 3063}},
    {1018,
     "Build_20",
     "594169798064544000000000000000",
     "19364382428137200000000000000000000",
     1,
     "UIAtlas/UIIcon/Eagle",
     {11801, 11802, 11803, 11804, 11805},
     0,
     970,
     148,
     {3036, 3037, 3040, 3043, 3047, 3050, 3053, 3056, 3059, 3062, 3065}},
    {1019,
     "Build_21",
     "133233300786458000000000000000000",
     "5362827132310250000000000000000000000",
     1,
     "UIAtlas/UIIcon/Ostrich",
     {11901, 11902, 11903, 11904, 11905},
     1,
     1050,
     166,
     {3038, 3039, 3042, 3045, 3050, 3053, 3056, 3059, 3062, 3065, 3068}},
    {1020,
     "Build_22",
     "29875487606871700000000000000000000",
     "1465267022543010000000000000000000000000",
     1,
     "UIAtlas/UIIcon/Swan",
     {12001, 12002, 12003, 12004, 12005},
     0,
     1130,
     183,
     {3041, 3042, 3045, 3048, 3052, 3055, 3058, 3061, 3064, 3067, 3070}},
};

// Animal stages take the enclosure's animals in order, the other stages give items.
const int kRewardTypes[16] = {2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 1, 1, 1, 1, 1, 1};

// Returns sixteen ids, one per stage. For 1001 the list starts 10101, 3003, 10102, 3005, 10103,
// 3009, 10104, 3013, 10105, 3018 and then runs through the remaining items from 3021 to 3036.
std::vector<int> StageRewards(const Enclosure& e) {
    std::vector<int> rewards;
    // Two separate cursors, because animals and items are drawn from different arrays at different
    // paces.
    std::size_t animal = 0;
    std::size_t item = 0;
    // Only the chosen branch is evaluated, so only its cursor moves. There are no bounds checks:
    // turning a 1 into a 2 in kRewardTypes would read a sixth animal past the end of animalid.
    for (int type : kRewardTypes)
        rewards.push_back(type == 2 ? e.animalid[animal++] : e.itemRewards[item++]);
    return rewards;
}

}  // namespace

// Adds the two fixed rows first, then the enclosures in array order.
void buildupConfig::InitData() {
    // Drops earlier rows, so that a repeated call starts from an empty table.
    AllData = {};
    using V = std::vector<int>;
    using F = std::vector<float>;
    // The two non-enclosure buildings only hold places in the table; their stage columns are dummies.
    const V placeholderAnimals(5, 10502);
    // The round brackets of placeholderAnimals matter: they make five copies of 10502, where
    // braces would make a list of the two numbers 5 and 10502. The stage lists here have one entry
    // instead of sixteen, so code that walks them must go by their size.
    AddRow("999", "Build_1", 1, 1, "10", 4, "5", 3, 1000, 0, 7, 10, "1", 24, 2, 14, 41, "1", 26,
           "UIAtlas/UIIcon/Tiger", 0, "0", placeholderAnimals, V{1000}, V{201}, 0.0f, F{0, 0, 0},
           "path_1001_out", 1, V{1000}, V{1000}, V{1000}, V{1000}, -1, V{1}, 1, 0);
    // Differs from the row above only in key, buildname, buildtype, priceformula, castformula and
    // the resource id.
    AddRow("1000", "Build_2", 2, 1, "10", 10, "5", 14, 1000, 0, 7, 10, "1", 24, 2, 14, 41, "1", 26,
           "UIAtlas/UIIcon/Tiger", 0, "0", placeholderAnimals, V{1000}, V{202}, 0.0f, F{0, 0, 0},
           "path_1001_out", 1, V{1000}, V{1000}, V{1000}, V{1000}, -1, V{1}, 1, 0);

    // Sixteen entries, one per stage; again round brackets, since braces would give the list 16,
    // 1.
    V star(16, 1);
    // The first stage carries no star, which leaves fifteen ones and matches the 15 passed as
    // starsum below.
    star[0] = 0;
    for (const Enclosure& e : kEnclosures) {
        // Every enclosure owns a block of a hundred ids: 1001 gives 100 * 2 + 1 = 201, 1002 gives
        // 301 and 1020 gives 2101.
        const int first = 100 * (e.key - 999) + 1;
        V models;
        // Six consecutive ids, 201 to 206 for enclosure 1001, as many as the thresholds 0, 10, 50,
        // 150, 250, 350 passed just before them.
        for (int n = 0; n < 6; ++n)
            models.push_back(first + n);
        const std::string key = std::to_string(e.key);
        // The threshold list from 0 to 1000 has sixteen entries, matching kRewardTypes,
        // StageRewards and star index by index; its last value equals the lvmax of 1000. The C
        // arrays are copied through std::begin and std::end because a vector cannot be built from
        // an array directly.
        AddRow(key, e.buildname, 3, 1, e.pricebase, 6, "1", 5, 1000, 1, 7, 15, "1", 24, e.timebase, 14, 41,
               "1", 26, e.icon, 0, e.number, V(std::begin(e.animalid), std::end(e.animalid)),
               V{0, 10, 50, 150, 250, 350}, models, 10.0f, F{0, 0, 4}, "path_" + key + "_out", e.pathtype,
               V{1, 25, 100, 200, 300},
               V{0, 10, 25, 50, 100, 150, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000},
               V(std::begin(kRewardTypes), std::end(kRewardTypes)), StageRewards(e), e.lvcoefficient, star,
               15, e.needstar);
    }
}

}  // namespace Config
