#include "game/core/economy/EconomyMath.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {
// Every power of 100 that fits a machine word: up to there the division is by a single word.
constexpr int64_t kPowersOf100[] = {
    1,           100,           10000,           1000000,           100000000,
    10000000000, 1000000000000, 100000000000000, 10000000000000000, 1000000000000000000,
};
constexpr int kWordPowersOf100 = static_cast<int>(std::size(kPowersOf100));

__extension__ typedef __int128 Int128;

void CheckExponents(const PowerCurve& curve) {
    for (int e : {curve.exponent, curve.divisorExponent}) {
        if (e < 0) throw std::invalid_argument("negative exponent " + std::to_string(e));
    }
}

// base^exponent, when it fits a signed word.
bool WordPower(unsigned long base, int exponent, int64_t& out) {
    // From 2^63 on a power of any base from 2 up overflows.
    if (base > static_cast<unsigned long>(std::numeric_limits<int64_t>::max()) ||
        (base >= 2 && exponent >= 63))
        return false;
    int64_t square = static_cast<int64_t>(base);
    int64_t result = 1;
    for (unsigned e = static_cast<unsigned>(exponent);;) {
        if ((e & 1) != 0 && __builtin_mul_overflow(result, square, &result)) return false;
        e >>= 1;
        if (e == 0) break;
        // Needed by a higher bit of the exponent: overflowing here means the power overflows.
        if (__builtin_mul_overflow(square, square, &square)) return false;
    }
    out = result;
    return true;
}

// The curve in a machine word, when every step of it fits one. Small levels stay there, where
// big-number calls would cost more than the arithmetic itself.
bool WordCurve(const PowerCurve& curve, int64_t& out) {
    int64_t v = 0;
    if (!WordPower(curve.base, curve.exponent, v) || __builtin_mul_overflow(v, curve.factor, &v))
        return false;
    // A divisor beyond a word exceeds every word-sized dividend: the quotient truncates to 0.
    v = curve.divisorExponent < kWordPowersOf100 ? v / kPowersOf100[curve.divisorExponent] : 0;
    return !__builtin_add_overflow(v, static_cast<int64_t>(curve.addend), &out);
}

void AddSigned(mpz_class& r, long addend) {
    if (addend > 0)
        mpz_add_ui(r.get_mpz_t(), r.get_mpz_t(), static_cast<unsigned long>(addend));
    else if (addend < 0)
        mpz_sub_ui(r.get_mpz_t(), r.get_mpz_t(), -static_cast<unsigned long>(addend));
}

// The curve into r, grown once to hold the power, the factor and the table factors multiplied in
// afterwards; room it already has is kept.
void EvaluateInto(mpz_class& r, const PowerCurve& curve) {
    const unsigned long e = static_cast<unsigned long>(curve.exponent);
    const mp_bitcnt_t powerBits = static_cast<mp_bitcnt_t>(std::bit_width(curve.base)) * e;
    const mp_bitcnt_t needed = powerBits + 512;
    if (static_cast<mp_bitcnt_t>(r.get_mpz_t()->_mp_alloc) * GMP_NUMB_BITS < needed)
        mpz_realloc2(r.get_mpz_t(), needed);
    mpz_ui_pow_ui(r.get_mpz_t(), curve.base, e);
    if (curve.factor != 1) mpz_mul_si(r.get_mpz_t(), r.get_mpz_t(), static_cast<long>(curve.factor));
    if (curve.divisorExponent < kWordPowersOf100) {
        mpz_tdiv_q_ui(r.get_mpz_t(), r.get_mpz_t(),
                      static_cast<unsigned long>(kPowersOf100[curve.divisorExponent]));
    } else {
        // Kept between calls: as large as the power, and needed only for this division.
        thread_local mpz_class divisor;
        mpz_ui_pow_ui(divisor.get_mpz_t(), 100, static_cast<unsigned long>(curve.divisorExponent));
        mpz_tdiv_q(r.get_mpz_t(), r.get_mpz_t(), divisor.get_mpz_t());
    }
    AddSigned(r, curve.addend);
}

