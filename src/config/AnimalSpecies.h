#pragma once
// The twenty species with their five variants each, shared by the animal table and the animal rows of
// the resource table (a table never reads another table while it fills itself).
#include <array>
#include <string>

namespace Config {

struct AnimalSpecies {
    int ss;                // species number 1 to 20; its enclosure is 1000 + ss
    const char* nameWord;  // name keys are nameWord + "_" + (nameOffset + variant)
    int nameOffset;        // the dinosaur species number their keys on across species
    const char* nameremarks[5];
    const char* picture;  // three-digit picture number
    const char* letters;  // picture letter of each variant
    const char* open[5];
    float moveradius;
    int animallvbase[5];
    float Dvalue[5];

    // Variant v is 1 to 5.
    int AnimalId(int v) const { return 10000 + 100 * ss + v; }
    std::string NameKey(int v) const { return std::string(nameWord) + "_" + std::to_string(nameOffset + v); }
    std::string PictureName(int v) const { return std::string("animal_") + picture + letters[v - 1]; }
};

const std::array<AnimalSpecies, 20>& AllAnimalSpecies();

}  // namespace Config
