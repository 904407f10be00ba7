#pragma once
#include <string>

// The animal animation state names.
class AnimalAnimation {
  public:
    std::string walkName;
    std::string poseName;
    std::string idleName;

    AnimalAnimation();
    // The pose for a draw above one half, the idle otherwise.
    const std::string& GetRandomName() const;
    const std::string& GetNameForDraw(float draw) const;
};
