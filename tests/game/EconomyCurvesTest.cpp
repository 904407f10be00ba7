/*
 * Checks the economy's arithmetic and the game formulas built on it against worked values. The
 * first tests fix how floats, 32-bit integers and big integers convert, wrap, round and divide. A
 * large sweep then compares the fast evaluation of growth curves with a plain big-integer one. The
 * remaining tests pass levels and ids to the cost, rate, expected-level and threshold functions.
 * Many of those results come from configuration rows, so a changed row means new expected numbers
 * here. Large results are compared as decimal text because they outgrow the built-in types.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/ticketConfig.h"
#include "game/core/economy/EconomyMath.h"
#include "game/core/economy/EntryGateModule_Formula.h"
#include "game/core/economy/LittleZooModule_Formula.h"
#include "game/core/economy/ParkingCenter_Formula.h"
#include "game/core/economy/PlayerDataModule_Formula.h"

namespace {

// Besides being the lower limit, this is what ToInt gives for NaN and for both infinities.
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();

TEST(EconomyMathTest, FloatToIntTruncatesAndSaturates) {
    struct Case {
        const char* name;
        float in;
        int out;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // Floats just under 2^31 are 128 apart, so 2147483520 is the largest one that still fits an
    // int. Finite values beyond the range stop at the nearer limit, but positive infinity goes to
    // the minimum, not the maximum.
    const Case cases[] = {
        {"positive fraction", 2.99f, 2},
        {"negative fraction", -2.99f, -2},
        {"just below the top", 2147483520.0f, 2147483520},
        {"2^31", 2147483648.0f, kIntMax},
        {"far above", 1e20f, kIntMax},
        {"-2^31", -2147483648.0f, kIntMin},
        {"far below", -1e20f, kIntMin},
        {"+infinity", inf, kIntMin},
        {"-infinity", -inf, kIntMin},
        {"NaN", std::nanf(""), kIntMin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EconomyMath::ToInt(c.in), c.out);
        // Widening a float to double changes nothing in its value, so both overloads must agree on
        // each row.
        EXPECT_EQ(EconomyMath::ToInt(static_cast<double>(c.in)), c.out);
    }
    // A double can hold a fraction at the very edge of the range. 2147483647.9 and -2147483648.9
    // truncate to the two limits themselves, while -2147483649.0 is a whole step outside and is
    // held at the minimum.
    EXPECT_EQ(EconomyMath::ToInt(2147483647.9), kIntMax);
    EXPECT_EQ(EconomyMath::ToInt(-2147483648.9), kIntMin);
    EXPECT_EQ(EconomyMath::ToInt(-2147483649.0), kIntMin);
}

// A ceiling with a tolerance: the fraction has to exceed a millionth before the result goes up by
// one. This keeps float noise on a whole number from adding an extra unit to a cost or level.
TEST(EconomyMathTest, CeilRoundsUpAboveOneMillionth) {
    EXPECT_EQ(EconomyMath::CeilInt(0.4f), 1);
    EXPECT_EQ(EconomyMath::CeilInt(3.0f), 3);
    EXPECT_EQ(EconomyMath::CeilInt(3.01f), 4);
    // Below a millionth the rounding up does not happen.
    EXPECT_EQ(EconomyMath::CeilInt(3.0000001f), 3);
    // A tiny negative value ends at 0, neither pushed up to 1 nor down to -1.
    EXPECT_EQ(EconomyMath::CeilInt(-0.000001f + 0.0f), 0);
}

// Signed overflow is undefined in plain C++, so wrapping needs these helpers. 65536 × 65536 is
// 2^32, whose low 32 bits are 0, and kIntMax × 2 is 2^32 - 2, which reads as -2.
TEST(EconomyMathTest, IntArithmeticWrapsAt32Bits) {
    EXPECT_EQ(EconomyMath::Mul(65536, 65536), 0);
    EXPECT_EQ(EconomyMath::Mul(kIntMax, 2), -2);
    EXPECT_EQ(EconomyMath::Add(kIntMax, 1), kIntMin);
    EXPECT_EQ(EconomyMath::Sub(kIntMin, 1), kIntMax);
}

// The comparisons are exact. Floats near 241 are about 0.000015 apart, so the neighbour above is
// 241.787491, and a power function that errs slightly upwards would return that one instead.
TEST(EconomyMathTest, PowFIsCorrectlyRounded) {
    // 229^1.01f = 241.7874832..., just below the midpoint of two floats.
    EXPECT_EQ(EconomyMath::PowF(229.0f, 1.01f), 241.787476f);
    EXPECT_EQ(EconomyMath::PowF(0.0f, 1.01f), 0.0f);
    EXPECT_EQ(EconomyMath::PowF(1.0f, 1.6f), 1.0f);
}

// The quotient is cut, not rounded: 599 / 60 = 9.98 gives 9. Zero, negative, infinite and NaN
// divisors give 0 instead of throwing. The 31-digit dividend shows that the division does not pass
// through a double, which holds about 17 digits.
TEST(EconomyMathTest, DivideByFloatTakesTheDivisorExactly) {
    struct Case {
        const char* value;
        float divisor;
        const char* quotient;
    };
    const Case cases[] = {
        {"600", 60.0f, "10"},
        {"599", 60.0f, "9"},
        {"100", 0.5f, "200"},
        // 1.05f × 60 rounds to 62.9999962, so 6300 divided by it is just above 100.
        {"6300", 1.05f * 60.0f, "100"},
        {"1000000000000000000000000000000", 3.0f, "333333333333333333333333333333"},
        {"7", 1e30f, "0"},
        {"5", 0.0f, "0"},
        {"5", -2.0f, "0"},
        {"5", std::numeric_limits<float>::infinity(), "0"},
        {"5", std::nanf(""), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " / " + std::to_string(c.divisor));
        EXPECT_EQ(EconomyMath::DivideByFloat(BigInteger::Parse(c.value), c.divisor).ToString(), c.quotient);
    }
}

// The curves and costs take machine-word shortcuts while the numbers are small; a plain big-integer
// evaluation of the same formula must agree on either side of every word boundary.
BigInteger PlainCurve(const PowerCurve& c) {
    // Multiplying comes before dividing, and the addend goes on after the cut. With 107^1, factor
    // 53676 and divisor 100^1 this is 5743332 / 100 = 57433; dividing first would leave 53676.
    return BigInteger::Pow(BigInteger(c.base), c.exponent) * BigInteger(c.factor) /
               BigInteger::Pow(BigInteger(100), c.divisorExponent) +
           BigInteger(c.addend);
}

// Turns a computation into text, either its value or the message it threw, so that two ways of
// computing can be compared even where both refuse the input. Exceptions not derived from
// std::exception pass through and fail the test.
std::string Outcome(const std::function<BigInteger()>& compute) {
    try {
        return compute().ToString();
    } catch (const std::exception& e) {
        return std::string("throws ") + e.what();
    }
}

// Runs each combination of curve, column, scale and addend through the by-value and in-place
// forms. The plain evaluation is the reference for the by-value form, which in turn is the
// reference for the in-place scaled form.
TEST(EconomyMathTest, CurvesAndScaledCurvesAgreeWithPlainBigIntegers) {
    constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
    const unsigned long bases[] = {107, 2, 1};
    // Chosen around the word limits: 2^62, 2^63 and 2^64 lie on either side of the signed and
    // unsigned 64-bit maximum. 107^9 is about 1.8 × 10^18 and still fits, while 107^10 is about 2
    // × 10^20 and does not.
    const int exponents[] = {0, 1, 8, 9, 10, 61, 62, 63, 64, 99};
    // The negative factors check that a shortcut truncates like big-integer division. The largest
    // 64-bit value leaves no room for a further multiplication in one word.
    const int64_t factors[] = {1, 53676, -7, kIntMin, int64_t{1} << 40, kMax64};
    const long addends[] = {0, 1, -1, 1L << 40};
    // Holds the largest signed 64-bit value, a number too big even for an unsigned word, and text
    // that is not plain digits. For the last kind the fast path must do whatever BigInteger::Parse
    // does, be it a value or an exception.
    const char* columns[] = {"0", "20", "-5", "9223372036854775807", "98765432109876543210", " 20", "x1"};
    const int scales[] = {1, 98450, -3, kIntMax};
    int cases = 0;
    // The in-place forms write into one value reused across all cases, big and small, so a
    // result must not depend on what the value held before.
    BigInteger reused = BigInteger::Pow(10, 400);
    for (unsigned long base : bases) {
        for (int e : exponents) {
            // Equal exponents give the growth form (base / 100)^e, e + 1 a hundredth of that, and
            // 0 no division at all. 12 makes the divisor 10^24, which no 64-bit word holds.
            for (int d : {e, e + 1, 0, 12}) {
                for (int64_t factor : factors) {
                    for (long curveAddend : addends) {
                        const PowerCurve curve{base, e, factor, d, curveAddend};
                        SCOPED_TRACE(testing::Message() << base << "^" << e << " x " << factor << " / 100^"
                                                        << d << " + " << curveAddend);
                        const BigInteger plain = PlainCurve(curve);
                        // The bare curve is checked before any scaling, so a fault in the curve
                        // itself is reported here and not as a column mismatch.
                        ASSERT_EQ(EconomyMath::Evaluate(curve), plain);
                        EconomyMath::EvaluateTo(reused, curve);
                        ASSERT_EQ(reused, plain);
                        for (const char* column : columns) {
                            // Built outside Outcome, so text that cannot be parsed must not throw
                            // here; the exception has to wait until the scaled curve uses the
                            // factor.
                            const DecimalFactor parsed(column);
                            for (int scale : scales) {
                                // This addend is added after the scaling and is separate from the
                                // one inside the curve. Flipping its sign for the other scales
                                // keeps the two from being mixed up unnoticed.
                                const long addend = scale == 1 ? curveAddend : -curveAddend;
                                ++cases;
                                ASSERT_EQ(Outcome([&] {
                                              return EconomyMath::ScaledCurve(curve, parsed, scale, addend);
                                          }),
                                          Outcome([&] {
                                              // The reference formula: curve × column × scale, cut
                                              // to hundredths, then the addend. A curve value of 1
                                              // with column 20 and scale 98450 gives 1969000 / 100
                                              // = 19690.
                                              return plain * BigInteger::Parse(column) * BigInteger(scale) /
                                                         100 +
                                                     BigInteger(addend);
                                          }))
                                    << "column " << column << " x " << scale << " + " << addend;
                                // When the in-place form throws, the messages are compared
                                // instead, and the next case writes over whatever was left in
                                // reused.
                                ASSERT_EQ(Outcome([&] {
                                              EconomyMath::ScaledCurveTo(reused, curve, parsed, scale,
                                                                         addend);
                                              return reused;
                                          }),
                                          Outcome([&] {
                                              return EconomyMath::ScaledCurve(curve, parsed, scale, addend);
                                          }))
                                    << "in place: column " << column << " x " << scale << " + " << addend;
                            }
                        }
                    }
                }
            }
        }
    }
    // The lists give 3 × 10 × 4 × 6 × 4 = 2880 curves, times 7 columns and 4 scales, or 80640
    // cases. The check fails if someone trims the lists until the sweep means little.
    EXPECT_GT(cases, 10000);
}

// The first curve has a negative exponent and the second a negative divisor exponent. The factor 1
// is valid, so the exception can only be about the curve.
TEST(EconomyMathTest, ANegativeExponentIsRefused) {
    const DecimalFactor one("1");
    for (const PowerCurve& curve : {PowerCurve{107, -1, 1, 0, 0}, PowerCurve{107, 3, 1, -2, 0}}) {
        EXPECT_THROW(EconomyMath::Evaluate(curve), std::invalid_argument);
        EXPECT_THROW(EconomyMath::ScaledCurve(curve, one, 1), std::invalid_argument);
    }
}

// Expected results for one level. The two costs are text because at level 1000 they have 34 and 33
// digits.
struct CurveCase {
    int level;
    const char* base;
    const char* enclosure;
    float addition;
};

TEST(EconomyCurvesTest, WorkedValues) {
    const CurveCase cases[] = {
        {0, "1", "1", 2.0f},
        {1, "1", "1", 2.1747334f},
        {2, "2", "2", 2.3497667f},
        {5, "4", "4", 2.8766668f},
        {10, "13", "10", 3.7608335f},
        {20, "59", "38", 5.5516672f},
        {50, "1610", "716", 11.104166f},
        {100, "150439", "42454", 20.958332f},
        {1000, "3151609180013167751416920050293511", "121159113562063648262423384953423", 326.58331f},
    };
    for (const CurveCase& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PlayerDataModule_Formula::GetUpGradeBaseConsumption(c.level).ToString(), c.base);
        EXPECT_EQ(LittleZooModule_Formula::GetUpGradeBaseConsumption(c.level).ToString(), c.enclosure);
        // Compared without a tolerance, so reordering the float operations in the formula can fail
        // this even when the result is off by a single last bit.
        EXPECT_EQ(PlayerDataModule_Formula::GetAdditionExpect(c.level), c.addition);
    }
    // Level 2000 is fixed by its digit count and first 17 digits, which together pin the value to
    // about one part in 10^16 without writing out all 64 digits.
    const std::string base2000 = PlayerDataModule_Formula::GetUpGradeBaseConsumption(2000).ToString();
    EXPECT_EQ(base2000.size(), 64u);
    EXPECT_EQ(base2000.substr(0, 17), "15008251736419591");
    const std::string enclosure2000 = LittleZooModule_Formula::GetUpGradeBaseConsumption(2000).ToString();
    EXPECT_EQ(enclosure2000.size(), 62u);
    EXPECT_EQ(enclosure2000.substr(0, 17), "29482131292657647");
    EXPECT_EQ(PlayerDataModule_Formula::GetAdditionExpect(2000), 984.5f);
}

TEST(EconomyCurvesTest, BranchesSwitchWhereTheyShould) {
    // Negative levels count as level 1 for the base curve.
    EXPECT_EQ(PlayerDataModule_Formula::GetUpGradeBaseConsumption(-5), 1);
    // Past 1000 both curves stop rounding h up: their growth per level is then 1.07 and a bit.
    for (int level : {1000, 1001, 2001}) {
        SCOPED_TRACE(level);
        const BigInteger base = PlayerDataModule_Formula::GetUpGradeBaseConsumption(level);
        const BigInteger next = PlayerDataModule_Formula::GetUpGradeBaseConsumption(level + 1);
        // The growth is held between 1.06 and 1.08 by cross-multiplying, so numbers of over 30
        // digits need no conversion to float.
        EXPECT_GT(next * 100, base * 106);
        EXPECT_LT(next * 100, base * 108);
    }
}

TEST(EconomyCostsTest, WorkedCosts) {
    struct Case {
        const char* name;
        // A plain function pointer taking the level. Formulas that also need an enclosure or gate
        // id are wrapped in lambdas, which must capture nothing to convert to this type.
        BigInteger (*cost)(int);
        int level;
        const char* value;
    };
    const Case cases[] = {
        {"ticket price", EntryGateModule_Formula::GetUpGradeConsumption, 1, "2"},
        {"ticket price", EntryGateModule_Formula::GetUpGradeConsumption, 10, "116"},
        {"ticket price", EntryGateModule_Formula::GetUpGradeConsumption, 100, "118810310"},
        {"parking spaces", ParkingCenter_Formula::GetUpGradeNumberConsumption, 1, "217"},
        {"parking spaces", ParkingCenter_Formula::GetUpGradeNumberConsumption, 10, "3204095"},
        {"car arrivals", ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption, 1, "2"},
        {"car arrivals", ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption, 10, "18"},
        {"car arrivals", ParkingCenter_Formula::GetUpGradeEnterCarSpawnConsumption, 40, "13823463"},
        {"visit price 1001", [](int l) { return LittleZooModule_Formula::GetUpGradeConsumption(1001, l); }, 1,
         "0"},
        {"visit price 1001", [](int l) { return LittleZooModule_Formula::GetUpGradeConsumption(1001, l); }, 2,
         "1"},
        {"visit price 1001", [](int l) { return LittleZooModule_Formula::GetUpGradeConsumption(1001, l); }, 3,
         "3"},
        {"visit price 1001", [](int l) { return LittleZooModule_Formula::GetUpGradeConsumption(1001, l); },
         10, "37"},
        {"seats 1001",
         [](int l) { return LittleZooModule_Formula::GetUpGradeVisitorLocationLevelConsumption(1001, l); }, 1,
         "37"},
        {"visitor rate 1001",
         [](int l) { return LittleZooModule_Formula::GetUpGradeEnterVisitorSpawnLevelConsumption(1001, l); },
         1, "11"},
        {"check-in speed gate 0",
         [](int l) { return EntryGateModule_Formula::GetUpGradeCheckinSpeedConsumption(0, l); }, 1, "3"},
        {"check-in speed gate 1",
         [](int l) { return EntryGateModule_Formula::GetUpGradeCheckinSpeedConsumption(1, l); }, 1, "19"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(c.level));
        EXPECT_EQ(c.cost(c.level).ToString(), c.value);
    }
}

TEST(EconomyCostsTest, WorkedExpectedLevels) {
    struct Case {
        int level;
        int carArrivals;  // -1: not a worked value
        int spaces;
    };
    const Case cases[] = {
        {1, 1, 1}, {2, -1, 4}, {5, 3, 18}, {10, 6, 55}, {20, 19, 238}, {30, 41, -1}, {40, 116, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Rows marked -1 have no worked value for this column and are skipped, so one table can
        // serve two functions with different gaps.
        if (c.carArrivals >= 0) {
            EXPECT_EQ(ParkingCenter_Formula::ParkingEnterCarSpawnExpectLevel(c.level), c.carArrivals);
        }
        if (c.spaces >= 0) {
            EXPECT_EQ(ParkingCenter_Formula::ParkingSpaceExpectLevel(c.level), c.spaces);
        }
    }
    // Check-in speed: gate 0 (lvratio 1.6, lvratio1 1) and gate 1 (lvratio1 10) at level 1 and past 5.
    EXPECT_EQ(EntryGateModule_Formula::GetUpVisitorSpeedExpectLevel(0, 1), 1);
    EXPECT_EQ(EntryGateModule_Formula::GetUpVisitorSpeedExpectLevel(1, 1), 6);
    EXPECT_EQ(EntryGateModule_Formula::GetUpVisitorSpeedExpectLevel(0, 10), 14);  // ceil'(2.6 × 5 + 1)
    EXPECT_EQ(ParkingCenter_Formula::ParkingProfitExpectLevel(10), 14);
    EXPECT_EQ(LittleZooModule_Formula::GetUpGradeVisitorLocationExpectLevel(1002, 1), 50);  // 40 + 10
    EXPECT_EQ(LittleZooModule_Formula::GetUpGradeVisitorLocationExpectLevel(1002, 4), 90);  // 40 + 50
    EXPECT_EQ(LittleZooModule_Formula::GetUpVisitDurationExpectLevel(1002, 1), 45);         // 40 + 5
    EXPECT_EQ(LittleZooModule_Formula::GetUpVisitDurationExpectLevel(1002, 3), 64);         // 40 + 24
}

TEST(EconomyRatesTest, RatesAndCounts) {
    // Ticket rows: speedbase 6; parking: touristbase 5, spacebase 6; enclosure 1001: watchbase 1,
    // timebase 4.
    EXPECT_EQ(EntryGateModule_Formula::GetCheckinSpeed(0, 10), 7.0f);
    EXPECT_EQ(EntryGateModule_Formula::GetCheckinSpeed(0, 1), 6.1f);
    // With a third argument the function gives the gain over that many levels, here from 1 to 10.
    // The expected value is written as a subtraction because 7.0f - 6.1f is not the same float as
    // 0.9f.
    EXPECT_EQ(EntryGateModule_Formula::GetCheckinSpeed(0, 1, 9), 7.0f - 6.1f);
    // The interval that goes with a speed of 7 a minute: 60000 / 7 = 8571.4 milliseconds, cut to a
    // whole number.
    EXPECT_EQ(EntryGateModule_Formula::GetCheckinCDValMs(0, 10), 8571);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingEnterCarSpawn(6), 11);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingEnterCarSpawn(6, 3), 3);
    // The count is 6 × (level + 1), so level 2 has 18, and two further levels add 6 × 2 = 12.
    EXPECT_EQ(ParkingCenter_Formula::GetParkingSpace(2), 18);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingSpace(2, 2), 12);
    EXPECT_EQ(ParkingCenter_Formula::GetGroundParkingNumber(6), 42);
    EXPECT_EQ(ParkingCenter_Formula::GetGroundParkingNumber(10), 48);  // capped at 6 × 8
    EXPECT_EQ(ParkingCenter_Formula::GetParkingProfit(3), 15);
    EXPECT_EQ(ParkingCenter_Formula::GetParkingProfit(3, 2), 10);
    EXPECT_EQ(LittleZooModule_Formula::OpenVisitPosNumber(1001, 1), 1);
    EXPECT_EQ(LittleZooModule_Formula::OpenVisitPosNumber(1001, 5, 2), 2);
    // Level 1 gives the base of 4.0 and five more levels bring 5.0, or 0.2 each. The
    // three-argument form below returns that gain of 1.0 alone.
    EXPECT_EQ(LittleZooModule_Formula::GetVisitDurationMS(1001, 1), 4.0f);
    EXPECT_EQ(LittleZooModule_Formula::GetVisitDurationMS(1001, 6), 5.0f);
    EXPECT_EQ(LittleZooModule_Formula::GetVisitDurationMS(1001, 1, 5), 1.0f);
    LittleZooModuleData data;
    data.littleZooVisitorSeatLevel = 4;
    data.littleZooEnterVisitorSpawnLevel = 6;
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooVisitorNumberMS(1001, data), 20.0f);
    EXPECT_EQ(LittleZooModule_Formula::GetlittleZooShowExpenditure(1001, 6), 100);  // 20 × int(5.0)
    EXPECT_EQ(LittleZooModule_Formula::AddNewlittleZooCoin(1002), 6);
    EXPECT_EQ(LittleZooModule_Formula::GetAnimalsBuff(0), 200);
    EXPECT_EQ(LittleZooModule_Formula::GetAnimalsBuff(3), 220);
}

TEST(EconomyRatesTest, BaseTollIsRoundedDown) {
    // Level 0 is held at 1. Following the curve down would give 1.07^-1 = 0.93, which rounds down
    // to a free visit.
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, 0), 1);
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, 1), 1);
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, 11), 1);     // 1.07^10 = 1.967
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, 12), 2);     // 1.07^11 = 2.105
    EXPECT_EQ(LittleZooModule_Formula::GetLittleZooBaseTollPrice(1001, 101), 867);  // 1.07^100 = 867.7
}

// An id without a row must raise an error; falling back to some default row would quietly give
// wrong prices.
TEST(EconomyTablesTest, UnknownIdsThrow) {
    EXPECT_THROW(EntryGateModule_Formula::GetCheckinSpeed(99, 1), std::out_of_range);
    EXPECT_THROW(LittleZooModule_Formula::GetUpGradeConsumption(1006, 1), std::out_of_range);
    EXPECT_THROW(LittleZooModule_Formula::OpenVisitPosNumber(4242, 1), std::out_of_range);
}

TEST(EconomyTablesTest, FindArrayRangIndex) {
    EXPECT_EQ(LittleZooModule_Formula::FindArrayRangIndex(1001, 10101), 0);
    EXPECT_EQ(LittleZooModule_Formula::FindArrayRangIndex(1003, 10301), 1);
    // Caught by hand because the message is checked as well as the type; it has to name both the
    // animal and the enclosure.
    try {
        LittleZooModule_Formula::FindArrayRangIndex(1001, 10201);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "动物ID10201不属于动物栏1001");
    }
}

// FindLevelRangIndex01 gives the index of the last threshold already reached, and
// FindLevelRangIndex that of the one after it. Level 49 gives 2 and 3, and level 50 moves both up
// by one. From the last threshold on, both stay at 20.
TEST(EconomyStagesTest, WorkedLookupsOverTheTicketThresholds) {
    const std::vector<int>& t = Config::ticketConfig::getInstace().getCell(1)->lvshage;
    // The table below uses 20 as the last index, so a threshold list of another length stops the
    // test here.
    ASSERT_EQ(t.size(), 21u);
    struct Case {
        int level;
        int current;  // -1: not a worked value
        int next;
    };
    const Case cases[] = {
        {0, 0, 0},  {1, 0, 1},  {9, 0, 1},      {10, 1, 2},     {24, 1, -1},    {25, 2, 3},
        {49, 2, 3}, {50, 3, 4}, {1999, 19, 20}, {2000, 20, 20}, {5000, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex01(t, c.level), c.current);
        if (c.next >= 0) {
            EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex(t, c.level), c.next);
        }
    }
}

TEST(EconomyStagesTest, ShortAndEmptyThresholdArrays) {
    EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex01({0}, 7), 0);
    EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex({0}, 7), 0);
    // Level 0 reads the first threshold itself.
    EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex01({3, 5}, 0), 3);
    // The 3 is the threshold's value, not an index, since two thresholds have only indices 0 and
    // 1. The ticket thresholds begin with 0, where value and index agree.
    EXPECT_EQ(PlayerDataModule_Formula::FindLevelRangIndex({3, 5}, 0), 3);
    // With no thresholds there is no index to return, so both lookups throw, even for a valid
    // level.
    EXPECT_THROW(PlayerDataModule_Formula::FindLevelRangIndex01({}, 1), std::invalid_argument);
    EXPECT_THROW(PlayerDataModule_Formula::FindLevelRangIndex({}, 1), std::invalid_argument);
}

}  // namespace
