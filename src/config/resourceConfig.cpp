/*
 * Builds the table from resource ids to engine templates, mostly by loops that compute the id from
 * a position in a constant array. Cars, visitors, enclosures and animals come first, then ground
 * pieces, vehicles, parking pieces and effects. Other tables and the global constants refer to
 * these ids by number, so reordering or inserting array entries silently changes what those
 * references load. The blocks run in ascending id order, and together they add up to the 277 rows
 * the header announces.
 */
#include "config/resourceConfig.h"

#include <utility>

#include "config/AnimalSpecies.h"

namespace Config {

resourceCell::resourceCell(std::string remarks, int restype, int loadtype, std::string templatepath,
                           std::string texturepath, float zoomratio, float Xoffset, float Yoffset,
                           float Zoffset)
    : remarks(std::move(remarks)),
      restype(restype),
      loadtype(loadtype),
      templatepath(std::move(templatepath)),
      texturepath(std::move(texturepath)),
      zoomratio(zoomratio),
      Xoffset(Xoffset),
      Yoffset(Yoffset),
      Zoffset(Zoffset) {}

namespace {

const char* const kProbe = "prefabs/Probe/";

// Position decides the id, starting at 1: Car_bus_001 is 1 and che_01 is 17. Add new cars at the
// end, since an insertion shifts the ids after it; ids from 101 on belong to the visitors.
const char* const kCars[] = {
    "Car_bus_001",  "Car_bus_002",  "Car_bus_003",  "Car_bus_004",  "Car_Coupe_01", "Car_Coupe_02",
    "Car_Coupe_03", "Car_Coupe_04", "Car_Large_01", "Car_Large_02", "Car_Large_03", "Car_Large_04",
    "Car_Truck_01", "Car_Truck_02", "Car_Truck_03", "Car_Truck_04", "che_01",       "che_02",
    "che_03",       "che_04",       "che_05",       "che_06",       "che_07",       "che_08",
};

// Models of one enclosure: level 0, then prefix + n + suffix for levels 1 to 5.
struct EnclosureModels {
    const char* remarks;
    const char* level0;
    const char* prefix;
    const char* suffix;
};

// Enclosures 1001 to 1020 in order; 1006 has models although it has no enclosure row.
const EnclosureModels kEnclosureModels[] = {
    {"老虎栏", "xweilan_1001_0", "xweilan_1001_", ""},  {"狼栏", "xweilan_1002_0", "xweilan_1002_", ""},
    {"狮子栏", "xweilan_1003_0", "xweilan_1003_", ""},  {"熊栏", "xweilan_1004_0", "xweilan_1004_", ""},
    {"鳄鱼栏", "xweilan_1005_0", "xweilan_1005_", ""},  {"兽脚龙栏", "weilan_close03", "weilan_lv", "_01A"},
    {"蜥脚龙栏", "weilan_close03", "weilan_1006_", ""}, {"角龙栏", "weilan_close03", "weilan_1007_", ""},
    {"剑龙栏", "weilan_close03", "weilan_1007_", ""},   {"甲龙栏", "weilan_close03", "weilan_1006_", ""},
    {"袋鼠栏", "weilan_close01", "weilan_lv", "_01A"},  {"猴子栏", "weilan_close01", "weilan_lv", "_01A"},
    {"鹿栏", "weilan_close01", "weilan_lv", "_01A"},    {"犀牛栏", "weilan_close02", "weilan_lv", "_01B"},
    {"大象栏", "weilan_close02", "weilan_lv", "_01B"},  {"孔雀栏", "weilan_close01", "weilan_lv", "_01A"},
    {"鹦鹉栏", "weilan_close01", "weilan_lv", "_01A"},  {"鹰栏", "weilan_close01", "weilan_lv", "_01A"},
    {"鸵鸟栏", "weilan_close02", "weilan_lv", "_01B"},  {"天鹅栏", "weilan_close02", "weilan_lv", "_01B"},
};

// Showcase scale of each species' variants 1 to 5.
const float kZoomRatio[20][5] = {
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},      {0.8f, 0.7f, 0.8f, 0.8f, 0.7f},
    {0.6f, 0.5f, 0.5f, 0.6f, 0.5f},      {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
    {0.5f, 0.5f, 0.5f, 0.5f, 0.5f},      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.1f, 0.1f, 0.1f, 0.1f, 0.1f},      {0.3f, 0.3f, 0.3f, 0.3f, 0.3f},
    {0.3f, 0.3f, 0.3f, 0.3f, 0.3f},      {0.25f, 0.25f, 0.25f, 0.25f, 0.25f},
    {0.65f, 0.65f, 0.65f, 0.65f, 0.65f}, {0.85f, 0.85f, 0.85f, 0.85f, 0.85f},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},      {0.6f, 0.8f, 0.8f, 0.6f, 0.8f},
    {0.4f, 0.4f, 0.4f, 0.4f, 0.4f},      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
    {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},      {1.0f, 1.0f, 1.0f, 1.0f, 1.0f},
};

// Animals that use a sibling's model instead of their own picture's.
struct SiblingModel {
    int id;
    const char* picture;
};
const SiblingModel kSiblingModels[] = {
    {2401, "animal_003d"}, {2402, "animal_003b"}, {3204, "animal_007e"},
    {3205, "animal_007d"}, {3401, "animal_010d"}, {3404, "animal_010c"},
};

