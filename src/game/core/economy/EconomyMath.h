#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "framework/BigInteger.h"

// A decimal integer column of a table, parsed once: a machine integer when it fits, else a big
// integer. A text that is no number is kept and refused, with the parser's own error, when used.
struct DecimalFactor {
    explicit DecimalFactor(std::string_view text);

    bool fits = false;
    int64_t small = 0;
    std::optional<BigInteger> big;
    std::string text;
};

// (base^exponent × factor) / 100^divisorExponent + addend, the division truncating: a cost curve
// or price before the table factors are multiplied in. A negative exponent is refused when the
// curve is evaluated.
struct PowerCurve {
    unsigned long base = 107;
    int exponent = 0;
    int64_t factor = 1;
    int divisorExponent = 0;
    long addend = 0;
};

// The number kinds of the economy: 32-bit ints that wrap, float-to-int conversions that truncate
// and saturate (never undefined), the economy's rounding up, and a correctly rounded powf.
class EconomyMath {
  public:
    // Truncates toward zero. Beyond the int range the result saturates; +infinity and NaN give
    // INT32_MIN, the value the game has always produced for them.
    static int ToInt(float x) {
        if (std::isnan(x) || x == std::numeric_limits<float>::infinity()) return kIntMin;
        if (x >= 2147483648.0f) return kIntMax;
        if (x <= -2147483648.0f) return kIntMin;
        return static_cast<int>(x);
    }
    static int ToInt(double x) {
        if (std::isnan(x) || x == std::numeric_limits<double>::infinity()) return kIntMin;
        if (x >= 2147483648.0) return kIntMax;
        if (x <= -2147483649.0) return kIntMin;
        return static_cast<int>(x);
    }
    // int(x + 0.999999): the economy's rounding up (below a fraction of 0.000001 it rounds down).
    static int CeilInt(float x) { return ToInt(x + 0.999999f); }
    // Single-precision power, correctly rounded for the integer levels the economy uses (the
    // platform's powf is off by an ulp for some of them, which changes costs). The double power is
    // within about 1e-16 of the true value, while x^1.01 and x^1.6 of every integer x up to
    // 1,000,000 lie at least 1e-14 away from a float rounding midpoint: rounding the double is the
    // correctly rounded float there.
    static float PowF(float x, float y) {
        return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
    }

    // 32-bit arithmetic that wraps like the int type the tables were designed with.
    static int Add(int a, int b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
    }
    static int Sub(int a, int b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
    static int Mul(int a, int b) {
        return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
    }

    // The curve's value. Throws std::invalid_argument for a negative exponent.
    static BigInteger Evaluate(const PowerCurve& curve);
    // (curve × column × factor) / 100 + addend, truncating: every price and upgrade cost. The
    // curve is evaluated on the way; nothing but the result is allocated.
    static BigInteger ScaledCurve(const PowerCurve& curve, const DecimalFactor& column, int factor,
                                  long addend = 0);
    // The same two into `out`, reusing its storage: once it has grown to the size of the results,
    // a price worked out on every visit allocates nothing.
    static void EvaluateTo(BigInteger& out, const PowerCurve& curve);
    static void ScaledCurveTo(BigInteger& out, const PowerCurve& curve, const DecimalFactor& column,
                              int factor, long addend = 0);
    // curve × column × int(addition × 100) / 100 + addend, the shape of every upgrade cost.
    static BigInteger UpgradeCost(const DecimalFactor& column, const PowerCurve& curve, float addition,
                                  long addend = 0) {
        return ScaledCurve(curve, column, ToInt(addition * 100.0f), addend);
    }
    // value × column × factor, exact.
    static void MultiplyBy(BigInteger& value, const DecimalFactor& column, int factor);
    // floor(value / divisor) with the float divisor taken exactly. A divisor that is not a
    // positive finite number gives 0.
    static BigInteger DivideByFloat(const BigInteger& value, float divisor);

  private:
    static constexpr int kIntMin = std::numeric_limits<int>::min();
    static constexpr int kIntMax = std::numeric_limits<int>::max();
};
