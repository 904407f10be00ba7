// The tolerant formatter of translator texts and the general number forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/localization/CompositeFormat.h"

namespace {

using engine::CompositeFormat;

// One row: a translator's text and the result it must give with the arguments shared by all rows.
struct FormatCase {
    std::string format;
    std::string expected;
};

class CompositeFormatTest : public ::testing::TestWithParam<FormatCase> {};

// The arguments are the same for every row: 7, "Zoo", 2.5f, -3, 1234567.891 (double).
TEST_P(CompositeFormatTest, Fills) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(CompositeFormat::Format(c.format, 7, "Zoo", 2.5f, -3, 1234567.891), c.expected) << c.format;
}

// The rows fix several rules. Zero padding counts digits and leaves out the sign, so -3 with D3
// becomes -003. A positive width pads on the left and a negative one on the right, so 7 gives "
// 7" for 3 and "7  " for -3. Doubled braces stand for a single one, which turns {{0}} into the
// literal {0}. A format the number cannot take, such as D2 on 2.5, leaves the placeholder as
// written, while a string ignores the format and is inserted as it is.
INSTANTIATE_TEST_SUITE_P(
    Placeholders, CompositeFormatTest,
    ::testing::Values(FormatCase{"Lv.{0}", "Lv.7"}, FormatCase{"{1} {0}", "Zoo 7"},
                      FormatCase{"{0}{0}", "77"}, FormatCase{"{0:D2}:{3:D3}", "07:-003"},
                      FormatCase{"{2}", "2.5"}, FormatCase{"{2:F2}", "2.50"},
                      FormatCase{"{4:N1}", "1,234,567.9"}, FormatCase{"{4:F0}", "1234568"},
                      FormatCase{"{0,3}|", "  7|"}, FormatCase{"{0,-3}|", "7  |"},
                      FormatCase{"{{0}} {0}", "{0} 7"}, FormatCase{"100%}}", "100%}"},
                      // Missing or malformed placeholders stay as they are written.
                      FormatCase{"({5}/{0})", "({5}/7)"}, FormatCase{"{x} {0", "{x} {0"},
                      FormatCase{"{0:}", "7"}, FormatCase{"{2:D2}", "{2:D2}"}, FormatCase{"{0:Q}", "{0:Q}"},
                      FormatCase{"{0:0.00}", "{0:0.00}"}, FormatCase{"}{", "}{"}, FormatCase{"{ 0}", "{ 0}"},
                      FormatCase{"{1:D2}", "Zoo"}, FormatCase{"等级：{0}", "等级：7"}, FormatCase{"", ""}));

// An absent text gives an empty result even though arguments are passed, so a caller can hand on a
// failed lookup without testing it first.
TEST(CompositeFormatOrEmptyTest, AMissingTextFormatsAsEmpty) {
    EXPECT_EQ(CompositeFormat::FormatOrEmpty(std::nullopt, 1, 2), "");
    EXPECT_EQ(CompositeFormat::FormatOrEmpty(std::optional<std::string>("{1}/{0}"), 1, 2), "2/1");
}

// One row: a float and its general text form.
struct FloatCase {
    float value;
    std::string expected;
};

class GeneralFloatTest : public ::testing::TestWithParam<FloatCase> {};

// Up to seven significant digits, exponent from 1E+07 and below 1E-04, as the game always showed.
TEST_P(GeneralFloatTest, SevenSignificantDigits) {
    EXPECT_EQ(CompositeFormat::ToGeneralString(GetParam().value), GetParam().expected);
}

