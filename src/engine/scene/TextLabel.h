#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

// Text shown in the world (prices over buildings, floating numbers), facing the camera.
class TextLabel : public Behaviour {
  public:
    unsigned framePasses() const override { return 0; }
    std::string text;
    Color color = Color::white();
    // Drawn around the letters so the text reads on any ground; fully transparent draws none. It
    // fades with the text's own alpha.
    Color outline = Color::clear();
    float height = 1.0f;  // world units per line
    Vector3 offset{};

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
