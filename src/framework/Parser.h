#pragma once
#include <string_view>

#include "framework/BigInteger.h"

// Reads amounts back from page texts.
class Parser {
  public:
    // Only the decimal digits of the text count (signs, separators, letters and suffixes are
    // dropped); no digits gives 0.
    static BigInteger StringToBigInteger(std::string_view text);
};
