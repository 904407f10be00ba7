/*
 * Implements decimal conversion and in-place arithmetic on top of GMP's mpz_class. TryParse does
 * the parsing and reports bad text as nullopt, which Parse turns into an exception. The binary
 * operators in the header are built on the compound ones here, so the zero checks in these
 * divisions cover them too.
 */
#include "framework/BigInteger.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

[[noreturn]] void DivideByZero() {
    throw std::runtime_error("BigInteger: division by zero");
}

}  // namespace

std::optional<BigInteger> BigInteger::TryParse(std::string_view text) {
    // The range [b, e) is what remains to be read: " -42 " narrows to "-42", then b steps over the
    // sign and leaves "42".
    size_t b = 0, e = text.size();
    while (b < e && IsSpace(text[b]))
        ++b;
    while (e > b && IsSpace(text[e - 1]))
        --e;
    if (b == e) return std::nullopt;
    bool negative = false;
    if (text[b] == '+' || text[b] == '-') {
        negative = text[b] == '-';
        ++b;
    }
    // A lone sign such as "+" ends here, with no digit after it.
    if (b == e) return std::nullopt;
    // Checked here because GMP itself skips white space between digits.
    for (size_t i = b; i < e; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    mpz_class v;
    v.set_str(std::string(text.substr(b, e - b)), 10);
    // The sign is applied afterwards because GMP's own parser rejects a leading plus. "-0" gives
    // plain zero.
    if (negative) v = -v;
    return BigInteger(std::move(v));
}

BigInteger BigInteger::Parse(std::string_view text) {
    std::optional<BigInteger> v = TryParse(text);
    if (!v) throw std::runtime_error("BigInteger: not a decimal integer: \"" + std::string(text) + "\"");
    return std::move(*v);
}

void BigInteger::ToString(std::string& out) const {
    // sizeinbase may count one digit too many; add room for the sign and the terminator.
    const size_t room = mpz_sizeinbase(v_.get_mpz_t(), 10) + 2;
    // The 16 spare characters let somewhat longer values reuse the buffer later.
    if (out.capacity() < room) out.reserve(room + 16);
    out.resize(room);
    mpz_get_str(out.data(), 10, v_.get_mpz_t());
    // For -999 the digit count is 3 or 4, so room is 5 or 6; the text and its terminator take 5,
    // and this cut leaves 4.
    out.resize(std::strlen(out.c_str()));
}

BigInteger BigInteger::Pow(const BigInteger& base, int exponent) {
    if (exponent < 0) throw std::runtime_error("BigInteger: negative exponent " + std::to_string(exponent));
    mpz_class r;
    // The check above must come first: cast to unsigned, -1 would be an enormous exponent. An
    // exponent of 0 gives 1, even for base 0.
    mpz_pow_ui(r.get_mpz_t(), base.v_.get_mpz_t(), static_cast<unsigned long>(exponent));
    return BigInteger(std::move(r));
}

BigInteger BigInteger::Abs(const BigInteger& v) {
    return BigInteger(mpz_class(abs(v.v_)));
}

bool BigInteger::FitsInt64() const {
    // Equivalent to a 64-bit test because the header asserts that long has the size of int64_t.
    return v_.fits_slong_p();
}

int64_t BigInteger::ToInt64() const {
    if (!FitsInt64()) throw std::runtime_error("BigInteger: " + ToString() + " does not fit in 64 bits");
    return v_.get_si();
}

BigInteger& BigInteger::operator+=(const BigInteger& o) {
    v_ += o.v_;
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& o) {
    v_ -= o.v_;
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& o) {
    v_ *= o.v_;
    return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& o) {
    if (o.IsZero()) DivideByZero();
    // GMP allows the result to be one of the operands. -7 / 2 gives -3, not -4.
    mpz_tdiv_q(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& o) {
    if (o.IsZero()) DivideByZero();
    // The remainder takes the dividend's sign: -7 % 2 is -1, matching -3 * 2 - 1 = -7.
    mpz_tdiv_r(v_.get_mpz_t(), v_.get_mpz_t(), o.v_.get_mpz_t());
    return *this;
}

BigInteger& BigInteger::operator+=(long o) {
    v_ += o;
    return *this;
}

BigInteger& BigInteger::operator-=(long o) {
    v_ -= o;
    return *this;
}

BigInteger& BigInteger::operator*=(long o) {
    v_ *= o;
    return *this;
}

BigInteger& BigInteger::operator/=(long o) {
    if (o == 0) DivideByZero();
    // Truncating toward zero for either sign of the divisor.
    if (o > 0) {
        // This GMP call takes an unsigned divisor, so negative ones go through the BigInteger
        // form, which also avoids negating the smallest long, an overflow.
        mpz_tdiv_q_ui(v_.get_mpz_t(), v_.get_mpz_t(), static_cast<unsigned long>(o));
    } else {
        *this /= BigInteger(o);
    }
    return *this;
}