// Rebuilds the resource id with the same formula as InitData and looks for an override, falling
// back to the species' own picture. With ss 3 and v 1 the id is 2401, which yields animal_003d. If
// the id formula changes in one place, the overrides stop matching.
std::string AnimalModelPicture(const AnimalSpecies& s, int v) {
    const int id = 2100 + 100 * s.ss + v;
    for (const SiblingModel& m : kSiblingModels)
        if (m.id == id) return m.picture;
    return s.PictureName(v);
}

}  // namespace

void resourceConfig::InitData() {
    AllData = {};
    // A std::string is needed here because two char pointers cannot be joined with +.
    const std::string probe = kProbe;
    // Covers the rows that need no texture or placement: load type 1, empty texture, zoom -1 and
    // zero offsets. Animals call AddRow directly because they set these values.
    auto add = [this](int id, std::string remarks, int restype, std::string templatepath) {
        AddRow(std::to_string(id), std::move(remarks), restype, 1, std::move(templatepath), "", -1.0f, 0.0f,
               0.0f, 0.0f);
    };

    int id = 1;
    for (const char* car : kCars)
        add(id++, "小汽车", 1, probe + car);

    for (int n = 1; n <= 10; ++n) {
        // Pads to two digits to match the prefab names: 3 becomes npc_03, while 10 stays npc_10.
        const std::string two = (n < 10 ? "0" : "") + std::to_string(n);
        add(100 + n, "游客", 2, "prefabs/people/npc_" + two);
    }

    int enclosure = 1001;
    for (const EnclosureModels& m : kEnclosureModels) {
        // Each enclosure gets a block of a hundred ids and uses the first six: 1001 starts at 201
        // and 1020 at 2101. The number comes from the position in kEnclosureModels, so dropping
        // the entry for 1006 would move every later enclosure down by 100.
        const int first = 100 * (enclosure - 999) + 1;
        for (int n = 0; n <= 5; ++n) {
            // Level 0 is a complete name because it does not fit the numbered pattern everywhere.
            // For enclosure 1006, level 0 gives weilan_close03 and level 3 gives weilan_lv3_01A.
            const std::string model = n == 0 ? m.level0 : m.prefix + std::to_string(n) + m.suffix;
            add(first + n, m.remarks + std::to_string(n) + "级", 3, probe + model);
        }
        ++enclosure;
    }

    for (const AnimalSpecies& s : AllAnimalSpecies()) {
        // The lion's second variant was listed before its first; readers keep that order.
        const int order[2][5] = {{1, 2, 3, 4, 5}, {2, 1, 3, 4, 5}};
        for (int v : order[s.ss == 3 ? 1 : 0]) {
            // Variants count from 1, so the ids of ss 1 are 2201 to 2205, just above the last
            // enclosure block.
            const int rid = 2100 + 100 * s.ss + v;
            const std::string picture = AnimalModelPicture(s, v);
            const float yOffset = s.ss == 5 ? 3.0f : 0.0f;  // the crocodiles are shown raised
            // The picture name serves both the prefab and the texture, so a sibling override
            // changes the two together, while remark and scale stay those of the animal itself.
            // Both indexes drop by one: ss 2 with v 2 reads kZoomRatio[1][1], which is 0.7. This
            // requires ss within 1 to 20 and v within 1 to 5.
            AddRow(std::to_string(rid), s.nameremarks[v - 1], 4, 1, "prefabs/Animal/" + picture,
                   "textures/" + picture, kZoomRatio[s.ss - 1][v - 1], 0.0f, yOffset, 0.0f);
        }
    }

    add(5001, "场景结尾资源", 5, probe + "end");
    const char* const pieces[] = {"kuozhan_03", "kuozhan_04", "kuozhan_01",
                                  "kuozhan_02", "kuozhan_05", "kuozhan_06"};
    // Group g gets id 4999 + g, the number groupConfig stores: group 3 is 5002 with kuozhan_03,
    // group 8 is 5007 with kuozhan_06. The names do not follow the group order, hence the array.
    for (int g = 3; g <= 8; ++g)
        add(4999 + g, "场景组" + std::to_string(g) + "地块资源", 5, probe + pieces[g - 3]);
    add(5008, "场景默认开启第二组地块", 5, probe + "kuozhan_07");

    // Uses the same template as car 1, so a change to that prefab shows in both.
    add(6001, "摆渡车", 6, probe + "Car_bus_001");
    add(7001, "动物展示预制体", 7, probe + "Animal_1");
    add(8001, "轮船模型资源路径", 8, probe + "boat");
    // Ids 9001 to 9008 are the ones listed in openggroup of parkingConfig.
    for (int g = 1; g <= 8; ++g)
        add(9000 + g, "停车场第" + std::to_string(g) + "组", 9, probe + "parking_lvl_" + std::to_string(g));
    // npcactionConfig names this row and the next as the effects of pose02 and pose01.
    add(9100, "游客照相特效资源", 10, "prefabs/Effect/Fx_Camera");
    add(9101, "游客招手特效资源", 11, "prefabs/Effect/Fx_Love");
    add(9201, "动物升级特效", 12, "prefabs/Effect/Fx_AnimalUp");
    add(9301, "游客观光愤怒表情", 13, "prefabs/Expression/AngerExpression");
}

}  // namespace Config
