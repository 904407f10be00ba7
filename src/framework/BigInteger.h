#pragma once
#include <gmpxx.h>

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

// Signed arbitrary-precision integer for every amount of gold, price and cost. Division and
// remainder truncate toward zero; dividing by zero throws instead of ending the process.
class BigInteger {
  public:
    BigInteger() = default;
    template <std::integral T>
    requires(!std::same_as<T, bool>) BigInteger(T v)
        : v_(Convert(v)) {}  // NOLINT: implicit, like any integer
    explicit BigInteger(mpz_class v) : v_(std::move(v)) {}

    // Decimal text: optional surrounding white space, an optional sign, at least one digit.
    // Throws std::runtime_error on anything else.
    static BigInteger Parse(std::string_view text);
    static std::optional<BigInteger> TryParse(std::string_view text);
    // Throws std::runtime_error for a negative exponent.
    static BigInteger Pow(const BigInteger& base, int exponent);
    static BigInteger Abs(const BigInteger& v);

    std::string ToString() const { return v_.get_str(10); }
    // The decimal text into `out`, reusing its storage: no allocation while it has room.
    void ToString(std::string& out) const;
    int Sign() const { return sgn(v_); }
    bool IsZero() const { return sgn(v_) == 0; }
    bool FitsInt64() const;
    // Throws std::runtime_error when the value does not fit.
    int64_t ToInt64() const;
    const mpz_class& value() const { return v_; }
    // For arithmetic done in place, keeping the value's storage.
    mpz_class& value() { return v_; }

    BigInteger operator-() const { return BigInteger(mpz_class(-v_)); }
    BigInteger& operator+=(const BigInteger& o);
    BigInteger& operator-=(const BigInteger& o);
    BigInteger& operator*=(const BigInteger& o);
    BigInteger& operator/=(const BigInteger& o);
    BigInteger& operator%=(const BigInteger& o);
    BigInteger& operator+=(long o);
    BigInteger& operator-=(long o);
    BigInteger& operator*=(long o);
    BigInteger& operator/=(long o);

    friend BigInteger operator+(BigInteger a, const BigInteger& b) {
        a += b;
        return a;
    }
    friend BigInteger operator-(BigInteger a, const BigInteger& b) {
        a -= b;
        return a;
    }
    friend BigInteger operator*(BigInteger a, const BigInteger& b) {
        a *= b;
        return a;
    }
    friend BigInteger operator/(BigInteger a, const BigInteger& b) {
        a /= b;
        return a;
    }
    friend BigInteger operator%(BigInteger a, const BigInteger& b) {
        a %= b;
        return a;
    }
    // Small-integer forms, free of temporaries.
    friend BigInteger operator+(BigInteger a, long b) {
        a += b;
        return a;
    }
    friend BigInteger operator-(BigInteger a, long b) {
        a -= b;
        return a;
    }
    friend BigInteger operator*(BigInteger a, long b) {
        a *= b;
        return a;
    }
    friend BigInteger operator*(long a, BigInteger b) {
        b *= a;
        return b;
    }
    friend BigInteger operator/(BigInteger a, long b) {
        a /= b;
        return a;
    }

    friend bool operator==(const BigInteger& a, const BigInteger& b) { return cmp(a.v_, b.v_) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
        int c = cmp(a.v_, b.v_);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }
    friend bool operator==(const BigInteger& a, long b) { return cmp(a.v_, b) == 0; }
    friend std::strong_ordering operator<=>(const BigInteger& a, long b) {
        int c = cmp(a.v_, b);
        return c < 0 ? std::strong_ordering::less
                     : (c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal);
    }

    friend std::ostream& operator<<(std::ostream& os, const BigInteger& v) { return os << v.ToString(); }

  private:
    static_assert(sizeof(long) == sizeof(int64_t), "64-bit long expected");
    template <std::integral T>
    static mpz_class Convert(T v) {
        if constexpr (std::is_signed_v<T>)
            return mpz_class(static_cast<long>(v));
        else
            return mpz_class(static_cast<unsigned long>(v));
    }

    mpz_class v_;
};
