#pragma once
#include <SDL.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/scene/CameraProjection.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/sdl/FillWorkers.h"

namespace engine {

class Camera;
class GameObject;
class RenderTexture;
class MeshPrimitive;
class ParticleSystem;
class TextLabel;
class TextRasterizer;

// Draws the zoo as the cameras see it: every active MeshPrimitive becomes flat-shaded triangles,
// lit from one direction, sorted back to front and sent through SDL_RenderGeometry.
// Every buffer is kept from frame to frame: once warm a frame allocates nothing here.
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
        workers_.set_parts(FillWorkers::DefaultParts());
    }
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
    // How often the fast path made its list of drawn objects again, and how long it is.
    size_t registryBuilds() const { return registryBuilds_; }
    size_t registryObjects() const { return nodes_.size(); }
    size_t registryShapes() const { return drawables_.size(); }

    // Reference: every shape walked, placed, projected and filled through SDL each frame, as
    // simply as possible; the pictures of the fast path are checked against it.
    enum class Path { Reference, Fast };
    void set_path(Path p) { path_ = p; }
    Path path() const { return path_; }
    // Whether the fast path fills the screen's triangles itself (else through SDL, for comparing
    // the two fills).
    void set_spanFill(bool on) { spanFill_ = on; }
    // How many threads the span fill shares the screen out to, in bands of rows (1: the drawing
    // thread alone). The picture is the same for every count.
    void set_fillThreads(int threads) { workers_.set_parts(threads); }
    int fillThreads() const { return workers_.parts(); }
    // Where SDL's software renderer draws the screen: its headless surface, or the window whose
    // surface it draws into. The fast path fills triangles there itself.
    void set_screenSurface(SDL_Surface* surface, SDL_Window* window) {
        surface_ = surface;
        window_ = window;
    }

    static constexpr Vector3 kLightDirection{-0.35f, -0.85f, 0.4f};
    static constexpr int kSegments = 16;
    static constexpr int kSphereRings = 8;

  private:
    // One camera's view, worked out once per frame.
    struct View : CameraProjection {
        Vector3 forward;
        float nearClip = 0.0f;
        float farClip = 0.0f;
        int cullingMask = -1;
        float width = 0.0f;   // of the target
        float height = 0.0f;  // of the target
        // An orthographic view as one affine map from the world to the screen (the fast path's).
        Matrix4x4 worldToScreen;
        Vector3 ToScreenAffine(Vector3 w) const { return worldToScreen.MultiplyPoint3x4(w); }
    };
    // One primitive's triangles, drawn together: convex shapes with back faces culled never
    // overlap themselves, so sorting whole primitives is enough.
    struct Item {
        size_t first, count;  // triangles
        size_t order;         // hierarchy order, for ties
        bool ground;          // flat quads (ground, roads) go under everything, lowest first
        float height;
        float depth;
    };
    // A shape to draw and where its object is; gathered once a frame for every camera (the
    // reference path).
    struct Placed {
        const MeshPrimitive* primitive;
        int layer;
        const Matrix4x4* toWorld;  // into refWorld_
    };
    // The fast path keeps the drawn part of the scenes as a flat list in hierarchy order, made
    // again only when objects or components come or go or change places in the hierarchy. Each
    // object keeps the placement its world matrix was made from; the matrix is made again only
    // when that or a parent's changed.
    struct Node {
        GameObject* go;
        const Transform* transform;
        const ParticleSystem* particles;  // its own (the nearest one hides the shapes under it)
        int parent;                       // -1 for a root
        int end;                          // one past the last node under it
        Vector3 position{};
        Quaternion rotation{};
        Vector3 scale{};
        Matrix4x4 toWorld;
        int layer = 0;
        bool placed = false;  // toWorld is good for the placement above (and it is active)
        bool moved = false;   // toWorld was made this frame
        bool hidden = false;  // under a particle system that does not play
        bool live = false;    // its shapes are drawn (placed and not hidden) as of the last frame
        int firstDrawable = 0, endDrawable = 0;  // its own shapes in drawables_
    };
    // A shape of the fast path and the box in the world that holds it, kept while neither the
    // object nor the shape's own size changed.
    struct Drawable {
        const MeshPrimitive* primitive;
        int node;
        PrimitiveShape shape = PrimitiveShape::Box;
        Vector3 center{};
        Vector3 size{};
        Vector3 worldCenter{};
        Vector3 worldExtent{};  // half sizes along the world axes
        bool bounded = false;
        bool live = false;  // its object is active and not hidden this frame
        // What it drew in the last view, if it was drawn there: its triangles in
        // keptTriangles_ and what they were made from. Kept while neither changed.
        long long drawnIn = -1;  // the DrawCamera (draws_) it was drawn in
        size_t drawnFirst = 0, drawnCount = 0;
        int drawnSegments = 0;
        PrimitiveShape drawnShape = PrimitiveShape::Box;
        Vector3 drawnCenter{}, drawnSize{};
        Color drawnColor{};
        float drawnHeight = 0.0f, drawnDepth = 0.0f;
    };
    // Shapes by where they stand on the ground, in square cells. A shape changes cells only when
    // it moves, shows or goes; a cell's box holds all of its shapes' boxes, widened as they move
    // in and made tight again in turn.
    struct Cell {
        Vector3 lo{}, hi{};      // empty: lo above hi
        bool unbounded = false;  // a member's box is broken or huge: never left out as a whole
        bool stale = false;      // a member moved or left since the box was last made tight
        int first = 0;           // its members in cellOrder_: [first, first + count)
        int count = 0;
    };
    static constexpr float kCellSize = 16.0f;  // world units
    static constexpr int kGridSide = 32;       // cells a side, wrapping round beyond
    static constexpr size_t kRecheckTurns = 32;
    struct NodeLabel {
        const TextLabel* label;
        int node;
    };
    // Where a shape lands on the screen: its pixel box and its distances from the camera.
    struct ScreenBox {
        float minX, minY, maxX, maxY, minZ, maxZ;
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
    // The fast path's gathering: the list made again when the hierarchy changed, then walked.
    void RebuildRegistry();
    void AddToRegistry(GameObject* go, int parent);
    void PlaceFromRegistry();
    // Splits the walk of nodes_ into `pieces` runs of whole trees.
    void CutWalk(int pieces);
    // One thread's share of the walk: pieces taken in turn, so a thread that starts late leaves
    // its share to the others.
    static void WalkPart(void* self, int part, int parts);
    // The walk of one piece: placements, then (once the cells are known) the shapes that changed.
    void WalkPiece(int piece);
    // The pixel box of a drawable from its world box; false when it cannot be worked out
    // (perspective views, broken placements), so the caller falls back to the exact test.
    bool ScreenBoxOf(Vector3 center, Vector3 extent, ScreenBox& box) const;
    // The world box of a drawable, made again when its object moved or its shape changed; whether
    // it was.
    bool Bound(Drawable& d);
    // Sorts the live drawables into the cells, working out each cell's box.
    void SortIntoCells();
    // After a drawable moved, showed or went: its cell again, and that cell's box widened.
    void Regroup(size_t drawable);
    // cellOrder_ and the cells' ranges from cellOf_.
    void OrderCells();
    // The boxes of the cells in this turn whose members moved or left, made tight again.
    void TightenCells(size_t turn);
    static int CellIndex(Vector3 center);
    // Where one thread's shapes go: triangles and items, its scratch points and what it culled.
    struct Batch {
        std::vector<SDL_Vertex>* triangles = nullptr;
        std::vector<Item>* items = nullptr;
        // The current primitive's points in the world and on the screen (z: distance from the
        // camera).
        std::array<Vector3, kMaxPoints> points{};
        std::array<Vector3, kMaxPoints> screen{};
        size_t culled = 0;
        // Its own lists, for the threads beside the drawing one (which writes straight into
        // triangles_ and items_).
        std::vector<SDL_Vertex> ownTriangles;
        std::vector<Item> ownItems;
    };
    // The fast path's shapes for the current camera, cell by cell: on several threads, pieces of
    // the grid taken in turn, each thread's shapes added after the drawing thread's. Items are
    // sorted by a key no two share, so where a thread put them does not change the picture.
    void GatherFromGrid();
    // The drawing thread's batch: straight into triangles_ and items_.
    Batch& MainBatch();
    static void GatherPart(void* self, int part, int parts);
    void GatherCells(Batch& b, size_t firstCell, size_t endCell);
    // AddItem for a drawable of the fast path: its last triangles again when nothing they were
    // made from changed.
    void AddDrawable(Batch& b, Drawable& d, const Node& n, int segments, size_t order);
    static bool SameView(const View& a, const View& b);
    // A shape's triangles and its place in the painter's order.
    void AddItem(Batch& b, const MeshPrimitive& p, const Matrix4x4& toWorld, int segments, size_t order);
    // `segments` around round shapes (a sphere has half as many rings).
    void AddPrimitive(Batch& b, const MeshPrimitive& p, const Matrix4x4& toWorld, int segments = kSegments);
    // A convex face through out.points at `corners`, facing away from `inside`.
    void AddFace(Batch& out, const int* corners, int count, Color color, Vector3 inside,
                 bool doubleSided) const;
    // Draws the sorted triangles into the target: with the span fill where it can write the
    // pixels itself, through SDL otherwise.
    void SubmitSpans(SDL_Surface* surface, int originX, int originY, int width, int height);
    // SubmitSpans on several threads: bands of rows, taken in turn by whichever thread is free.
    struct SpanJob {
        const SceneRenderer* self;
        SDL_Surface* surface;
        SDL_Rect clip;
        int originX, originY;
        int bands, bandRows;
        std::atomic<int> next{0};
    };
    static void FillBands(void* job, int part, int parts);
    // Rows [row0, row1) of the screen in the clear's colour.
    void ClearRows(SDL_Surface* surface, int row0, int row1) const;
    void DrawLabel(const Camera& cam, const TextLabel& label, int height, TextRasterizer& text);

    // One render texture's pixels on this renderer.
    struct Target {
        Ref<RenderTexture> texture;
        const RenderTexture* key;
        SDL_Texture* sdl;
        int width, height;
    };
    void Submit();
    // The screen's clear the fast path put off: done now unless `covered` (into `screen` when
    // the fill writes it, else through SDL).
    void ClearIfPending(SDL_Surface* screen, bool covered);
    // Whether an opaque shape's triangles cover a view of `width` × `height` pixels.
    bool CoversView(const Item& item, int width, int height) const;

    SDL_Renderer* renderer_;
    FillWorkers workers_;
    SDL_Surface* surface_ = nullptr;
    SDL_Window* window_ = nullptr;
    View view_;
    Vector3 cameraRight_{};
    Vector3 cameraUp_{};
    std::vector<Camera*> cameras_;
    std::vector<Target> targets_;
    std::vector<GameObject*> roots_;
    std::vector<Placed> placed_;
    std::vector<Matrix4x4> refWorld_;
    std::vector<Node> nodes_;
    std::vector<Drawable> drawables_;
    std::vector<NodeLabel> nodeLabels_;
    std::vector<Cell> cells_;
    std::vector<int> cellOf_;                  // per drawable, -1 when not drawn this frame
    std::vector<int> cellOrder_;               // drawables by cell
    bool cellsKnown_ = false;                  // cellOf_ and the cells hold for the last frame's drawables
    bool regroup_ = false;                     // a drawable changed cells this frame
    std::vector<int> walkCuts_;                // where each piece of the walk starts, and the end
    int walkCutsFor_ = 0;                      // pieces walkCuts_ was made for
    std::atomic<int> walkNext_{0};             // the next piece a thread takes
    std::vector<std::vector<int>> changedBy_;  // per piece: drawables whose object changed
    size_t frame_ = 0;
    uint64_t registryHierarchy_ = 0;
    uint64_t registryComponents_ = 0;
    size_t registryBuilds_ = 0;
    bool drawingToScreen_ = false;
    int viewportX_ = 0;
    int viewportY_ = 0;
    std::vector<PlacedLabel> placedLabels_;
    std::vector<SDL_Vertex> triangles_;  // three corners each
    // The triangles of the last DrawCamera that drew any (the keptDraw_-th), its view, and
    // whether this one's view is the same: a shape drawn there whose object and look have not
    // changed since takes its triangles from there.
    std::vector<SDL_Vertex> keptTriangles_;
    View lastView_{};
    long long draws_ = 0;  // DrawCamera calls
    long long keptDraw_ = 0;
    bool sameView_ = false;
    std::vector<Item> items_;
    bool clearRows_ = false;  // the fill clears the screen's rows first, to clearValue_
    Uint32 clearValue_ = 0;
    size_t drawFrom_ = 0;  // the first of items_ the span fill draws: those before are hidden
    std::vector<std::vector<int>> bandItems_;  // items_ reaching into each band, in order
    std::vector<SDL_Vertex> vertices_;
    std::vector<const TextLabel*> labels_;
    // One per thread of the fill (the drawing thread's is the first).
    std::vector<std::unique_ptr<Batch>> batches_;
    std::vector<size_t> gatherCuts_;  // where each piece of the grid starts, and the end
    std::atomic<int> gatherNext_{0};
    Path path_ = Path::Fast;
    bool spanFill_ = true;
    bool clearPending_ = false;
    size_t lastTriangles_ = 0;
    size_t lastCulled_ = 0;
};

}  // namespace engine
