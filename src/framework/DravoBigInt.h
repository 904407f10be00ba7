#pragma once
#include <string>
#include <string_view>

#include "framework/BigInteger.h"

// Short display of an amount: three significant digits (truncated) and a suffix.
class DravoBigInt {
  public:
    static constexpr int effectiveLen = 3;
    // The leading space is never shown.
    static constexpr char bigSuffix[5] = {' ', 'K', 'M', 'B', 'T'};
    static constexpr std::string_view hugeSuffix = "abcdefghijklmnopqrstuvwxyz";

    // "0" for a negative value.
    static std::string ToDisplay(const BigInteger& value);
    // `digits`: decimal digits without sign or separators.
    static std::string ToDisplay(std::string_view digits);
};
