/*
 * Writes an animal's numbers as text: 10101, 1, 0 gives Animal 10101, 1, 0.
 */
#include "game/modules/Animal.h"

#include <fmt/format.h>

std::string Animal::ToString() const {
    return fmt::format("Animal {0}, {1}, {2}", animalID, animalLevel, animalPartNum);
}
