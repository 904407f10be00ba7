/*
 * Reads a shape, centre, size and colour from JSON content into the component's public fields,
 * leaving the current value in place as the default for what the content does not give.
 */
#include "engine/scene/MeshPrimitive.h"

#include "engine/core/Debug.h"
#include "engine/core/JsonFields.h"

namespace engine {

// Names match exactly, case included, and `out` is written only on a match: "box" gives Box, while
// "Box" returns false and leaves the caller's shape alone.
bool MeshPrimitive::ParseShape(const std::string& name, PrimitiveShape& out) {
    struct Entry {
        const char* name;
        PrimitiveShape shape;
    };
    static constexpr Entry kShapes[] = {{"box", PrimitiveShape::Box},
                                        {"cylinder", PrimitiveShape::Cylinder},
                                        {"cone", PrimitiveShape::Cone},
                                        {"sphere", PrimitiveShape::Sphere},
                                        {"quad", PrimitiveShape::Quad}};
    for (const Entry& e : kShapes)
        if (name == e.name) {
            out = e.shape;
            return true;
        }
    return false;
}

void MeshPrimitive::LoadFields(const nlohmann::json& f) {
    std::string s = fields::Read<std::string>(f, "shape", "");
    // An empty name is skipped silently; an unknown one is logged and the earlier shape stays.
    if (!s.empty() && !ParseShape(s, shape)) Debug::LogError("MeshPrimitive: unknown shape '" + s + "'");
    center = fields::ReadVector3(f, "center", center);
    size = fields::ReadVector3(f, "size", size);
    color = fields::ReadColor(f, "color", color);
}

}  // namespace engine
