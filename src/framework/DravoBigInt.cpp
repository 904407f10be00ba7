#include "framework/DravoBigInt.h"

#include <algorithm>

std::string DravoBigInt::ToDisplay(const BigInteger& value) {
    if (value.Sign() < 0) return "0";
    return ToDisplay(value.ToString());
}

std::string DravoBigInt::ToDisplay(std::string_view digits) {
    const size_t len = digits.size();
    if (len <= static_cast<size_t>(effectiveLen)) return std::string(digits);

    std::string out(digits.substr(0, effectiveLen));
    const size_t r = len % 3;
    if (r != 0) out.insert(r, 1, '.');

    const size_t k = (len + 2) / 3;
    if (k <= 5) {
        out += bigSuffix[k - 1];
        return out;
    }
    // Two letters "aa".."zz", then the same base-26 count simply grows a letter ("zz" -> "baa"),
    // far beyond any amount the game reaches.
    size_t j = k - 6;
    std::string letters;
    do {
        letters += hugeSuffix[j % 26];
        j /= 26;
    } while (j > 0);
    if (letters.size() < 2) letters += hugeSuffix[0];
    std::reverse(letters.begin(), letters.end());
    return out + letters;
}
