/*
 * Converts key codes to names and back through one table indexed by the enumerator's value.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {

namespace {
// The order must match the KeyCode enumerators one for one, as a name's position is its code. A
// missing name still compiles: it shifts the later ones and leaves the last entry blank.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "Escape",    "Return",     "Space",       "Backspace",
    "Tab",        "Delete",    "UpArrow",    "DownArrow",   "LeftArrow",
    "RightArrow", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "Alpha0",     "Alpha1",    "Alpha2",     "Alpha3",      "Alpha4",
    "Alpha5",     "Alpha6",    "Alpha7",     "Alpha8",      "Alpha9",
    "A",          "B",         "C",          "D",           "E",
    "F",          "G",         "H",          "I",           "J",
    "K",          "L",         "M",          "N",           "O",
    "P",          "Q",         "R",          "S",           "T",
    "U",          "V",         "W",          "X",           "Y",
    "Z"};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter because std::tolower is undefined for negative char values.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    // Count and values outside the enum, negative ones included, end up as "?".
    auto i = static_cast<size_t>(key);
    return i < kNames.size() ? kNames[i] : std::string_view("?");
}

// "None" is a known name too, so a result does not by itself mean a real key.
std::optional<KeyCode> ParseKeyCode(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (EqualsIgnoreCase(kNames[i], name)) return static_cast<KeyCode>(i);
    return std::nullopt;
}

}  // namespace engine