// The limits are tested from both sides. 9999999 has seven digits and is written out, while
// 10000000 needs eight and becomes 1E+07. 12345678 is also rounded to seven digits, giving
// 1.234568E+07. At the small end 0.0001 stays plain and 0.00001 becomes 1E-05. Negative zero loses
// its sign.
INSTANTIATE_TEST_SUITE_P(Values, GeneralFloatTest,
                         ::testing::Values(FloatCase{0.0f, "0"}, FloatCase{-0.0f, "0"}, FloatCase{1.0f, "1"},
                                           FloatCase{0.1f, "0.1"}, FloatCase{1.0f / 3.0f, "0.3333333"},
                                           FloatCase{2.0f / 3.0f, "0.6666667"}, FloatCase{-1.5f, "-1.5"},
                                           FloatCase{1234567.0f, "1234567"},
                                           FloatCase{12345678.0f, "1.234568E+07"},
                                           FloatCase{10000000.0f, "1E+07"}, FloatCase{0.0001f, "0.0001"},
                                           FloatCase{0.00001f, "1E-05"}, FloatCase{9999999.0f, "9999999"},
                                           FloatCase{std::numeric_limits<float>::infinity(), "Infinity"},
                                           FloatCase{std::numeric_limits<float>::quiet_NaN(), "NaN"}));

// 0.1 + 0.2 is slightly more than 0.3 in binary, and rounding to fifteen digits hides that.
// 123456789012345 has exactly fifteen digits and stays plain, while 1e15 has sixteen and takes an
// exponent.
TEST(GeneralDoubleTest, FifteenSignificantDigits) {
    EXPECT_EQ(CompositeFormat::ToGeneralString(0.1 + 0.2), "0.3");
    EXPECT_EQ(CompositeFormat::ToGeneralString(1.0 / 3.0), "0.333333333333333");
    EXPECT_EQ(CompositeFormat::ToGeneralString(123456789012345.0), "123456789012345");
    EXPECT_EQ(CompositeFormat::ToGeneralString(1e15), "1E+15");
    EXPECT_EQ(CompositeFormat::ToGeneralString(-2.5e-7), "-2.5E-07");
}

TEST(FixedFormatTest, RoundsLikeTheGame) {
    // A float is first taken to seven digits (1.05f is 1.04999995 in binary), then to the places
    // asked for, halves away from zero.
    EXPECT_EQ(*CompositeFormat::FormatValue(1.05f, "F1"), "1.1");
    // 0.25 is exact in binary and therefore a true half: it goes to 0.3, and its negative to -0.3,
    // where rounding to even would give 0.2.
    EXPECT_EQ(*CompositeFormat::FormatValue(0.25, "F1"), "0.3");
    EXPECT_EQ(*CompositeFormat::FormatValue(-0.25, "F1"), "-0.3");
    // A negative value that rounds to zero loses its sign, so no text reads "-0.00".
    EXPECT_EQ(*CompositeFormat::FormatValue(-0.001, "F2"), "0.00");
    EXPECT_EQ(*CompositeFormat::FormatValue(0.0006, "F2"), "0.00");
    EXPECT_EQ(*CompositeFormat::FormatValue(0.006, "F2"), "0.01");
    // The carry adds a digit before the point, and the format letter may be in lower case.
    EXPECT_EQ(*CompositeFormat::FormatValue(9.96f, "f1"), "10.0");
    EXPECT_EQ(*CompositeFormat::FormatValue(12, "F1"), "12.0");
    EXPECT_EQ(*CompositeFormat::FormatValue(static_cast<int64_t>(-1234567), "N0"), "-1,234,567");
    // The largest unsigned 64-bit value would come out wrong if it passed through a signed integer
    // or a double.
    EXPECT_EQ(*CompositeFormat::FormatValue(std::numeric_limits<uint64_t>::max(), "D"),
              "18446744073709551615");
    EXPECT_EQ(*CompositeFormat::FormatValue(true, "D2"), "True");
    // An empty result marks a format that does not fit the type. This agrees with the row above in
    // which {2:D2} stays as written, whereas a bool ignores the format.
    EXPECT_FALSE(CompositeFormat::FormatValue(1.5, "D2").has_value());
}

}  // namespace
