#pragma once
#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera;
class GameObject;
class RenderTexture;
class MeshPrimitive;
class TextLabel;
class TextRasterizer;

// Draws the zoo as the cameras see it: every active MeshPrimitive becomes flat-shaded triangles,
// lit from one direction, sorted back to front and sent through SDL_RenderGeometry.
// Every buffer is kept from frame to frame: once warm a frame allocates nothing here.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Cameras with a target texture draw into it first, each clearing it to its background colour
    // (unless it clears depth only or nothing). Then the screen is cleared to the first screen
    // camera's background colour and every screen camera draws in depth order into its part of the
    // screen; world labels are drawn with `text` when given.
    void Render(int width, int height, TextRasterizer* text = nullptr);
    // The picture the last Render drew into a render texture; null when no camera drew into it.
    SDL_Texture* TextureOf(const RenderTexture* texture) const;
    // Triangles drawn by the last Render, for tests.
    size_t lastTriangleCount() const { return lastTriangles_; }
    // Primitives the last Render left out before building them because they lay wholly off the
    // screen (or wholly outside the clip planes), for tests.
    size_t lastCulledCount() const { return lastCulled_; }

    static constexpr Vector3 kLightDirection{-0.35f, -0.85f, 0.4f};
    static constexpr int kSegments = 16;
    static constexpr int kSphereRings = 8;

  private:
    // One camera's view, worked out once per frame: the same sums as Camera::WorldToScreenPoint
    // without walking the camera's parents for every point.
    struct View {
        Vector3 position;
        Vector3 forward;
        Quaternion inverseRotation;
        bool orthographic = true;
        float orthographicSize = 5.0f;
        float tanHalfFov = 0.0f;
        float aspect = 1.0f;
        float pixelWidth = 0.0f;
        float pixelHeight = 0.0f;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        int cullingMask = -1;
        float width = 0.0f;   // of the target
        float height = 0.0f;  // of the target
        Vector3 ToScreen(Vector3 world) const;
    };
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
    // A shape to draw and where its object is; gathered once a frame for every camera.
    struct Placed {
        const MeshPrimitive* primitive;
        int layer;
        Matrix4x4 toWorld;
    };
    struct PlacedLabel {
        const TextLabel* label;
        int layer;
    };
    // The most points one primitive has: a sphere's rings by its segments, both ends included.
    static constexpr int kMaxPoints = (kSphereRings + 1) * (kSegments + 1);

    // Draws into the current target, whose drawable area is `width` × `height` pixels.
    void DrawCamera(const Camera& cam, int width, int height, TextRasterizer* text);
    // The renderer's texture for a render texture, made (again) when missing or resized.
    SDL_Texture* TargetFor(const RenderTexture& texture);
    // Every drawable shape and label under `go`, in hierarchy order.
    void Collect(GameObject* go, const Matrix4x4& parentToWorld, bool hiddenAbove);
    bool OffScreen(const MeshPrimitive& p, const Matrix4x4& toWorld) const;
    void AddPrimitive(const MeshPrimitive& p, const Matrix4x4& toWorld);
    // A convex face through points_ at `corners`, facing away from `inside`.
    void AddFace(const int* corners, int count, Color color, Vector3 inside, bool doubleSided);
    void DrawLabel(const Camera& cam, const TextLabel& label, int height, TextRasterizer& text);

    // One render texture's pixels on this renderer.
    struct Target {
        Ref<RenderTexture> texture;
        const RenderTexture* key;
        SDL_Texture* sdl;
        int width, height;
    };
    void Submit();

    SDL_Renderer* renderer_;
    View view_;
    std::vector<Camera*> cameras_;
    std::vector<Target> targets_;
    std::vector<GameObject*> roots_;
    std::vector<Placed> placed_;
    std::vector<PlacedLabel> placedLabels_;
    std::vector<Tri> tris_;
    std::vector<Item> items_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<const TextLabel*> labels_;
    // The current primitive's points in the world and on the screen (z: distance from the camera).
    std::array<Vector3, kMaxPoints> points_{};
    std::array<Vector3, kMaxPoints> screen_{};
    size_t lastTriangles_ = 0;
    size_t lastCulled_ = 0;
};

}  // namespace engine
