/*
 * Checks item rows in two ways: a sample of them column by column against literals, and the gold
 * items 3001 to 3100 by the rule that links their amounts. The amounts are stored as decimal text
 * in itemval and grow far beyond 64 bits, so the rule is checked with GMP integers. A change to a
 * gold row therefore has to suit the sample, where the key is listed, and the tenfold chain.
 */
#include "config/itemConfig.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Config::itemCell;
using Config::itemConfig;

struct ItemCase {
    int key;
    int itemtype;
    std::string nametranslate;
    std::string nameremarks;
    std::string icon;
    int quality;
    std::string desctranslate;
    std::string itemval;
    int use;
};

// Written rows as given (item 4, a star, keeps the gold description), and gold items at both ends
// and in the middle of the rule.
const std::vector<ItemCase> kItems = {
    {1, 1, "Diamonds", "钻石", "UIAtlas/UIItemIcon/Star", 5, "Diamonds_desc", "1", 1},
    {2, 1, "Diamonds", "10钻石", "UIAtlas/UIItemIcon/Star", 5, "Diamonds_desc", "10", 1},
    {3, 2, "Gold", "现金", "UIAtlas/UIItemIcon/Star", 4, "Gold_desc", "1", 1},
    {4, 4, "Star", "星星", "UIAtlas/UIItemIcon/Star", 4, "Gold_desc", "1", 1},
    {500, 3, "Double_1", "2倍收益", "UIAtlas/UIItemIcon/Star", 1, "Double_1_desc", "1", 2},
    {503, 3, "Double_4", "20倍收益", "UIAtlas/UIItemIcon/Star", 2, "Double_4_desc", "1", 2},
    {504, 3, "Double_5", "50倍收益", "UIAtlas/UIItemIcon/Star", 3, "Double_5_desc", "1", 2},
    {506, 3, "Double_7", "500倍收益", "UIAtlas/UIItemIcon/Star", 4, "Double_7_desc", "1", 2},
    {507, 3, "Double_8", "1000倍收益", "UIAtlas/UIItemIcon/Star", 5, "Double_8_desc", "1", 2},
    {3001, 2, "Gold", "现金", "UIAtlas/Main/Gold", 4, "Gold_desc", "1", 1},
    {3002, 2, "Gold", "现金", "UIAtlas/Main/Gold", 4, "Gold_desc", "10", 1},
    {3010, 2, "Gold", "现金", "UIAtlas/Main/Gold", 4, "Gold_desc", "1000000000", 1},
    {3057, 2, "Gold", "现金", "UIAtlas/Main/Gold", 4, "Gold_desc", "1" + std::string(56, '0'), 1},
    {3100, 2, "Gold", "现金", "UIAtlas/Main/Gold", 4, "Gold_desc", "1" + std::string(99, '0'), 1},
};

TEST(itemConfigTest, RowsHoldTheirValues) {
    const itemConfig& table = itemConfig::getInstace();
    for (const ItemCase& c : kItems) {
        SCOPED_TRACE(c.key);
        const itemCell* row = table.getCell(c.key);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->itemtype, c.itemtype);
        EXPECT_EQ(row->nametranslate, c.nametranslate);
        EXPECT_EQ(row->nameremarks, c.nameremarks);
        EXPECT_EQ(row->icon, c.icon);
        EXPECT_EQ(row->model, "");
        EXPECT_EQ(row->quality, c.quality);
        EXPECT_EQ(row->desctranslate, c.desctranslate);
        EXPECT_EQ(row->itemval, c.itemval);
        EXPECT_EQ(row->use, c.use);
    }
}

TEST(itemConfigTest, LargestGoldItemIsTenToTheNinetyNinth) {
    const itemCell* row = itemConfig::getInstace().getCell(3100);
    ASSERT_NE(row, nullptr);
    // The text is a 1 followed by 99 zeros, hence 100 characters.
    EXPECT_EQ(row->itemval.size(), 100u);
    mpz_class expected;
    mpz_ui_pow_ui(expected.get_mpz_t(), 10, 99);
    EXPECT_EQ(mpz_class(row->itemval), expected);
}

// Gold item 3000 + n gives 10^(n-1), so each amount is ten times the one before.
TEST(itemConfigTest, GoldItemsGrowTenfoldPerStep) {
    const itemConfig& table = itemConfig::getInstace();
    // Carries the amount from one key to the next: at 3002 it holds 1 and the row must give 10, at
    // 3003 it holds 10 and the row must give 100.
    mpz_class previous = 0;
    for (int key = 3001; key <= 3100; ++key) {
        const itemCell* row = table.getCell(key);
        ASSERT_NE(row, nullptr) << key;
        const mpz_class amount(row->itemval);
        // The first item has no predecessor, and ten times the starting 0 would be 0, so its
        // amount is checked directly.
        if (key == 3001) {
            EXPECT_EQ(amount, 1);
        } else {
            EXPECT_EQ(amount, previous * 10) << key;
        }
        // GMP also reads text with blanks or a prefix such as 0x, so an equal number does not
        // prove clean digits. Printing the number again does: "1 000" would read as 1000 but fail
        // to match its own text.
        EXPECT_EQ(mpz_class(amount).get_str(), row->itemval) << "not plain decimal text at " << key;
        previous = amount;
    }
}

}  // namespace
