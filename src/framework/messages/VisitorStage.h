/*
 * Lists the two destinations of a spawned visitor and gives their text; a value outside them, such
 * as 2, yields "?".
 */
#pragma once
#include <string_view>

// Where a spawned visitor sets off to.
enum class VisitorStage : int {
    GotoZoo = 0,
    GotoParking = 1,
};

constexpr std::string_view VisitorStageName(VisitorStage stage) {
    switch (stage) {
        case VisitorStage::GotoZoo:
            return "GotoZoo";
        case VisitorStage::GotoParking:
            return "GotoParking";
    }
    return "?";
}
