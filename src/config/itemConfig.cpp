/*
 * Fills the item table: twelve rows written out by hand, then a hundred gold items generated by a
 * loop, which together make the 112 rows the header announces.
 */
#include "config/itemConfig.h"

#include <utility>

namespace Config {

itemCell::itemCell(int itemtype, std::string nametranslate, std::string nameremarks, std::string icon,
                   std::string model, int quality, std::string desctranslate, std::string itemval, int use)
    : itemtype(itemtype),
      nametranslate(std::move(nametranslate)),
      nameremarks(std::move(nameremarks)),
      icon(std::move(icon)),
      model(std::move(model)),
      quality(quality),
      desctranslate(std::move(desctranslate)),
      itemval(std::move(itemval)),
      use(use) {}

void itemConfig::InitData() {
    AllData = {};
    AddRow("1", 1, "Diamonds", "钻石", "UIAtlas/UIItemIcon/Star", "", 5, "Diamonds_desc", "1", 1);
    // Shares its type and text keys with row "1"; the amount, 10 instead of 1, is what sets it
    // apart.
    AddRow("2", 1, "Diamonds", "10钻石", "UIAtlas/UIItemIcon/Star", "", 5, "Diamonds_desc", "10", 1);
    AddRow("3", 2, "Gold", "现金", "UIAtlas/UIItemIcon/Star", "", 4, "Gold_desc", "1", 1);
    AddRow("4", 4, "Star", "星星", "UIAtlas/UIItemIcon/Star", "", 4, "Gold_desc", "1", 1);
    // The boosts carry "1" as their value, so the multiplier appears in the remark alone and
    // cannot be read from itemval.
    AddRow("500", 3, "Double_1", "2倍收益", "UIAtlas/UIItemIcon/Star", "", 1, "Double_1_desc", "1", 2);
    AddRow("501", 3, "Double_2", "4倍收益", "UIAtlas/UIItemIcon/Star", "", 1, "Double_2_desc", "1", 2);
    AddRow("502", 3, "Double_3", "10倍收益", "UIAtlas/UIItemIcon/Star", "", 2, "Double_3_desc", "1", 2);
    AddRow("503", 3, "Double_4", "20倍收益", "UIAtlas/UIItemIcon/Star", "", 2, "Double_4_desc", "1", 2);
    AddRow("504", 3, "Double_5", "50倍收益", "UIAtlas/UIItemIcon/Star", "", 3, "Double_5_desc", "1", 2);
    AddRow("505", 3, "Double_6", "100倍收益", "UIAtlas/UIItemIcon/Star", "", 3, "Double_6_desc", "1", 2);
    AddRow("506", 3, "Double_7", "500倍收益", "UIAtlas/UIItemIcon/Star", "", 4, "Double_7_desc", "1", 2);
    AddRow("507", 3, "Double_8", "1000倍收益", "UIAtlas/UIItemIcon/Star", "", 5, "Double_8_desc", "1", 2);
    // Gold item 3000 + n gives 10^(n-1) gold.
    for (int n = 1; n <= 100; ++n) {
        // The amount is built as text, a 1 followed by n - 1 zeros, because 10^99 fits no built-in
        // integer. For n = 4 this gives key "3004" and "1000"; for n = 1 no zeros are added and
        // the amount is "1".
        AddRow(std::to_string(3000 + n), 2, "Gold", "现金", "UIAtlas/Main/Gold", "", 4, "Gold_desc",
               "1" + std::string(static_cast<size_t>(n - 1), '0'), 1);
    }
}

}  // namespace Config
