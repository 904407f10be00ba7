#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector3.h"

namespace engine {

// Text shown in the world (prices over buildings, floating numbers), facing the camera.
class TextLabel : public Behaviour {
  public:
    unsigned framePasses() const override { return 0; }
    std::string text;
    Color color = Color::white();
    float height = 1.0f;  // world units per line
    Vector3 offset{};

    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
