#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {

// A small picture drawn from flat shapes, for sprites that have no file. Points are in the unit
// square of the image (0, 0 bottom left, 1, 1 top right); the image's colour tints every part.
struct SpritePicture {
    struct Part {
        // A fan around points[0]: convex shapes and stars (shapes seen whole from their first point).
        std::vector<Vector2> points;
        Color color;
    };
    std::vector<Part> parts;
};

// The pictures by sprite path. The engine's own are named "builtin/<name>": coin, coins, star,
// income, person, clock, ticket. A game may give its own sprite paths one of them.
class SpritePictures {
  public:
    // The picture for a sprite path (case-insensitive), null when there is none.
    static const SpritePicture* Find(std::string_view path);
    // Makes `path` show the picture at `picturePath`; a later call for the same path replaces it.
    // Returns false (and changes nothing) when `picturePath` names no picture.
    static bool Alias(std::string_view path, std::string_view picturePath);
};

}  // namespace engine
