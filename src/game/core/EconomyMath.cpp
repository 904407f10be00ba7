#include "game/core/EconomyMath.h"

#include <cmath>
#include <limits>

namespace {
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
}  // namespace

int EconomyMath::ToInt(float x) {
    if (std::isnan(x) || x == std::numeric_limits<float>::infinity()) return kIntMin;
    if (x >= 2147483648.0f) return kIntMax;
    if (x <= -2147483648.0f) return kIntMin;
    return static_cast<int>(x);
}

int EconomyMath::ToInt(double x) {
    if (std::isnan(x) || x == std::numeric_limits<double>::infinity()) return kIntMin;
    if (x >= 2147483648.0) return kIntMax;
    if (x <= -2147483649.0) return kIntMin;
    return static_cast<int>(x);
}

float EconomyMath::PowF(float x, float y) {
    // Extended precision leaves far more margin than the distance of any level's power from a
    // rounding midpoint, so the single rounding below is the correct one.
    return static_cast<float>(std::pow(static_cast<long double>(x), static_cast<long double>(y)));
}

BigInteger EconomyMath::UpgradeCost(std::string_view base, BigInteger curve, float addition) {
    curve *= BigInteger::Parse(base);
    curve *= static_cast<long>(ToInt(addition * 100.0f));
    curve /= 100L;
    return curve;
}

BigInteger EconomyMath::DivideByFloat(const BigInteger& value, float divisor) {
    if (!(divisor > 0.0f) || std::isinf(divisor)) return BigInteger(0);
    // divisor = mantissa × 2^(exponent - 24) with a 24-bit integer mantissa.
    int exponent = 0;
    const float fraction = std::frexp(divisor, &exponent);
    const unsigned long mantissa = static_cast<unsigned long>(std::ldexp(fraction, 24));
    const int shift = 24 - exponent;
    mpz_class q;
    if (shift >= 0) {
        mpz_mul_2exp(q.get_mpz_t(), value.value().get_mpz_t(), static_cast<mp_bitcnt_t>(shift));
        mpz_tdiv_q_ui(q.get_mpz_t(), q.get_mpz_t(), mantissa);
    } else {
        mpz_class d(mantissa);
        mpz_mul_2exp(d.get_mpz_t(), d.get_mpz_t(), static_cast<mp_bitcnt_t>(-shift));
        mpz_tdiv_q(q.get_mpz_t(), value.value().get_mpz_t(), d.get_mpz_t());
    }
    return BigInteger(std::move(q));
}
