/*
 * Joins the decimal digits of a text in order and parses them as one number, so "-1,234.5" gives
 * 12345.
 */
#include "framework/Parser.h"

#include <string>

BigInteger Parser::StringToBigInteger(std::string_view text) {
    std::string digits;
    digits.reserve(text.size());
    for (char c : text) {
        if (c >= '0' && c <= '9') digits += c;
    }
    if (digits.empty()) return BigInteger();
    return BigInteger::Parse(digits);
}
