/*
 * Pins the short form of large amounts: at most three leading digits, followed by a suffix for the
 * thousands group. One table passes BigInteger values and the other digit strings of a given
 * length, so ToDisplay is exercised with both kinds of argument.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/BigInteger.h"
#include "framework/DravoBigInt.h"

namespace {

struct DisplayCase {
    BigInteger value;
    std::string shown;
};

// Builds powers of ten that no built-in integer could hold, such as the 99th.
BigInteger Ten(int e) {
    return BigInteger::Pow(10, e);
}

class DravoBigIntDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DravoBigIntDisplay, ThreeDigitsAndSuffix) {
    const DisplayCase& c = GetParam();
    EXPECT_EQ(DravoBigInt::ToDisplay(c.value), c.shown) << c.value;
}

// Digits are cut after the third: 12345 becomes 12.3K and 9999 becomes 9.99K. Zero and negative
// values show as 0. Letter suffixes start at 10 to the 15th and advance every three digits, so 10
// to the 90th is step (90 - 15) / 3 = 25, az, and 10 to the 93rd is step 26, ba.
INSTANTIATE_TEST_SUITE_P(Examples, DravoBigIntDisplay,
                         ::testing::Values(DisplayCase{-5, "0"}, DisplayCase{0, "0"}, DisplayCase{999, "999"},
                                           DisplayCase{1000, "1.00K"}, DisplayCase{1234, "1.23K"},
                                           DisplayCase{9999, "9.99K"}, DisplayCase{12345, "12.3K"},
                                           DisplayCase{123456, "123K"}, DisplayCase{999999, "999K"},
                                           DisplayCase{1234567, "1.23M"}, DisplayCase{Ten(9), "1.00B"},
                                           DisplayCase{Ten(12), "1.00T"}, DisplayCase{Ten(15) - 1, "999T"},
                                           DisplayCase{Ten(15), "1.00aa"}, DisplayCase{Ten(17), "100aa"},
                                           DisplayCase{Ten(18), "1.00ab"}, DisplayCase{Ten(21), "1.00ac"},
                                           DisplayCase{Ten(90), "1.00az"}, DisplayCase{Ten(93), "1.00ba"},
                                           DisplayCase{Ten(99), "1.00bc"},
                                           // Truncation, never rounding, and the group boundaries.
                                           DisplayCase{1999, "1.99K"}, DisplayCase{999999999, "999M"},
                                           DisplayCase{1000000, "1.00M"}, DisplayCase{Ten(18) - 1, "999aa"},
                                           DisplayCase{BigInteger::Parse("-" + std::string(40, '9')), "0"}));

struct DigitsCase {
    int digits;
    std::string shown;
};

class DravoBigIntLength : public ::testing::TestWithParam<DigitsCase> {};

// Long amounts built from digit strings: "1" followed by zeros.
TEST_P(DravoBigIntLength, SuffixByDigitCount) {
    const DigitsCase& c = GetParam();
    // A string of n digits stands for 10 to the power n - 1.
    std::string digits = "1" + std::string(static_cast<size_t>(c.digits - 1), '0');
    EXPECT_EQ(DravoBigInt::ToDisplay(digits), c.shown);
}

// The suffix counts in base 26 with a as zero. 2041 digits give (2040 - 15) / 3 = 675 = 26 * 26 -
// 1, the last two-letter value zz. 2044 digits give 676, written baa because a leading a would add
// nothing.
INSTANTIATE_TEST_SUITE_P(Cases, DravoBigIntLength,
                         ::testing::Values(DigitsCase{15, "100T"}, DigitsCase{16, "1.00aa"},
                                           DigitsCase{19, "1.00ab"}, DigitsCase{2041, "1.00zz"},
                                           DigitsCase{2043, "100zz"},
                                           // Past the two-letter table the count simply grows a letter.
                                           DigitsCase{2044, "1.00baa"}, DigitsCase{2047, "1.00bab"}));

}  // namespace
