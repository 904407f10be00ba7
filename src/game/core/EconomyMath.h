#pragma once
#include <cstdint>
#include <string_view>

#include "framework/BigInteger.h"

// The number kinds of the economy: 32-bit ints that wrap, float-to-int conversions that truncate
// and saturate (never undefined), the economy's rounding up, and a correctly rounded powf.
class EconomyMath {
  public:
    // Truncates toward zero. Beyond the int range the result saturates; +infinity and NaN give
    // INT32_MIN, the value the game has always produced for them.
    static int ToInt(float x);
    static int ToInt(double x);
    // int(x + 0.999999): the economy's rounding up (below a fraction of 0.000001 it rounds down).
    static int CeilInt(float x) { return ToInt(x + 0.999999f); }
    // Single-precision power, correctly rounded for the integer levels the economy uses (the
    // platform's powf is off by an ulp for some of them, which changes costs).
    static float PowF(float x, float y);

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

    // base × curve × int(addition × 100) / 100, the shape of every upgrade cost; curve is
    // consumed to spare a copy.
    static BigInteger UpgradeCost(std::string_view base, BigInteger curve, float addition);
    // value × (the decimal text) × factor, exact.
    static void MultiplyBy(BigInteger& value, std::string_view decimal, int factor);
    // (base^exponent × factor) / (100^exponent × 100): the shape of the cost curves and the entry
    // price, computed without temporaries beyond the two powers. A negative exponent throws.
    static BigInteger PowerRatio(unsigned long base, int exponent, int64_t factor);
    // floor(value / divisor) with the float divisor taken exactly. A divisor that is not a
    // positive finite number gives 0.
    static BigInteger DivideByFloat(const BigInteger& value, float divisor);
};
