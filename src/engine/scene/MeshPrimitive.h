#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class PrimitiveShape { Box, Cylinder, Cone, Sphere, Quad };

// What the renderer draws for an object: a flat-shaded simple shape in the object's local space.
// Templates describe every model of the zoo with these.
class MeshPrimitive : public Behaviour {
  public:
    PrimitiveShape shape = PrimitiveShape::Box;
    Vector3 center{};
    Vector3 size{1, 1, 1};  // a quad lies in the local XZ plane and uses size.x and size.z
    Color color = Color::white();

    unsigned framePasses() const override { return 0; }

    void LoadFields(const nlohmann::json& fields) override;
    static bool ParseShape(const std::string& name, PrimitiveShape& out);
};

}  // namespace engine
