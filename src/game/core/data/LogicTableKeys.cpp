/*
 * Parses a whole table key as an int, giving nullopt for empty, partly numeric or overflowing
 * text.
 */
#include "game/core/data/LogicTableKeys.h"

#include <charconv>

std::optional<int> ParseTableKey(const std::string& key) {
    const char* begin = key.data();
    const char* end = key.data() + key.size();
    // from_chars accepts no leading plus, so "+7" is read from the 7.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}
