#include "game/core/EconomyMath.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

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
    // The double power is within about 1e-16 of the true value, while x^1.01 and x^1.6 of every
    // integer x up to 1,000,000 lie at least 1e-14 away from a float rounding midpoint: rounding
    // the double is the correctly rounded float there.
    return static_cast<float>(std::pow(static_cast<double>(x), static_cast<double>(y)));
}

BigInteger EconomyMath::UpgradeCost(std::string_view base, BigInteger curve, float addition) {
    MultiplyBy(curve, base, ToInt(addition * 100.0f));
    curve /= 100L;
    return curve;
}

void EconomyMath::MultiplyBy(BigInteger& value, std::string_view decimal, int factor) {
    // The table texts are mostly small: multiply the big number once by the small product.
    int64_t small = 0;
    int64_t product = 0;
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), small);
    if (error == std::errc() && end == decimal.data() + decimal.size() &&
        !__builtin_mul_overflow(small, static_cast<int64_t>(factor), &product)) {
        value *= static_cast<long>(product);
        return;
    }
    BigInteger big = BigInteger::Parse(decimal);
    big *= static_cast<long>(factor);
    value *= big;
}

BigInteger EconomyMath::PowerRatio(unsigned long base, int exponent, int64_t factor) {
    if (exponent < 0) throw std::invalid_argument("negative exponent " + std::to_string(exponent));
    const unsigned long e = static_cast<unsigned long>(exponent);
    mpz_class p;
    mpz_class q;
    mpz_ui_pow_ui(p.get_mpz_t(), base, e);
    mpz_ui_pow_ui(q.get_mpz_t(), 100, e);
    mpz_mul_si(p.get_mpz_t(), p.get_mpz_t(), static_cast<long>(factor));
    mpz_mul_ui(q.get_mpz_t(), q.get_mpz_t(), 100);
    mpz_tdiv_q(p.get_mpz_t(), p.get_mpz_t(), q.get_mpz_t());
    return BigInteger(std::move(p));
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
