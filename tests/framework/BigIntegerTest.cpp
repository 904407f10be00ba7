/*
 * Checks arbitrary-size integers against known decimal results: parsing and printing, arithmetic,
 * powers, conversions and ordering. Numbers mostly enter as text and are compared as text, so the
 * expected values can go far beyond 64 bits. The parameterised suites each run one check over a
 * table, and the plain tests cover single limits such as division by zero and the ends of the
 * int64 range. Refused input shows up as std::runtime_error, or as an empty optional from
 * TryParse.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/BigInteger.h"

namespace {

// `printed` is the normal form of `text`: no plus sign, no leading zeros, no blanks around it and
// no minus on zero.
struct TextCase {
    std::string text;
    std::string printed;
};

class BigIntegerParse : public ::testing::TestWithParam<TextCase> {};

TEST_P(BigIntegerParse, ParsesAndPrintsDecimal) {
    const TextCase& c = GetParam();
    EXPECT_EQ(BigInteger::Parse(c.text).ToString(), c.printed);
    ASSERT_TRUE(BigInteger::TryParse(c.text).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, BigIntegerParse,
                         ::testing::Values(TextCase{"0", "0"}, TextCase{"-0", "0"}, TextCase{"+12", "12"},
                                           TextCase{" 42\t", "42"}, TextCase{"007", "7"},
                                           TextCase{"-123456789012345678901234567890",
                                                    "-123456789012345678901234567890"},
                                           TextCase{std::string(120, '9'), std::string(120, '9')}));

class BigIntegerBadText : public ::testing::TestWithParam<std::string> {};

// Both entry points must agree on what is bad: one returns an empty optional where the other
// throws.
TEST_P(BigIntegerBadText, IsRefused) {
    EXPECT_FALSE(BigInteger::TryParse(GetParam()).has_value());
    EXPECT_THROW(BigInteger::Parse(GetParam()), std::runtime_error);
}

// Blanks are accepted around a number, as in " 42\t" above, but not inside one or on their own. A
// sign needs digits right after it.
INSTANTIATE_TEST_SUITE_P(Cases, BigIntegerBadText,
                         ::testing::Values("", " ", "-", "+-1", "1 2", "12a", "1.5", "0x10", "1e5", "1,000"));

struct OpCase {
    std::string a;
    char op;
    std::string b;
    std::string expected;
};

BigInteger Apply(const BigInteger& a, char op, const BigInteger& b) {
    switch (op) {
        case '+':
            return a + b;
        case '-':
            return a - b;
        case '*':
            return a * b;
        case '/':
            return a / b;
        case '%':
            return a % b;
    }
    // Reached only by an operator the table should not hold; throwing keeps a typing mistake from
    // passing as a result.
    throw std::logic_error("bad op");
}

class BigIntegerArithmetic : public ::testing::TestWithParam<OpCase> {};

// Quotients are cut towards zero and the remainder takes the sign of the dividend: -7 / 2 is -3
// and -7 % 2 is -1, since -3 × 2 - 1 = -7.
TEST_P(BigIntegerArithmetic, MatchesTruncatingIntegerRules) {
    const OpCase& c = GetParam();
    BigInteger a = BigInteger::Parse(c.a), b = BigInteger::Parse(c.b);
    EXPECT_EQ(Apply(a, c.op, b).ToString(), c.expected) << c.a << ' ' << c.op << ' ' << c.b;
    // The small-integer forms agree with the general ones.
    if (b.FitsInt64() && c.op != '%') {
        long s = b.ToInt64();
        BigInteger viaLong = c.op == '+' ? a + s : c.op == '-' ? a - s : c.op == '*' ? a * s : a / s;
        EXPECT_EQ(viaLong.ToString(), c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BigIntegerArithmetic,
    ::testing::Values(OpCase{"7", '/', "2", "3"}, OpCase{"-7", '/', "2", "-3"}, OpCase{"7", '/', "-2", "-3"},
                      OpCase{"-7", '/', "-2", "3"}, OpCase{"7", '%', "2", "1"}, OpCase{"-7", '%', "2", "-1"},
                      OpCase{"7", '%', "-2", "1"}, OpCase{"5", '-', "8", "-3"},
                      OpCase{"999999999999999999999", '+', "1", "1000000000000000000000"},
                      OpCase{"1000000000000000000000", '-', "1", "999999999999999999999"},
                      OpCase{"123456789123456789", '*', "1000000007", "123456789987654312864197523"},
                      OpCase{"1000000000000000000000000000000", '/', "7", "142857142857142857142857142857"},
                      OpCase{"-1000000000000000000000000000000", '/', "7", "-142857142857142857142857142857"},
                      OpCase{"1000000000000000000000000000000", '%', "7", "1"}));

TEST(BigIntegerDivision, ByZeroThrowsInsteadOfAborting) {
    BigInteger a(10);
    EXPECT_THROW(a / BigInteger(0), std::runtime_error);
    EXPECT_THROW(a % BigInteger(0), std::runtime_error);
    // A plain 0 goes through the small-integer division, which needs its own zero check.
    EXPECT_THROW(a / 0, std::runtime_error);
    // The operand is unchanged after three failed divisions.
    EXPECT_EQ(a, 10);
}

struct PowCase {
    long base;
    int exponent;
    std::string expected;
};

class BigIntegerPow : public ::testing::TestWithParam<PowCase> {};

// Anything to the power 0 is 1, including 0 itself; a negative base keeps its sign for odd
// exponents.
TEST_P(BigIntegerPow, Exact) {
    const PowCase& c = GetParam();
    EXPECT_EQ(BigInteger::Pow(c.base, c.exponent).ToString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BigIntegerPow,
                         ::testing::Values(PowCase{107, 0, "1"}, PowCase{0, 0, "1"}, PowCase{0, 3, "0"},
                                           PowCase{107, 3, "1225043"}, PowCase{-2, 3, "-8"},
                                           PowCase{100, 20, "1" + std::string(40, '0')},
                                           PowCase{2, 100, "1267650600228229401496703205376"}));

TEST(BigIntegerPow, LargeExponentAndRefusedNegative) {
    // Costs at high levels raise 107 to exponents in the thousands.
    BigInteger p = BigInteger::Pow(107, 3184);
    // The length follows from the logarithm: 3184 × log10(107) is about 6461.56, so the number has
    // 6462 digits.
    EXPECT_EQ(p.ToString().size(), 6462u);
    // A wrong digit anywhere would most likely break this divisibility, so it checks the value
    // beyond its length.
    EXPECT_EQ(p % 107, 0);
    // 100^2000 is 10^4000, hence a one with 4000 zeros.
    EXPECT_EQ(BigInteger::Pow(100, 2000).ToString(), "1" + std::string(4000, '0'));
    EXPECT_THROW(BigInteger::Pow(10, -1), std::runtime_error);
}

// The in-place text must equal ToString() whatever the string held before: longer or shorter
// texts, signs, and values where the digit estimate counts one too many (999…, 10^k − 1).
TEST(BigIntegerValue, TextIntoReusedStringMatchesToString) {
    const std::vector<BigInteger> values = {0,
                                            7,
                                            -7,
                                            9,
                                            10,
                                            99,
                                            100,
                                            -999,
                                            std::numeric_limits<int64_t>::min(),
                                            BigInteger::Pow(10, 40) - 1,
                                            BigInteger::Pow(10, 40),
                                            -BigInteger::Pow(10, 60),
                                            BigInteger::Pow(7, 300)};
    // Starts longer than any value in the list, so the first write has to shrink it; later ones
    // both grow and shrink it.
    std::string out = std::string(500, 'x');
    for (const BigInteger& v : values) {
        v.ToString(out);
        EXPECT_EQ(out, v.ToString());
        // Catches a zero byte left inside the text, or a size that was not cut back to the digits
        // written.
        EXPECT_EQ(out.size(), std::strlen(out.c_str()));
    }
    // Written twice into the same text: the second, shorter value leaves nothing of the first.
    BigInteger::Pow(10, 50).ToString(out);
    BigInteger(42).ToString(out);
    EXPECT_EQ(out, "42");
}

TEST(BigIntegerValue, ConversionsSignAndOrder) {
    EXPECT_EQ(BigInteger().ToString(), "0");
    // The magnitude of this value, 2^63, does not fit in int64, so it cannot be found by negating
    // the input in that type.
    EXPECT_EQ(BigInteger(std::numeric_limits<int64_t>::min()).ToString(), "-9223372036854775808");
    // Must be taken as unsigned; read as a signed 64-bit number the same bits would print as -1.
    EXPECT_EQ(BigInteger(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");
    EXPECT_EQ(BigInteger(-5).Sign(), -1);
    EXPECT_EQ(BigInteger(0).Sign(), 0);
    EXPECT_TRUE(BigInteger(0).IsZero());
    EXPECT_EQ(BigInteger::Parse("12345678901234567890").Sign(), 1);
    EXPECT_EQ(BigInteger::Abs(-12), 12);
    EXPECT_EQ((-BigInteger(12)).ToString(), "-12");

    BigInteger max(std::numeric_limits<int64_t>::max());
    EXPECT_EQ(max.ToInt64(), std::numeric_limits<int64_t>::max());
    // The sum itself is valid; only narrowing it to 64 bits is refused.
    EXPECT_THROW((max + 1).ToInt64(), std::runtime_error);

    // Neighbours cross from large to small magnitude and from negative to positive. For negatives
    // the longer number is the smaller one.
    std::vector<BigInteger> ordered = {BigInteger::Parse("-100000000000000000000"), -1, 0, 1,
                                       BigInteger::Parse("100000000000000000000")};
    for (size_t i = 0; i + 1 < ordered.size(); ++i) {
        EXPECT_LT(ordered[i], ordered[i + 1]);
        EXPECT_GT(ordered[i + 1], ordered[i]);
        EXPECT_NE(ordered[i], ordered[i + 1]);
    }
    EXPECT_TRUE(BigInteger(3) > 2);
    // Comparison also works with the plain integer on the left.
    EXPECT_TRUE(2 < BigInteger(3));
    EXPECT_TRUE(BigInteger(3) == 3);
}

}  // namespace
