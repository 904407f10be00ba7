/*
 * Checks the values of the animalup table in two ways. Ten sample rows are compared column by
 * column, with the constant and key-derived columns computed in the test body and the others
 * written out. Further tests check rules that tie rows together, such as the dinosaur numbering
 * and the growth of outputbase, plus a few more training values. Rows are read by key through Row,
 * which throws when one is missing.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/animalupConfig.h"

namespace {

using Config::animalupCell;
using Config::animalupConfig;
using S = std::vector<std::string>;

// Gives a reference so that callers need no null check. GoogleTest reports the exception as a
// failure of the running test, with the key in its message.
const animalupCell& Row(int key) {
    const animalupCell* row = animalupConfig::getInstace().getCell(key);
    if (row == nullptr) throw std::runtime_error("no animal row " + std::to_string(key));
    return *row;
}

// Holds only the columns that have to be written out per animal. Columns that are constant or
// follow from the key are left to the test body.
struct AnimalCase {
    int key;
    std::string nametranslate, nameremarks, open;
    // The float samples are whole numbers or halves, which binary floats hold exactly, so
    // comparing with == is sound.
    float moveradius;
    std::string icon;
    int animallvbase;
    float Dvalue;
    S outputbase;
};

class animalupConfigRows : public ::testing::TestWithParam<AnimalCase> {};

TEST_P(animalupConfigRows, HoldsTheAnimalValues) {
    const AnimalCase& c = GetParam();
    const animalupCell& r = Row(c.key);
    // Splits the key into species and variant: 10705 / 100 is 107, and 107 % 100 gives 7; 10705 %
    // 100 gives 5. With these, the row must have quality 5, building 1007, model 2100 + 700 + 5 =
    // 2805 and path "path_animal_10705".
    const int ss = c.key / 100 % 100;
    const int v = c.key % 100;
    EXPECT_EQ(r.nametranslate, c.nametranslate);
    EXPECT_EQ(r.nameremarks, c.nameremarks);
    EXPECT_EQ(r.quality, v);
    // The description key is the name key plus a suffix, so the sample does not repeat it.
    EXPECT_EQ(r.desctranslate, c.nametranslate + "_desc");
    EXPECT_EQ(r.animalbuild, 1000 + ss);
    EXPECT_EQ(r.lvmax, 100);
    EXPECT_EQ(r.open, c.open);
    EXPECT_EQ(r.number, 1);
    EXPECT_EQ(r.sikllid, 5);
    // Compared as text, digit for digit. From 10705 on, the samples are larger than a 64-bit
    // integer can hold.
    EXPECT_EQ(r.outputbase, c.outputbase);
    EXPECT_EQ(r.upformula, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.movespeed, 5.0f);
    EXPECT_EQ(r.moveradius, c.moveradius);
    EXPECT_EQ(r.icon, c.icon);
    EXPECT_EQ(r.resourceload, 2100 + 100 * ss + v);
    EXPECT_EQ(r.animalwanderspeed, 3.0f);
    EXPECT_EQ(r.carrybuff, -1);
    EXPECT_EQ(r.levelupeffect, 9201);
    EXPECT_EQ(r.walkingpath, "path_animal_" + std::to_string(c.key));
    EXPECT_EQ(r.animallvbase, c.animallvbase);
    EXPECT_EQ(r.Dvalue, c.Dvalue);
}

// The samples cover first, middle and last variants, both open values and both radii. 10101
// matters most: it is the fixed start from which the growth rule further down reaches the other
// rows.
INSTANTIATE_TEST_SUITE_P(
    Animals, animalupConfigRows,
    ::testing::Values(
        AnimalCase{10101, "Tiger_1", "华南虎", "3", 12.0f, "UIAtlas/UIAnimalImage/animal_001b", 1, 20.0f,
                   S{"10", "20", "40", "80", "160"}},
        AnimalCase{10105, "Tiger_5", "白虎", "2", 12.0f, "UIAtlas/UIAnimalImage/animal_001a", 300, 19.0f,
                   S{"2560", "5120", "10240", "20480", "40960"}},
        AnimalCase{10201, "Wolf_1", "土狼", "3", 12.0f, "UIAtlas/UIAnimalImage/animal_008e", 41, 19.5f,
                   S{"5000", "10000", "20000", "40000", "80000"}},
        AnimalCase{10302, "Lion_2", "克鲁格狮", "2", 12.0f, "UIAtlas/UIAnimalImage/animal_003d", 90, 19.0f,
                   S{"10000000", "20000000", "40000000", "80000000", "160000000"}},
        AnimalCase{10601, "Dinosaur_1", "伶盗龙", "3", 25.0f, "UIAtlas/UIAnimalImage/animal_016a", 451, 17.0f,
                   S{"312500000000000", "625000000000000", "1250000000000000", "2500000000000000",
                     "5000000000000000"}},
        AnimalCase{10705, "Dinosaur_10", "地震龙", "2", 25.0f, "UIAtlas/UIAnimalImage/animal_015d", 1130,
                   11.5f,
                   S{"40000000000000000000", "80000000000000000000", "160000000000000000000",
                     "320000000000000000000", "640000000000000000000"}},
        AnimalCase{10803, "Dinosaur_13", "三角龙", "2", 25.0f, "UIAtlas/UIAnimalImage/animal_017a", 940,
                   12.0f,
                   S{"1250000000000000000000", "2500000000000000000000", "5000000000000000000000",
                     "10000000000000000000000", "20000000000000000000000"}},
        AnimalCase{
            11004, "Dinosaur_24", "埃德蒙顿甲龙", "2", 25.0f, "UIAtlas/UIAnimalImage/animal_021d", 1150,
            10.5f,
            S{"1250000000000000000000000000", "2500000000000000000000000000", "5000000000000000000000000000",
              "10000000000000000000000000000", "20000000000000000000000000000"}},
        AnimalCase{
            11605, "Peacock_5", "白孔雀", "2", 12.0f, "UIAtlas/UIAnimalImage/animal_011c", 100, 14.0f,
            S{"78125000000000000000000000000000000000000000", "156250000000000000000000000000000000000000000",
              "312500000000000000000000000000000000000000000",
              "625000000000000000000000000000000000000000000",
              "1250000000000000000000000000000000000000000000"}},
        AnimalCase{12005, "Swan_5", "大天鹅", "2", 12.0f, "UIAtlas/UIAnimalImage/animal_020e", 1050, 12.0f,
                   S{"4882812500000000000000000000000000000000000000000000000",
                     "9765625000000000000000000000000000000000000000000000000",
                     "19531250000000000000000000000000000000000000000000000000",
                     "39062500000000000000000000000000000000000000000000000000",
                     "78125000000000000000000000000000000000000000000000000000"}}));

// Species 6 to 10 share one name, numbered 1 to 25 without a restart. Key 10705 gives 5 * (7 - 6)
// + 5 = 10 and key 11004 gives 5 * 4 + 4 = 24.
TEST(animalupConfigTest, NameKeysOfTheDinosaursRunAcrossSpecies) {
    for (int ss = 6; ss <= 10; ++ss)
        for (int v = 1; v <= 5; ++v)
            EXPECT_EQ(Row(10000 + 100 * ss + v).nametranslate,
                      "Dinosaur_" + std::to_string(5 * (ss - 6) + v));
}

// Three factors tie the table together: 2 between neighbours in a row, 4 between variants and 500
// between species. From the 10 of row 10101, variant 5 starts at 10 * 4 * 4 * 4 * 4 = 2560 and
// species 2 at 10 * 500 = 5000.
TEST(animalupConfigTest, OutputBaseDoublesAlongTheRowAndGrowsByVariantAndSpecies) {
    for (const auto& [key, row] : animalupConfig::getInstace().AllData) {
        // The size is settled first because the loop and the later reads index the entries
        // directly.
        ASSERT_EQ(row->outputbase.size(), 5u) << key;
        for (int i = 0; i < 5; ++i) {
            const std::string& text = row->outputbase[i];
            // Stops before mpz_class sees a text with other characters, which it would reject with
            // an exception.
            ASSERT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << key << " " << text;
            if (i > 0) {
                EXPECT_EQ(mpz_class(text), 2 * mpz_class(row->outputbase[i - 1])) << key;
            }
        }
        const int id = std::stoi(key);
        const mpz_class base(row->outputbase[0]);
        // A later variant is compared with the one before it, and a first variant with the first
        // variant of the previous species. Row 10101 has neither, so it falls through both
        // branches.
        if (id % 100 > 1) {
            EXPECT_EQ(base, 4 * mpz_class(Row(id - 1).outputbase[0])) << key;
        } else if (id > 10101) {
            EXPECT_EQ(base, 500 * mpz_class(Row(id - 100).outputbase[0])) << key;
        }
    }
}

TEST(animalupConfigTest, TrainingLevelColumnsOfSampleVariants) {
    struct Case {
        int key, base;
        float step;
    };
    // Each entry is key, base and step, where step is compared with Dvalue. None of these keys is
    // among the full samples above.
    for (const Case& c : std::vector<Case>{{10104, 100, 19.5f},
                                           {10405, 480, 17.5f},
                                           {11602, 97, 15.0f},
                                           {11901, 691, 13.5f},
                                           {12004, 850, 12.5f}}) {
        EXPECT_EQ(Row(c.key).animallvbase, c.base) << c.key;
        EXPECT_EQ(Row(c.key).Dvalue, c.step) << c.key;
    }
}

}  // namespace