// value × product / 100 + addend, truncating, when the result fits a word. Two words multiply
// into 126 bits at most.
std::optional<int64_t> WordScale(int64_t value, int64_t product, long addend) {
    const Int128 scaled = static_cast<Int128>(value) * product / 100 + addend;
    if (scaled < std::numeric_limits<int64_t>::min() || scaled > std::numeric_limits<int64_t>::max())
        return std::nullopt;
    return static_cast<int64_t>(scaled);
}

// column × factor as one word, when it fits.
bool WordProduct(const DecimalFactor& column, int factor, int64_t& out) {
    return column.fits && !__builtin_mul_overflow(column.small, static_cast<int64_t>(factor), &out);
}

void MultiplyInto(mpz_class& r, const DecimalFactor& column, int factor) {
    int64_t product = 0;
    if (WordProduct(column, factor, product)) {
        mpz_mul_si(r.get_mpz_t(), r.get_mpz_t(), static_cast<long>(product));
        return;
    }
    if (column.fits) {
        // The column fits a word, only its product with the factor does not.
        mpz_mul_si(r.get_mpz_t(), r.get_mpz_t(), static_cast<long>(column.small));
    } else {
        // Not a number: Parse refuses it with its own message.
        if (!column.big) BigInteger::Parse(column.text);
        mpz_mul(r.get_mpz_t(), r.get_mpz_t(), column.big->value().get_mpz_t());
    }
    mpz_mul_si(r.get_mpz_t(), r.get_mpz_t(), static_cast<long>(factor));
}

}  // namespace

DecimalFactor::DecimalFactor(std::string_view decimal) : text(decimal) {
    const auto [end, error] = std::from_chars(decimal.data(), decimal.data() + decimal.size(), small);
    fits = error == std::errc() && end == decimal.data() + decimal.size();
    if (!fits) big = BigInteger::TryParse(decimal);
}

BigInteger EconomyMath::Evaluate(const PowerCurve& curve) {
    BigInteger r;
    EvaluateTo(r, curve);
    return r;
}

void EconomyMath::EvaluateTo(BigInteger& out, const PowerCurve& curve) {
    CheckExponents(curve);
    int64_t word = 0;
    if (WordCurve(curve, word)) {
        mpz_set_si(out.value().get_mpz_t(), word);
        return;
    }
    EvaluateInto(out.value(), curve);
}

BigInteger EconomyMath::ScaledCurve(const PowerCurve& curve, const DecimalFactor& column, int factor,
                                    long addend) {
    BigInteger r;
    ScaledCurveTo(r, curve, column, factor, addend);
    return r;
}

void EconomyMath::ScaledCurveTo(BigInteger& out, const PowerCurve& curve, const DecimalFactor& column,
                                int factor, long addend) {
    CheckExponents(curve);
    mpz_class& r = out.value();
    int64_t product = 0;
    const bool wordProduct = WordProduct(column, factor, product);
    int64_t value = 0;
    if (wordProduct && WordCurve(curve, value)) {
        if (const std::optional<int64_t> scaled = WordScale(value, product, addend)) {
            mpz_set_si(r.get_mpz_t(), *scaled);
            return;
        }
    }
    EvaluateInto(r, curve);
    // The curve's quotient is far smaller than its powers and mostly fits a word: finish there.
    if (wordProduct && mpz_fits_slong_p(r.get_mpz_t()) != 0) {
        if (const std::optional<int64_t> scaled = WordScale(mpz_get_si(r.get_mpz_t()), product, addend)) {
            mpz_set_si(r.get_mpz_t(), *scaled);
            return;
        }
    }
    MultiplyInto(r, column, factor);
    mpz_tdiv_q_ui(r.get_mpz_t(), r.get_mpz_t(), 100);
    AddSigned(r, addend);
}

void EconomyMath::MultiplyBy(BigInteger& value, const DecimalFactor& column, int factor) {
    MultiplyInto(value.value(), column, factor);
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
