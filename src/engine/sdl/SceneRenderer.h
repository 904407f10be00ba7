#pragma once
#include <SDL.h>

#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"

namespace engine {

class Camera;
class MeshPrimitive;
class TextLabel;
class TextRasterizer;

// Draws the zoo as the cameras see it: every active MeshPrimitive becomes flat-shaded triangles,
// lit from one direction, sorted back to front and sent through SDL_RenderGeometry.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

    // Clears to the first camera's background colour and draws every camera in depth order;
    // world labels are drawn with `text` when given.
    void Render(int width, int height, TextRasterizer* text = nullptr);
    // Triangles drawn by the last Render, for tests.
    size_t lastTriangleCount() const { return lastTriangles_; }

    static constexpr Vector3 kLightDirection{-0.35f, -0.85f, 0.4f};

  private:
    struct Tri {
        SDL_Vertex v[3];
    };
    // One primitive's triangles, drawn together: convex shapes with back faces culled never
    // overlap themselves, so sorting whole primitives is enough.
    struct Item {
        size_t first, count;
        bool ground;  // flat quads (ground, roads) go under everything, lowest first
        float height;
        float depth;
    };
    void DrawCamera(const Camera& cam, int width, int height, TextRasterizer* text);
    void DrawLabel(const Camera& cam, const TextLabel& label, int height, TextRasterizer& text);
    void AddPrimitive(const Camera& cam, const MeshPrimitive& p, int height);
    void AddFace(const Camera& cam, const Vector3* world, int count, Color color, Vector3 inside,
                 bool doubleSided, int height);

    SDL_Renderer* renderer_;
    std::vector<Tri> tris_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<Vector3> scratch_;
    size_t lastTriangles_ = 0;
};

}  // namespace engine
