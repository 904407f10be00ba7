/*
 * Holds the mini-game's level rows and turns a level's diamond reward text into a number. InitData
 * stores the reward as raw text; DiamondRewardRange::Parse later splits it with the help of
 * ParseInt32, and Draw picks a value from the result. A malformed reward therefore goes unnoticed
 * while the table is filled and is logged only when it is parsed.
 */
#include "config/gamechapterConfig.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

namespace Config {

gamechapterCell::gamechapterCell(int animalnum, int animalmax, int roadnum, std::vector<int> laneweight,
                                 int speedstar, int speedend, int Intervalstar, int Intervalend, int win,
                                 int lose, int firstgoldreward, int repeatgoldreward,
                                 std::string diamondreward, int firstdropward, int firstdropnum,
                                 int repeatdropward, int warddouble, std::string decorate1,
                                 std::string decorate2, std::string decorate3, std::string road,
                                 std::string ground, std::string scene)
    : animalnum(animalnum),
      animalmax(animalmax),
      roadnum(roadnum),
      laneweight(std::move(laneweight)),
      speedstar(speedstar),
      speedend(speedend),
      Intervalstar(Intervalstar),
      Intervalend(Intervalend),
      win(win),
      lose(lose),
      firstgoldreward(firstgoldreward),
      repeatgoldreward(repeatgoldreward),
      diamondreward(std::move(diamondreward)),
      firstdropward(firstdropward),
      firstdropnum(firstdropnum),
      repeatdropward(repeatdropward),
      warddouble(warddouble),
      decorate1(std::move(decorate1)),
      decorate2(std::move(decorate2)),
      decorate3(std::move(decorate3)),
      road(std::move(road)),
      ground(std::move(ground)),
      scene(std::move(scene)) {}

namespace {

constexpr const char* kDiamondParseError = "解析当前钻石数量报错";

// Compares plain characters and so, unlike std::isspace, depends on no locale and is well defined
// for negative char values.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Whole 32-bit number with optional surrounding blanks and sign; anything else is no number.
std::optional<int> ParseInt32(std::string_view s) {
    // std::from_chars skips no blanks itself, so they are removed first.
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    // std::from_chars accepts a minus but no plus. After removing the plus a digit must follow,
    // otherwise "+-5" would pass as -5.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    }
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The error code covers empty text and values beyond 32 bits; the end check rejects trailing
    // characters, as in "12a".
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

DiamondRewardRange DiamondRewardRange::Parse(const std::string& text) {
    const std::string_view all(text);
    const size_t bar = all.find('|');
    // Without a bar, find gives npos and substr then takes the whole text: "5" yields min 5 and
    // max 0, and Draw returns 5.
    const std::string_view first = all.substr(0, bar);
    DiamondRewardRange range;
    if (auto a = ParseInt32(first)) {
        range.min = *a;
    } else {
        // The field keeps its default of 0 and parsing goes on, so "x|10" still gives 0 to 10.
        engine::Debug::LogError(std::string(first) + kDiamondParseError);
    }
    std::optional<int> b;
    if (bar != std::string_view::npos) {
        std::string_view second = all.substr(bar + 1);
        // Text after a second bar is ignored: "5|10|7" reads as 5 and 10.
        second = second.substr(0, second.find('|'));
        b = ParseInt32(second);
    }
    if (b) {
        range.max = *b;
    } else {
        engine::Debug::LogError(kDiamondParseError);
    }
    return range;
}

int DiamondRewardRange::Draw() const {
    // Also covers equal ends, which would leave nothing to draw once the upper end is excluded.
    if (max <= min) return min;
    return engine::Random::Range(min, max);
}

void gamechapterConfig::InitData() {
    AllData = {};
    // The rows differ only in animalnum, laneweight, diamondreward and the three decorations. Each
    // laneweight list has six entries, equal to roadnum, and the weight moves towards the later
    // entries as the levels rise.
    AddRow("1", 5, 0, 6, std::vector<int>{6, 2, 1, 1, 0, 0}, 5, 10, 2, 5, 1, 0, 120, 0, "1|3", 50, 5, 0, 2,
           "Little_scene01_001", "Little_scene01_002", "Little_scene01_003", "lu01", "shuimian", "lu_01_2");
    AddRow("2", 10, 0, 6, std::vector<int>{1, 2, 3, 3, 1, 0}, 5, 10, 2, 5, 1, 0, 120, 0, "5|10", 50, 5, 0, 2,
           "Little_scene01_002", "Little_scene01_003", "Little_scene01_004", "lu01", "shuimian", "lu_01_2");
    AddRow("3", 15, 0, 6, std::vector<int>{0, 1, 2, 3, 3, 1}, 5, 10, 2, 5, 1, 0, 120, 0, "10|20", 50, 5, 0, 2,
           "Little_scene01_003", "Little_scene01_004", "Little_scene01_005", "lu01", "shuimian", "lu_01_2");
    AddRow("4", 20, 0, 6, std::vector<int>{0, 0, 2, 4, 2, 2}, 5, 10, 2, 5, 1, 0, 120, 0, "15|30", 50, 5, 0, 2,
           "Little_scene01_001", "Little_scene01_003", "Little_scene01_005", "lu01", "shuimian", "lu_01_2");
    AddRow("5", 25, 0, 6, std::vector<int>{0, 0, 0, 2, 3, 5}, 5, 10, 2, 5, 1, 0, 120, 0, "20|40", 50, 5, 0, 2,
           "Little_scene01_002", "Little_scene01_004", "Little_scene01_005", "lu01", "shuimian", "lu_01_2");
}

}  // namespace Config
