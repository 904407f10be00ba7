#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/MeshPrimitive.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TextLabel.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/SpanFill.h"
#include "engine/sdl/TextRasterizer.h"

namespace engine {

namespace {
constexpr float kAmbient = 0.5f;
constexpr int kSegments = SceneRenderer::kSegments;
constexpr int kRings = SceneRenderer::kSphereRings;

SDL_Color ToSdl(Color c, float shade) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r * shade), ch(c.g * shade), ch(c.b * shade), ch(c.a)};
}

// Round shapes on a unit radius, worked out once for each level of detail: every cylinder and
// sphere scales these. A sphere of n segments has n / 2 rings.
constexpr int kLevels[] = {4, 6, 8, 12, kSegments};
constexpr int kLevelCount = static_cast<int>(std::size(kLevels));

struct UnitShape {
    int segments = 0;
    float cosine[kSegments];
    float sine[kSegments];
    // x: cos(phi) cos(theta), y: sin(phi), z: cos(phi) sin(theta); rings from the bottom pole.
    Vector3 sphere[kRings + 1][kSegments + 1];
};

const UnitShape& Unit(int segments) {
    static const auto shapes = [] {
        std::array<UnitShape, kLevelCount> all{};
        for (int level = 0; level < kLevelCount; ++level) {
            UnitShape& u = all[static_cast<size_t>(level)];
            const int n = kLevels[level];
            const int rings = n / 2;
            u.segments = n;
            for (int i = 0; i < n; ++i) {
                float a = static_cast<float>(i) * 2.0f * Mathf::PI / static_cast<float>(n);
                u.cosine[i] = std::cos(a);
                u.sine[i] = std::sin(a);
            }
            for (int ring = 0; ring <= rings; ++ring)
                for (int seg = 0; seg <= n; ++seg) {
                    float phi =
                        Mathf::PI * static_cast<float>(ring) / static_cast<float>(rings) - Mathf::PI / 2;
                    float th = 2.0f * Mathf::PI * static_cast<float>(seg) / static_cast<float>(n);
                    u.sphere[ring][seg] = {std::cos(phi) * std::cos(th), std::sin(phi),
                                           std::cos(phi) * std::sin(th)};
                }
        }
        return all;
    }();
    for (const UnitShape& u : shapes)
        if (u.segments >= segments) return u;
    return shapes.back();
}

// Segments enough for a round shape whose largest radius covers `pixels`: the outline strays
// from the true curve by r (1 − cos(π / n)), kept under a third of a pixel, and the facets'
// shades stay too small to tell apart; shapes bigger than ten pixels keep them all.
int SegmentsFor(float pixels) {
    if (pixels <= 1.0f) return 4;
    if (pixels <= 2.5f) return 6;
    if (pixels <= 5.0f) return 8;
    if (pixels <= 10.0f) return 12;
    return kSegments;
}

// Whether [lo, hi) holds a pixel's sample point (k + SpanFill::kSample): fills cover only the
// pixels whose sample points they hold, so a piece narrower than that draws nothing.
inline bool HoldsSample(float lo, float hi) {
    return std::ceil(lo - SpanFill::kSample) < std::ceil(hi - SpanFill::kSample);
}

// Changes of parents and scenes, not of active flags.
uint64_t StructureEpoch() {
    return GameObject::hierarchyEpoch() - GameObject::activeFlagEpoch();
}

// Exactly equal (Vector3's == allows for rounding): a cached matrix must follow every move.
inline bool Same(Vector3 a, Vector3 b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// a · b for matrices whose last rows are 0 0 0 1 (placements): the last row is left as it is.
Matrix4x4 Affine(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
        r.m[i][3] += a.m[i][3];
    }
    return r;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Index of a sphere point in the primitive's point list.
constexpr int SpherePoint(int ring, int seg, int segments) {
    return ring * (segments + 1) + seg;
}
}  // namespace

SceneRenderer::~SceneRenderer() {
    for (Target& t : targets_)
        SDL_DestroyTexture(t.sdl);
}

SDL_Texture* SceneRenderer::TextureOf(const RenderTexture* texture) const {
    for (const Target& t : targets_)
        if (t.key == texture && t.texture.get() == texture) return t.sdl;
    return nullptr;
}

SDL_Texture* SceneRenderer::TargetFor(const RenderTexture& texture) {
    for (Target& t : targets_) {
        if (t.key != &texture || t.texture.get() != &texture) continue;
        if (t.width == texture.width() && t.height == texture.height()) return t.sdl;
        SDL_DestroyTexture(t.sdl);
        t.sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                  texture.width(), texture.height());
        t.width = texture.width();
        t.height = texture.height();
        if (t.sdl) SDL_SetTextureBlendMode(t.sdl, SDL_BLENDMODE_BLEND);
        return t.sdl;
    }
    SDL_Texture* sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                         texture.width(), texture.height());
    if (!sdl) return nullptr;
    SDL_SetTextureBlendMode(sdl, SDL_BLENDMODE_BLEND);
    targets_.push_back({Ref<RenderTexture>(const_cast<RenderTexture*>(&texture)), &texture, sdl,
                        texture.width(), texture.height()});
    return sdl;
}

void SceneRenderer::Render(int width, int height, TextRasterizer* text) {
    Camera::GetAllCameras(cameras_);
    std::sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    // Pictures of render textures that are gone.
    for (size_t i = 0; i < targets_.size();) {
        if (targets_[i].texture.get() != nullptr) {
            ++i;
            continue;
        }
        SDL_DestroyTexture(targets_[i].sdl);
        targets_.erase(targets_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    lastTriangles_ = 0;
    lastCulled_ = 0;
    // Where every shape is does not depend on the camera: one walk serves them all.
    placed_.clear();
    placedLabels_.clear();
    refWorld_.clear();
    if (!cameras_.empty() && path_ == Path::Fast) {
        PlaceFromRegistry();
    } else if (!cameras_.empty()) {
        // The loaded scenes: the active one, then the persistent one.
        const Engine& engine = Engine::Get();
        for (const Scene* s : {engine.activeScene(), engine.persistentScene()})
            if (s) {
                s->GetRootGameObjects(roots_);
                for (GameObject* root : roots_)
                    Collect(root, Matrix4x4::identity(), false);
            }
        // The matrices are all made by now: the shapes point at them.
        size_t next = 0;
        for (Placed& placed : placed_)
            placed.toWorld = &refWorld_[next++];
    }
    // Off-screen pictures first, so the interface drawn after the zoo shows this frame's.
    for (Camera* c : cameras_) {
        const RenderTexture* target = c->targetTexture();
        if (!target) continue;
        SDL_Texture* sdl = TargetFor(*target);
        if (!sdl || SDL_SetRenderTarget(renderer_, sdl) != 0) continue;
        drawingToScreen_ = false;
        if (c->clearFlags() == CameraClearFlags::Skybox || c->clearFlags() == CameraClearFlags::SolidColor) {
            const Color bg = c->backgroundColor();
            const float alpha = c->clearFlags() == CameraClearFlags::Skybox ? 1.0f : bg.a;
            SDL_Color col = ToSdl({bg.r, bg.g, bg.b, alpha}, 1.0f);
            SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
            SDL_RenderClear(renderer_);
        }
        DrawCamera(*c, target->width(), target->height(), text);
    }
    SDL_SetRenderTarget(renderer_, nullptr);

    const Camera* first = nullptr;
    for (const Camera* c : cameras_)
        if (!c->targetTexture()) {
            first = c;
            break;
        }
    Color bg = first ? first->backgroundColor() : Color{0.15f, 0.35f, 0.2f, 1};
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    // The fast path clears the screen with the first camera's drawing, and not at all when the
    // first thing it fills covers the screen (the zoo's ground does).
    clearPending_ = path_ == Path::Fast && spanFill_;
    if (!clearPending_) SDL_RenderClear(renderer_);
    for (Camera* c : cameras_) {
        if (c->targetTexture()) continue;
        const Rect r = c->pixelRect();
        if (r.width < 1.0f || r.height < 1.0f) continue;
        const bool whole = r.x == 0.0f && r.y == 0.0f && static_cast<int>(r.width) == width &&
                           static_cast<int>(r.height) == height;
        drawingToScreen_ = true;
        if (whole) {
            viewportX_ = viewportY_ = 0;
            DrawCamera(*c, width, height, text);
            continue;
        }
        // Its part of the screen; SDL counts rows from the top.
        SDL_Rect viewport{static_cast<int>(r.x), height - static_cast<int>(r.y + r.height),
                          static_cast<int>(r.width), static_cast<int>(r.height)};
        SDL_RenderSetViewport(renderer_, &viewport);
        viewportX_ = viewport.x;
        viewportY_ = viewport.y;
        DrawCamera(*c, viewport.w, viewport.h, text);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
    ClearIfPending(nullptr, false);
}

void SceneRenderer::ClearIfPending(SDL_Surface* screen, bool covered) {
    if (!clearPending_) return;
    clearPending_ = false;
    if (covered) return;
    if (screen) {
        Uint8 r = 0, g = 0, b = 0, a = 0;
        SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
        SDL_FillRect(screen, nullptr, SDL_MapRGBA(screen->format, r, g, b, a));
    } else {
        // The viewport is left as it is: a clear takes the whole target anyway.
        SDL_RenderClear(renderer_);
    }
}

bool SceneRenderer::CoversView(const Item& item, int width, int height) const {
    if (item.count == 0 || triangles_[item.first * 3].color.a != 255) return false;
    // A convex shape holding the corners a pixel beyond the view holds the whole view.
    const SDL_FPoint corners[4] = {{-1.0f, -1.0f},
                                   {static_cast<float>(width) + 2.0f, -1.0f},
                                   {-1.0f, static_cast<float>(height) + 2.0f},
                                   {static_cast<float>(width) + 2.0f, static_cast<float>(height) + 2.0f}};
    auto side = [](SDL_FPoint a, SDL_FPoint b, SDL_FPoint p) {
        return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    };
    for (const SDL_FPoint& p : corners) {
        bool inside = false;
        for (size_t t = item.first; t < item.first + item.count && !inside; ++t) {
            const SDL_FPoint a = triangles_[t * 3].position, b = triangles_[t * 3 + 1].position,
                             c = triangles_[t * 3 + 2].position;
            const float s0 = side(a, b, p), s1 = side(b, c, p), s2 = side(c, a, p);
            inside = (s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0);
        }
        if (!inside) return false;
    }
    return true;
}

void SceneRenderer::Collect(GameObject* go, const Matrix4x4& parentToWorld, bool hidden) {
    if (!go->activeSelf()) return;
    const Transform* t = go->transform();
    const Matrix4x4 toWorld =
        parentToWorld * Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale());
    const auto& components = go->components();
    // Shapes under a particle system are its particles: shown only while the nearest one plays.
    for (const auto& c : components)
        if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get()); ps && !c->destroyRequested()) {
            hidden = !ps->isPlaying();
            break;
        }
    for (const auto& c : components) {
        if (c->destroyRequested()) continue;
        if (auto* p = dynamic_cast<const MeshPrimitive*>(c.get())) {
            if (p->enabled() && !hidden) {
                refWorld_.push_back(toWorld);
                placed_.push_back({p, go->layer(), nullptr});
            }
        } else if (auto* l = dynamic_cast<const TextLabel*>(c.get())) {
            if (l->enabled() && !l->text.empty() && l->color.a > 0.0f)
                placedLabels_.push_back({l, go->layer()});
        }
    }
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), toWorld, hidden);
}

void SceneRenderer::RebuildRegistry() {
    nodes_.clear();
    drawables_.clear();
    nodeLabels_.clear();
    cells_.resize(static_cast<size_t>(kGridSide) * kGridSide);
    const Engine& engine = Engine::Get();
    for (const Scene* s : {engine.activeScene(), engine.persistentScene()})
        if (s) {
            s->GetRootGameObjects(roots_);
            for (GameObject* root : roots_)
                AddToRegistry(root, -1);
        }
    // Pools keep adding copies for a long while: room to spare keeps the next lists from
    // allocating while they grow.
    auto roomFor = [](auto& list) {
        if (list.capacity() < list.size() + list.size() / 4) list.reserve(list.size() * 2);
    };
    roomFor(nodes_);
    roomFor(drawables_);
    roomFor(nodeLabels_);
    if (cellOf_.capacity() < drawables_.capacity()) {
        cellOf_.reserve(drawables_.capacity());
        cellOrder_.reserve(drawables_.capacity());
    }
    cellsKnown_ = false;
    walkCutsFor_ = 0;
    registryHierarchy_ = StructureEpoch();
    registryComponents_ = GameObject::componentEpoch();
    ++registryBuilds_;
}

void SceneRenderer::AddToRegistry(GameObject* go, int parent) {
    const int index = static_cast<int>(nodes_.size());
    nodes_.push_back({go, go->transform(), nullptr, parent, index + 1});
    nodes_.back().firstDrawable = static_cast<int>(drawables_.size());
    for (const auto& c : go->components()) {
        if (c->destroyRequested()) continue;
        if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
            if (!nodes_.back().particles) nodes_.back().particles = ps;
        } else if (auto* p = dynamic_cast<const MeshPrimitive*>(c.get())) {
            drawables_.push_back({p, index});
        } else if (auto* l = dynamic_cast<const TextLabel*>(c.get())) {
            nodeLabels_.push_back({l, index});
        }
    }
    nodes_.back().endDrawable = static_cast<int>(drawables_.size());
    const Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        AddToRegistry(t->GetChild(i)->gameObject(), index);
    nodes_[static_cast<size_t>(index)].end = static_cast<int>(nodes_.size());
}

void SceneRenderer::PlaceFromRegistry() {
    // Active flags, placements, enabled flags and particle states are read every frame; only
    // objects and components coming, going or moving in the hierarchy make the list again.
    // Active flags switched on or off leave it as it is: the walk below reads them.
    if (registryHierarchy_ != StructureEpoch() || registryComponents_ != GameObject::componentEpoch())
        RebuildRegistry();
    // Each piece of the walk is whole trees, so its parents are its own: the pieces can run at
    // once. A few pieces per thread even out what each thread is given.
    const int parts = cellsKnown_ ? workers_.parts() : 1;
    const int pieces = parts > 1 ? parts * 4 : 1;
    if (walkCutsFor_ != pieces) CutWalk(pieces);
    if (changedBy_.size() < static_cast<size_t>(pieces)) changedBy_.resize(static_cast<size_t>(pieces));
    for (std::vector<int>& changed : changedBy_) {
        changed.clear();
        if (changed.capacity() < drawables_.capacity()) changed.reserve(drawables_.capacity());
    }
    if (parts > 1) {
        walkNext_.store(0, std::memory_order_relaxed);
        workers_.Run(&SceneRenderer::WalkPart, this);
    } else {
        WalkPiece(0);
    }
    // Shapes are looked at only when their object moved, showed or went, or in turn a few each
    // frame: the game sets a shape's size when it makes it, and a shape in view is checked as it
    // is drawn. A shape out of sight has its box made again when it shows.
    const size_t turn = frame_++ % kRecheckTurns;
    if (!cellsKnown_) {
        for (Node& n : nodes_)
            n.live = n.placed && !n.hidden;
        for (size_t d = 0; d < drawables_.size(); ++d) {
            Drawable& dr = drawables_[d];
            const Node& n = nodes_[static_cast<size_t>(dr.node)];
            dr.live = n.live;
            if (!dr.live) {
                dr.bounded = false;
                continue;
            }
            if (n.moved || !dr.bounded || d % kRecheckTurns == turn) Bound(dr);
        }
        SortIntoCells();
        cellsKnown_ = true;
    } else {
        regroup_ = false;
        for (const std::vector<int>& changed : changedBy_)
            for (const int d : changed)
                Regroup(static_cast<size_t>(d));
        for (size_t d = turn; d < drawables_.size(); d += kRecheckTurns)
            if (drawables_[d].live && Bound(drawables_[d])) Regroup(d);
        if (regroup_) OrderCells();
        TightenCells(turn);
    }
    for (const NodeLabel& l : nodeLabels_) {
        const Node& n = nodes_[static_cast<size_t>(l.node)];
        if (n.placed && !l.label->destroyRequested() && l.label->enabled() && !l.label->text.empty())
            placedLabels_.push_back({l.label, n.layer});
    }
}

void SceneRenderer::CutWalk(int pieces) {
    walkCutsFor_ = pieces;
    walkCuts_.assign(static_cast<size_t>(pieces) + 1, static_cast<int>(nodes_.size()));
    walkCuts_[0] = 0;
    // Whole trees from the roots, about as many objects in each piece.
    const int count = static_cast<int>(nodes_.size());
    int piece = 1;
    for (int i = 0; i < count && piece < pieces; i = nodes_[static_cast<size_t>(i)].end)
        if (static_cast<long long>(i) * pieces >= static_cast<long long>(count) * piece)
            walkCuts_[static_cast<size_t>(piece++)] = i;
}

void SceneRenderer::WalkPart(void* context, int, int) {
    SceneRenderer& r = *static_cast<SceneRenderer*>(context);
    for (int piece = r.walkNext_.fetch_add(1); piece < r.walkCutsFor_; piece = r.walkNext_.fetch_add(1))
        r.WalkPiece(piece);
}

void SceneRenderer::WalkPiece(int piece) {
    SceneRenderer& r = *this;
    const int first = r.walkCuts_[static_cast<size_t>(piece)];
    const int last = r.walkCuts_[static_cast<size_t>(piece) + 1];
    for (int i = first; i < last;) {
        Node& n = r.nodes_[static_cast<size_t>(i)];
        if (!n.go->activeSelf()) {
            // Its matrix is made again when it shows: a parent may move meanwhile.
            for (int k = i; k < n.end; ++k) {
                r.nodes_[static_cast<size_t>(k)].placed = false;
                r.nodes_[static_cast<size_t>(k)].moved = false;
            }
            i = n.end;
            continue;
        }
        const Node* up = n.parent >= 0 ? &r.nodes_[static_cast<size_t>(n.parent)] : nullptr;
        n.layer = n.go->layer();
        n.hidden = n.particles ? !n.particles->isPlaying() : (up && up->hidden);
        const Vector3 position = n.transform->localPosition();
        const Quaternion rotation = n.transform->localRotation();
        const Vector3 scale = n.transform->localScale();
        n.moved = !n.placed || (up && up->moved) || !Same(position, n.position) || !Same(scale, n.scale) ||
                  rotation.x != n.rotation.x || rotation.y != n.rotation.y || rotation.z != n.rotation.z ||
                  rotation.w != n.rotation.w;
        if (n.moved) {
            const Matrix4x4 local = Matrix4x4::TRS(position, rotation, scale);
            n.toWorld = up ? Affine(up->toWorld, local) : local;
            n.position = position;
            n.rotation = rotation;
            n.scale = scale;
            n.placed = true;
        }
        ++i;
    }
    if (!r.cellsKnown_) return;
    // The shapes of objects that moved, showed or went get their boxes again, and their cells
    // after the walk.
    std::vector<int>& changed = r.changedBy_[static_cast<size_t>(piece)];
    for (int i = first; i < last; ++i) {
        Node& n = r.nodes_[static_cast<size_t>(i)];
        const bool live = n.placed && !n.hidden;
        if (!n.moved && live == n.live) continue;
        n.live = live;
        for (int d = n.firstDrawable; d < n.endDrawable; ++d) {
            Drawable& dr = r.drawables_[static_cast<size_t>(d)];
            dr.live = live;
            if (live) {
                r.Bound(dr);
            } else {
                dr.bounded = false;
            }
            changed.push_back(d);
        }
    }
}

bool SceneRenderer::Bound(Drawable& dr) {
    const Node& n = nodes_[static_cast<size_t>(dr.node)];
    const MeshPrimitive& p = *dr.primitive;
    if (!n.moved && dr.bounded && dr.shape == p.shape && Same(dr.center, p.center) && Same(dr.size, p.size))
        return false;
    Vector3 h = p.size * 0.5f;
    if (p.shape == PrimitiveShape::Quad) h.y = 0.0f;
    const Matrix4x4& m = n.toWorld;
    dr.worldCenter = m.MultiplyPoint3x4(p.center);
    auto extent = [&](int row) {
        return std::fabs(m.m[row][0]) * std::fabs(h.x) + std::fabs(m.m[row][1]) * std::fabs(h.y) +
               std::fabs(m.m[row][2]) * std::fabs(h.z);
    };
    dr.worldExtent = {extent(0), extent(1), extent(2)};
    dr.shape = p.shape;
    dr.center = p.center;
    dr.size = p.size;
    dr.bounded = true;
    return true;
}

namespace {
// A member's box into its cell's.
void Widen(Vector3 center, Vector3 extent, Vector3& lo, Vector3& hi, bool& unbounded) {
    constexpr float kFar = 1e7f;  // world units; boxes beyond are taken as unbounded
    const Vector3 a = center - extent, b = center + extent;
    if (!(a.x >= -kFar && b.x <= kFar && a.y >= -kFar && b.y <= kFar && a.z >= -kFar && b.z <= kFar)) {
        unbounded = true;
        return;
    }
    lo = {std::min(lo.x, a.x), std::min(lo.y, a.y), std::min(lo.z, a.z)};
    hi = {std::max(hi.x, b.x), std::max(hi.y, b.y), std::max(hi.z, b.z)};
}

constexpr float kInf = std::numeric_limits<float>::infinity();
}  // namespace

int SceneRenderer::CellIndex(Vector3 c) {
    // Far cells share slots, which only widens them.
    auto slot = [](float v) {
        const float k = std::floor(std::clamp(v / kCellSize, -1e6f, 1e6f));
        return static_cast<int>(static_cast<long>(k) & (kGridSide - 1));
    };
    return std::isfinite(c.x) && std::isfinite(c.z) ? slot(c.z) * kGridSide + slot(c.x) : 0;
}

void SceneRenderer::Regroup(size_t d) {
    const Drawable& dr = drawables_[d];
    const int was = cellOf_[d];
    const int now = dr.live ? CellIndex(dr.worldCenter) : -1;
    if (was >= 0) cells_[static_cast<size_t>(was)].stale = true;
    if (now != was) {
        cellOf_[d] = now;
        regroup_ = true;
    }
    if (now < 0) return;
    Cell& cell = cells_[static_cast<size_t>(now)];
    Widen(dr.worldCenter, dr.worldExtent, cell.lo, cell.hi, cell.unbounded);
}

void SceneRenderer::OrderCells() {
    for (Cell& cell : cells_)
        cell.count = 0;
    for (const int index : cellOf_)
        if (index >= 0) ++cells_[static_cast<size_t>(index)].count;
    int next = 0;
    for (Cell& cell : cells_) {
        cell.first = next;
        next += cell.count;
        cell.count = 0;
    }
    // In hierarchy order within each cell.
    for (size_t d = 0; d < cellOf_.size(); ++d)
        if (const int index = cellOf_[d]; index >= 0) {
            Cell& cell = cells_[static_cast<size_t>(index)];
            cellOrder_[static_cast<size_t>(cell.first + cell.count++)] = static_cast<int>(d);
        }
}

void SceneRenderer::TightenCells(size_t turn) {
    for (size_t c = turn; c < cells_.size(); c += kRecheckTurns) {
        Cell& cell = cells_[c];
        if (!cell.stale) continue;
        cell.lo = {kInf, kInf, kInf};
        cell.hi = {-kInf, -kInf, -kInf};
        cell.unbounded = false;
        cell.stale = false;
        for (int k = cell.first; k < cell.first + cell.count; ++k) {
            const Drawable& dr = drawables_[static_cast<size_t>(cellOrder_[static_cast<size_t>(k)])];
            Widen(dr.worldCenter, dr.worldExtent, cell.lo, cell.hi, cell.unbounded);
        }
    }
}

void SceneRenderer::SortIntoCells() {
    for (Cell& cell : cells_)
        cell = {{kInf, kInf, kInf}, {-kInf, -kInf, -kInf}, false, false, 0, 0};
    cellOf_.resize(drawables_.size());
    cellOrder_.resize(drawables_.size());
    for (size_t d = 0; d < drawables_.size(); ++d) {
        const Drawable& dr = drawables_[d];
        cellOf_[d] = dr.live ? CellIndex(dr.worldCenter) : -1;
        if (cellOf_[d] < 0) continue;
        Cell& cell = cells_[static_cast<size_t>(cellOf_[d])];
        Widen(dr.worldCenter, dr.worldExtent, cell.lo, cell.hi, cell.unbounded);
    }
    OrderCells();
}

bool SceneRenderer::ScreenBoxOf(Vector3 center, Vector3 e, ScreenBox& box) const {
    if (!view_.orthographic) return false;
    // The centre through the view's affine map; the world box's half sizes add up along the
    // camera's axes (their sizes on the screen per world unit are in the map's rows).
    const Vector3 c = view_.ToScreenAffine(center);
    const Matrix4x4& m = view_.worldToScreen;
    auto along = [&](int row) {
        return std::fabs(m.m[row][0]) * e.x + std::fabs(m.m[row][1]) * e.y + std::fabs(m.m[row][2]) * e.z;
    };
    const float ex = along(0), ey = along(1), ez = along(2);
    box = {c.x - ex, c.y - ey, c.x + ex, c.y + ey, c.z - ez, c.z + ez};
    return std::isfinite(box.minX) && std::isfinite(box.maxX) && std::isfinite(box.minY) &&
           std::isfinite(box.maxY) && std::isfinite(box.minZ) && std::isfinite(box.maxZ);
}

void SceneRenderer::DrawCamera(const Camera& cam, int width, int height, TextRasterizer* text) {
    const Transform* ct = cam.transform();
    Quaternion rotation = ct->rotation();
    view_.From(cam);
    view_.forward = rotation * Vector3::forward();
    view_.nearClip = cam.nearClipPlane();
    view_.farClip = cam.farClipPlane();
    view_.cullingMask = cam.cullingMask();
    view_.width = static_cast<float>(width);
    view_.height = static_cast<float>(height);

    cameraRight_ = rotation * Vector3::right();
    cameraUp_ = rotation * Vector3::up();
    if (view_.orthographic) {
        // x: (0.5 + 0.5 · right·(w − position) / halfW) · pixelWidth, and so on.
        const float halfH = view_.orthographicSize;
        const float halfW = halfH * view_.aspect;
        const float kx = 0.5f * view_.pixelWidth / halfW, ky = 0.5f * view_.pixelHeight / halfH;
        auto row = [&](int i, Vector3 axis, float scale, float offset) {
            view_.worldToScreen.m[i][0] = axis.x * scale;
            view_.worldToScreen.m[i][1] = axis.y * scale;
            view_.worldToScreen.m[i][2] = axis.z * scale;
            view_.worldToScreen.m[i][3] = offset - Vector3::Dot(axis, view_.position) * scale;
        };
        row(0, cameraRight_, kx, 0.5f * view_.pixelWidth);
        row(1, cameraUp_, ky, 0.5f * view_.pixelHeight);
        row(2, view_.forward, 1.0f, 0.0f);
    }

    triangles_.clear();
    // The two lists take turns: each as large as the other, so the second allocates only once.
    if (triangles_.capacity() < keptTriangles_.capacity()) triangles_.reserve(keptTriangles_.capacity());
    items_.clear();
    ++draws_;
    sameView_ = keptDraw_ > 0 && SameView(view_, lastView_);
    if (path_ == Path::Fast) {
        GatherFromGrid();
    } else {
        for (const Placed& placed : placed_) {
            if (((view_.cullingMask >> placed.layer) & 1) == 0) continue;
            if (OffScreen(*placed.primitive, *placed.toWorld)) {
                ++lastCulled_;
                continue;
            }
            AddItem(MainBatch(), *placed.primitive, *placed.toWorld, kSegments, triangles_.size() / 3);
        }
    }
    // Ground layers first (lowest first), then everything else farthest first; ties keep the
    // hierarchy order, as a stable sort would, without its buffer.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.ground != b.ground) return a.ground;
        if (a.ground) {
            if (a.height != b.height) return a.height < b.height;
        } else if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.order < b.order;
    });
    SDL_Surface* screen = path_ == Path::Fast && spanFill_ && drawingToScreen_
                              ? SpanFill::ScreenOf(renderer_, surface_, window_)
                              : nullptr;
    if (screen) {
        // An opaque piece of ground that covers the whole view hides everything drawn before it:
        // the fill starts at the last such piece. Only a camera drawing the whole screen may
        // then leave the clear out.
        drawFrom_ = 0;
        bool covered = false;
        for (size_t i = 0; i < items_.size() && items_[i].ground; ++i)
            if (CoversView(items_[i], width, height)) {
                drawFrom_ = i;
                covered = true;
            }
        const bool whole = viewportX_ == 0 && viewportY_ == 0 && width == screen->w && height == screen->h;
        // A camera that draws nothing here (one for another layer) leaves the clear to the next.
        bool draws = !items_.empty();
        for (size_t i = 0; i < placedLabels_.size() && !draws && text; ++i)
            draws = ((view_.cullingMask >> placedLabels_[i].layer) & 1) != 0;
        // A clear of the whole screen is done by the fill itself, row by row just before the
        // rows are filled.
        clearRows_ = false;
        if (draws && clearPending_ && whole && !covered &&
            SameRect(screen->clip_rect, {0, 0, width, height})) {
            clearPending_ = false;
            clearRows_ = true;
            Uint8 r = 0, g = 0, b = 0, a = 0;
            SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
            clearValue_ = SDL_MapRGBA(screen->format, r, g, b, a);
        }
        if (draws) ClearIfPending(screen, whole && covered);
        SubmitSpans(screen, viewportX_, viewportY_, width, height);
    } else {
        ClearIfPending(nullptr, false);
        Submit();
    }
    lastTriangles_ += triangles_.size() / 3;
    // These triangles are kept for the next view, unless there were none (a camera for another
    // layer): then the last ones stay.
    if (!items_.empty()) {
        std::swap(triangles_, keptTriangles_);
        lastView_ = view_;
        keptDraw_ = draws_;
    }
    if (!text) return;
    for (const PlacedLabel& l : placedLabels_)
        if (((view_.cullingMask >> l.layer) & 1) != 0) DrawLabel(cam, *l.label, height, *text);
}

void SceneRenderer::AddItem(Batch& b, const MeshPrimitive& p, const Matrix4x4& toWorld, int segments,
                            size_t order) {
    size_t first = b.triangles->size() / 3;
    AddPrimitive(b, p, toWorld, segments);
    if (b.triangles->size() / 3 == first) return;
    Vector3 c = toWorld.MultiplyPoint3x4(p.center);
    float depth = Vector3::Dot(c - view_.position, view_.forward);
    float up = c.y;
    // A broken placement must not break the ordering the sort relies on.
    if (std::isnan(depth)) depth = 0.0f;
    if (std::isnan(up)) up = 0.0f;
    b.items->push_back(
        {first, b.triangles->size() / 3 - first, order, p.shape == PrimitiveShape::Quad, up, depth});
}

SceneRenderer::Batch& SceneRenderer::MainBatch() {
    if (batches_.empty()) batches_.push_back(std::make_unique<Batch>());
    Batch& b = *batches_[0];
    b.triangles = &triangles_;
    b.items = &items_;
    return b;
}

void SceneRenderer::GatherFromGrid() {
    const int parts = workers_.parts();
    while (batches_.size() < static_cast<size_t>(parts))
        batches_.push_back(std::make_unique<Batch>());
    Batch& main = MainBatch();
    main.culled = 0;
    if (parts <= 1) {
        GatherCells(main, 0, cells_.size());
        lastCulled_ += main.culled;
        return;
    }
    // A few pieces per thread, about as many shapes in each.
    const int pieces = parts * 4;
    size_t total = 0;
    for (const Cell& cell : cells_)
        total += static_cast<size_t>(cell.count);
    gatherCuts_.assign(static_cast<size_t>(pieces) + 1, cells_.size());
    gatherCuts_[0] = 0;
    size_t seen = 0;
    int piece = 1;
    for (size_t c = 0; c < cells_.size() && piece < pieces; ++c) {
        seen += static_cast<size_t>(cells_[c].count);
        while (piece < pieces && seen * static_cast<size_t>(pieces) >= total * static_cast<size_t>(piece))
            gatherCuts_[static_cast<size_t>(piece++)] = c + 1;
    }
    for (size_t k = 1; k < static_cast<size_t>(parts); ++k) {
        Batch& b = *batches_[k];
        b.triangles = &b.ownTriangles;
        b.items = &b.ownItems;
        b.culled = 0;
        b.ownTriangles.clear();
        b.ownItems.clear();
        // As large as the whole frame's lists: no thread's share allocates once they are.
        if (b.ownTriangles.capacity() < keptTriangles_.capacity())
            b.ownTriangles.reserve(keptTriangles_.capacity());
        if (b.ownItems.capacity() < items_.capacity()) b.ownItems.reserve(items_.capacity());
    }
    gatherNext_.store(0, std::memory_order_relaxed);
    workers_.Run(&SceneRenderer::GatherPart, this);
    lastCulled_ += main.culled;
    // Joining the threads' lists one by one would grow the frame's lists to just what this frame
    // needs; the count changes a little every frame, so they would grow again and again.
    size_t triangles = triangles_.size();
    size_t items = items_.size();
    for (size_t k = 1; k < static_cast<size_t>(parts); ++k) {
        triangles += batches_[k]->ownTriangles.size();
        items += batches_[k]->ownItems.size();
    }
    if (triangles_.capacity() < triangles) triangles_.reserve(triangles + triangles / 2);
    if (items_.capacity() < items) items_.reserve(items + items / 2);
    for (size_t k = 1; k < static_cast<size_t>(parts); ++k) {
        Batch& b = *batches_[k];
        lastCulled_ += b.culled;
        const size_t offset = triangles_.size() / 3;
        triangles_.insert(triangles_.end(), b.ownTriangles.begin(), b.ownTriangles.end());
        for (Item it : b.ownItems) {
            it.first += offset;
            drawables_[it.order].drawnFirst += offset;
            items_.push_back(it);
        }
    }
}

void SceneRenderer::GatherPart(void* context, int part, int) {
    SceneRenderer& r = *static_cast<SceneRenderer*>(context);
    Batch& b = *r.batches_[static_cast<size_t>(part)];
    const int pieces = static_cast<int>(r.gatherCuts_.size()) - 1;
    for (int piece = r.gatherNext_.fetch_add(1); piece < pieces; piece = r.gatherNext_.fetch_add(1))
        r.GatherCells(b, r.gatherCuts_[static_cast<size_t>(piece)],
                      r.gatherCuts_[static_cast<size_t>(piece) + 1]);
}

void SceneRenderer::GatherCells(Batch& b, size_t firstCell, size_t endCell) {
    // A little for rounding at the clip planes, and the pixels a shape may reach past the edge.
    const float slack = 1e-3f * std::max({1.0f, std::fabs(view_.nearClip), std::fabs(view_.farClip)});
    constexpr float margin = 1.0f;
    auto outside = [&](const ScreenBox& s) {
        return s.maxZ < view_.nearClip - slack || s.minZ > view_.farClip + slack || s.maxX < -margin ||
               s.minX > view_.width + margin || s.maxY < -margin || s.minY > view_.height + margin;
    };
    for (size_t c = firstCell; c < endCell; ++c) {
        const Cell& cell = cells_[c];
        if (cell.count == 0) continue;
        ScreenBox box{};
        // A cell wholly off the screen takes all its shapes with it, unlooked at.
        if (!cell.unbounded && ScreenBoxOf((cell.lo + cell.hi) * 0.5f, (cell.hi - cell.lo) * 0.5f, box) &&
            outside(box)) {
            b.culled += static_cast<size_t>(cell.count);
            continue;
        }
        for (int k = cell.first; k < cell.first + cell.count; ++k) {
            const int index = cellOrder_[static_cast<size_t>(k)];
            Drawable& d = drawables_[static_cast<size_t>(index)];
            const Node& n = nodes_[static_cast<size_t>(d.node)];
            if (((view_.cullingMask >> n.layer) & 1) == 0) continue;
            // The kept box first: a shape smaller than a pixel is left without looking at it.
            const MeshPrimitive& p = *d.primitive;
            int segments = kSegments;
            const bool boxed = ScreenBoxOf(d.worldCenter, d.worldExtent, box);
            if (boxed) {
                if (outside(box)) {
                    if (p.enabled() && !p.destroyRequested()) ++b.culled;
                    continue;
                }
                // Smaller than a pixel: nothing of it would be filled.
                if (!HoldsSample(box.minX, box.maxX) || !HoldsSample(box.minY, box.maxY)) continue;
                segments = SegmentsFor(0.5f * std::max(box.maxX - box.minX, box.maxY - box.minY));
            }
            if (!p.enabled() || p.destroyRequested()) continue;
            if (!boxed && OffScreen(p, n.toWorld)) {
                ++b.culled;
                continue;
            }
            AddDrawable(b, d, n, segments, static_cast<size_t>(index));
        }
    }
}

bool SceneRenderer::SameView(const View& a, const View& b) {
    auto same = [](Vector3 u, Vector3 v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
    const Quaternion& q = a.inverseRotation;
    const Quaternion& r = b.inverseRotation;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            if (a.worldToScreen.m[i][j] != b.worldToScreen.m[i][j]) return false;
    return same(a.position, b.position) && same(a.forward, b.forward) && q.x == r.x && q.y == r.y &&
           q.z == r.z && q.w == r.w && a.orthographic == b.orthographic &&
           a.orthographicSize == b.orthographicSize && a.tanHalfFov == b.tanHalfFov && a.aspect == b.aspect &&
           a.pixelWidth == b.pixelWidth && a.pixelHeight == b.pixelHeight && a.nearClip == b.nearClip &&
           a.farClip == b.farClip && a.width == b.width && a.height == b.height;
}

void SceneRenderer::AddDrawable(Batch& b, Drawable& d, const Node& n, int segments, size_t order) {
    const MeshPrimitive& p = *d.primitive;
    auto same = [](Vector3 u, Vector3 v) { return u.x == v.x && u.y == v.y && u.z == v.z; };
    const Color& c = p.color;
    const size_t first = b.triangles->size() / 3;
    // The same matrix (its object has not moved since), view, shape, size, colour and detail
    // make the same triangles.
    if (sameView_ && d.drawnIn == keptDraw_ && !n.moved && d.drawnSegments == segments &&
        d.drawnShape == p.shape && same(d.drawnCenter, p.center) && same(d.drawnSize, p.size) &&
        d.drawnColor.r == c.r && d.drawnColor.g == c.g && d.drawnColor.b == c.b && d.drawnColor.a == c.a) {
        if (d.drawnCount > 0) {
            const auto from = keptTriangles_.begin() + static_cast<std::ptrdiff_t>(d.drawnFirst * 3);
            b.triangles->insert(b.triangles->end(), from,
                                from + static_cast<std::ptrdiff_t>(d.drawnCount * 3));
            b.items->push_back(
                {first, d.drawnCount, order, p.shape == PrimitiveShape::Quad, d.drawnHeight, d.drawnDepth});
        }
    } else {
        const size_t itemsBefore = b.items->size();
        AddItem(b, p, n.toWorld, segments, order);
        d.drawnCount = b.triangles->size() / 3 - first;
        if (b.items->size() > itemsBefore) {
            d.drawnHeight = b.items->back().height;
            d.drawnDepth = b.items->back().depth;
        }
        d.drawnSegments = segments;
        d.drawnShape = p.shape;
        d.drawnCenter = p.center;
        d.drawnSize = p.size;
        d.drawnColor = c;
    }
    d.drawnFirst = first;
    d.drawnIn = draws_;
}

void SceneRenderer::Submit() {
    vertices_.clear();
    for (const Item& it : items_) {
        const auto from = triangles_.begin() + static_cast<std::ptrdiff_t>(it.first * 3);
        vertices_.insert(vertices_.end(), from, from + static_cast<std::ptrdiff_t>(it.count * 3));
    }
    // Opaque triangles go straight into the target; blending them would give the same pixels
    // through a scratch surface per triangle. Runs keep the painter's order.
    size_t start = 0;
    while (start < vertices_.size()) {
        bool opaque = vertices_[start].color.a == 255;
        size_t end = start + 3;
        while (end < vertices_.size() && (vertices_[end].color.a == 255) == opaque)
            end += 3;
        SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + start, static_cast<int>(end - start),
                           nullptr, 0);
        start = end;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::SubmitSpans(SDL_Surface* surface, int originX, int originY, int width, int height) {
    const SDL_Rect clip{originX, originY, width, height};
    const int parts = workers_.parts();
    // Bands no thinner than this many rows: a shape reaching into several bands is set up again
    // in each.
    constexpr int kMinBandRows = 24;
    const int bands = std::min(parts * 3, height / kMinBandRows);
    if (parts <= 1 || bands <= 1) {
        if (clearRows_) ClearRows(surface, clip.y, clip.y + clip.h);
        for (size_t i = drawFrom_; i < items_.size(); ++i)
            SpanFill::Fill(surface, clip, originX, originY, triangles_.data() + items_[i].first * 3,
                           items_[i].count * 3);
        return;
    }
    const int bandRows = (height + bands - 1) / bands;
    if (bandItems_.size() < static_cast<size_t>(bands)) bandItems_.resize(static_cast<size_t>(bands));
    for (std::vector<int>& band : bandItems_) {
        band.clear();
        // Room for every item in every band, grown with the items' own list: no allocation
        // while that one has room.
        if (band.capacity() < items_.capacity()) band.reserve(items_.capacity());
    }
    // Each item goes to the bands its rows may reach (a pixel or two more either way: rectangles
    // are cut to whole pixels), in the painter's order.
    for (size_t i = drawFrom_; i < items_.size(); ++i) {
        const Item& it = items_[i];
        float top = std::numeric_limits<float>::infinity(), bottom = -top;
        for (size_t v = it.first * 3; v < (it.first + it.count) * 3; ++v) {
            top = std::min(top, triangles_[v].position.y);
            bottom = std::max(bottom, triangles_[v].position.y);
        }
        int first = 0, last = bands - 1;
        if (std::isfinite(top) && std::isfinite(bottom)) {
            const float limit = static_cast<float>(height);
            const float lo = std::clamp(std::floor(top) - 2.0f, 0.0f, limit);
            const float hi = std::clamp(std::ceil(bottom) + 2.0f, 0.0f, limit);
            first = std::min(bands - 1, static_cast<int>(lo) / bandRows);
            last = std::min(bands - 1, static_cast<int>(hi) / bandRows);
        }
        for (int b = first; b <= last; ++b)
            bandItems_[static_cast<size_t>(b)].push_back(static_cast<int>(i));
    }
    SpanJob job{this, surface, clip, originX, originY, bands, bandRows};
    workers_.Run(&SceneRenderer::FillBands, &job);
}

void SceneRenderer::ClearRows(SDL_Surface* surface, int row0, int row1) const {
    // As SDL_FillRect would, without its stores that pass the cache by: the fill reads these
    // rows next.
    for (int row = row0; row < row1; ++row) {
        auto* line = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) +
                                               static_cast<std::ptrdiff_t>(row) * surface->pitch);
        std::fill_n(line, surface->w, clearValue_);
    }
}

void SceneRenderer::FillBands(void* context, int, int) {
    // A band's pixels get the same fills in the same order as with one thread, and no other
    // thread writes them.
    SpanJob& job = *static_cast<SpanJob*>(context);
    const SceneRenderer& r = *job.self;
    for (int b = job.next.fetch_add(1); b < job.bands; b = job.next.fetch_add(1)) {
        const int top = b * job.bandRows;
        const SDL_Rect band{job.clip.x, job.clip.y + top, job.clip.w,
                            std::min(job.bandRows, job.clip.h - top)};
        if (band.h <= 0) continue;
        if (r.clearRows_) r.ClearRows(job.surface, band.y, band.y + band.h);
        for (const int i : r.bandItems_[static_cast<size_t>(b)]) {
            const Item& it = r.items_[static_cast<size_t>(i)];
            SpanFill::Fill(job.surface, band, job.originX, job.originY, r.triangles_.data() + it.first * 3,
                           it.count * 3);
        }
    }
}

bool SceneRenderer::OffScreen(const MeshPrimitive& p, const Matrix4x4& toWorld) const {
    // Every point of a shape lies in its box, so the box's corners bound what it can draw: depth
    // is linear in the point, and the projection keeps a box in front of the camera inside the
    // outline of its corners. Anything unsure is drawn.
    Vector3 h = p.size * 0.5f;
    bool flat = p.shape == PrimitiveShape::Quad;
    constexpr float inf = std::numeric_limits<float>::infinity();
    float minX = inf, minY = inf, minZ = inf, maxX = -inf, maxY = -inf, maxZ = -inf;
    for (int i = 0; i < 8; ++i) {
        Vector3 corner{(i & 1) ? h.x : -h.x, flat ? 0.0f : ((i & 2) ? h.y : -h.y), (i & 4) ? h.z : -h.z};
        Vector3 s = view_.ToScreen(toWorld.MultiplyPoint3x4(p.center + corner));
        if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(s.z)) return false;
        minX = std::min(minX, s.x);
        maxX = std::max(maxX, s.x);
        minY = std::min(minY, s.y);
        maxY = std::max(maxY, s.y);
        minZ = std::min(minZ, s.z);
        maxZ = std::max(maxZ, s.z);
    }
    // A face with a corner outside the clip planes is dropped; leave a little for rounding.
    float slack = 1e-3f * std::max({1.0f, std::fabs(view_.nearClip), std::fabs(view_.farClip)});
    if (maxZ < view_.nearClip - slack || minZ > view_.farClip + slack) return true;
    if (!view_.orthographic && minZ <= 0.0f) return false;
    constexpr float margin = 1.0f;  // pixels
    return maxX < -margin || minX > view_.width + margin || maxY < -margin || minY > view_.height + margin;
}

void SceneRenderer::DrawLabel(const Camera& cam, const TextLabel& label, int height, TextRasterizer& text) {
    Vector3 w = label.transform()->TransformPoint(label.offset);
    // Within the camera's own part of the screen (or its texture).
    const Rect area = cam.pixelRect();
    const Vector3 origin{area.x, area.y, 0.0f};
    Vector3 a = cam.WorldToScreenPoint(w) - origin;
    if (a.z < cam.nearClipPlane() || a.z > cam.farClipPlane()) return;
    Vector3 b = cam.WorldToScreenPoint(w + cam.transform()->up() * label.height) - origin;
    TextRasterizer::Request req;
    req.text = label.text;
    req.pixelSize = std::clamp(static_cast<int>(std::lround(std::fabs(b.y - a.y))), 6, 200);
    req.align = 1;
    const bool outlined = label.outline.a > 0.0f;
    if (outlined) {
        // The letters over copies in the outline's colour a little off along the diagonals, made
        // once into one picture; the label's alpha fades the whole of it.
        Color fill = label.color;
        fill.a = 1.0f;
        req.fill = ToSdl(fill, 1.0f);
        req.outline = ToSdl(label.outline, 1.0f);
        req.outlineOffset =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(req.pixelSize) / 14.0f)));
    }
    TextRasterizer::Result r = text.Render(req);
    if (!r.texture) return;
    SDL_FRect dst{a.x - static_cast<float>(r.width) / 2,
                  static_cast<float>(height) - a.y - static_cast<float>(r.height) / 2,
                  static_cast<float>(r.width), static_cast<float>(r.height)};
    // Wholly faded out (pooled labels wait so) or wholly outside the camera's part of the screen,
    // a pixel to spare for rounding: a copy would change no pixel, and SDL sets up a blit for each
    // copy with a new tint. Its picture was still asked for above, so it stays in the cache.
    const SDL_Color c = ToSdl(label.color, 1.0f);
    if (c.a == 0 || dst.x + dst.w < -1.0f || dst.x > view_.width + 1.0f || dst.y + dst.h < -1.0f ||
        dst.y > view_.height + 1.0f)
        return;
    if (outlined)
        SDL_SetTextureColorMod(r.texture, 255, 255, 255);
    else
        SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SceneRenderer::AddFace(Batch& out, const int* corners, int count, Color color, Vector3 inside,
                            bool doubleSided) const {
    // Newell's normal: robust when two corners coincide (sphere poles, cone tips).
    Vector3 n{};
    for (int i = 0; i < count; ++i) {
        Vector3 a = out.points[static_cast<size_t>(corners[i])];
        Vector3 b = out.points[static_cast<size_t>(corners[(i + 1) % count])];
        n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    n = n.normalized();
    if (n.sqrMagnitude() == 0.0f) return;
    Vector3 faceCenter{};
    for (int i = 0; i < count; ++i)
        faceCenter += out.points[static_cast<size_t>(corners[i])];
    faceCenter = faceCenter / static_cast<float>(count);
    // Shapes are convex: the outward normal points away from a point inside them.
    if (Vector3::Dot(n, faceCenter - inside) < 0.0f) n = -n;
    Vector3 viewDir = view_.orthographic ? view_.forward : (faceCenter - view_.position).normalized();
    if (Vector3::Dot(n, viewDir) > 0.0f) {
        if (!doubleSided) return;  // faces away from the camera
        n = -n;
    }
    static const Vector3 toLight = -kLightDirection.normalized();
    float light = std::max(0.0f, Vector3::Dot(n, toLight));
    float shade = kAmbient + (1.0f - kAmbient) * light;
    SDL_Color col = ToSdl(color, shade);
    SDL_Vertex v[kSegments];
    if (count > kSegments) return;
    for (int i = 0; i < count; ++i) {
        Vector3 sp = out.screen[static_cast<size_t>(corners[i])];
        if (sp.z < view_.nearClip || sp.z > view_.farClip) return;
        v[i].position = {sp.x, view_.height - sp.y};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    if (path_ == Path::Reference) {
        for (int i = 1; i + 1 < count; ++i)
            out.triangles->insert(out.triangles->end(), {v[0], v[i], v[i + 1]});
        return;
    }
    // A piece that holds no pixel centre draws nothing: left out.
    for (int i = 1; i + 1 < count; ++i) {
        const SDL_FPoint a = v[0].position, b = v[i].position, c = v[i + 1].position;
        if (!HoldsSample(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x})) ||
            !HoldsSample(std::min({a.y, b.y, c.y}), std::max({a.y, b.y, c.y})))
            continue;
        out.triangles->insert(out.triangles->end(), {v[0], v[i], v[i + 1]});
    }
}

void SceneRenderer::AddPrimitive(Batch& b, const MeshPrimitive& p, const Matrix4x4& toWorld, int segments) {
    Vector3 h = p.size * 0.5f;
    int points = 0;
    auto W = [&](float x, float y, float z) { return toWorld.MultiplyPoint3x4(p.center + Vector3{x, y, z}); };
    auto Add = [&](Vector3 local) { b.points[static_cast<size_t>(points++)] = W(local.x, local.y, local.z); };
    Vector3 inside = W(0, 0, 0);
    const UnitShape& u = Unit(segments);
    const int n = u.segments;
    const int rings = n / 2;
    switch (p.shape) {
        case PrimitiveShape::Box: {
            for (Vector3 c : {Vector3{-h.x, -h.y, -h.z}, Vector3{h.x, -h.y, -h.z}, Vector3{h.x, h.y, -h.z},
                              Vector3{-h.x, h.y, -h.z}, Vector3{-h.x, -h.y, h.z}, Vector3{h.x, -h.y, h.z},
                              Vector3{h.x, h.y, h.z}, Vector3{-h.x, h.y, h.z}})
                Add(c);
            break;
        }
        case PrimitiveShape::Quad: {
            for (Vector3 c :
                 {Vector3{-h.x, 0, -h.z}, Vector3{-h.x, 0, h.z}, Vector3{h.x, 0, h.z}, Vector3{h.x, 0, -h.z}})
                Add(c);
            inside = W(0, -1, 0);
            break;
        }
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: {
            // Bottom ring, then top ring (a cone's top ring is its tip).
            float topScale = p.shape == PrimitiveShape::Cone ? 0.0f : 1.0f;
            for (int i = 0; i < n; ++i)
                Add({u.cosine[i] * h.x, -h.y, u.sine[i] * h.z});
            for (int i = 0; i < n; ++i) {
                float x = u.cosine[i] * h.x, z = u.sine[i] * h.z;
                Add({x * topScale, h.y, z * topScale});
            }
            break;
        }
        case PrimitiveShape::Sphere: {
            for (int r = 0; r <= rings; ++r)
                for (int s = 0; s <= n; ++s) {
                    Vector3 d = u.sphere[r][s];
                    Add({d.x * h.x, d.y * h.y, d.z * h.z});
                }
            break;
        }
    }
    const bool affine = path_ == Path::Fast && view_.orthographic;
    for (int i = 0; i < points; ++i)
        b.screen[static_cast<size_t>(i)] = affine ? view_.ToScreenAffine(b.points[static_cast<size_t>(i)])
                                                  : view_.ToScreen(b.points[static_cast<size_t>(i)]);

    switch (p.shape) {
        case PrimitiveShape::Box: {
            static constexpr int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                                {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
            for (const auto& f : faces)
                AddFace(b, f, 4, p.color, inside, false);
            break;
        }
        case PrimitiveShape::Quad: {
            static constexpr int quad[4] = {0, 1, 2, 3};
            AddFace(b, quad, 4, p.color, inside, true);
            break;
        }
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: {
            for (int i = 0; i < n; ++i) {
                int j = (i + 1) % n;
                if (p.shape == PrimitiveShape::Cone) {
                    const int tri[3] = {i, n + i, j};
                    AddFace(b, tri, 3, p.color, inside, false);
                } else {
                    const int side[4] = {i, n + i, n + j, j};
                    AddFace(b, side, 4, p.color, inside, false);
                }
            }
            int bottom[kSegments], top[kSegments];
            for (int i = 0; i < n; ++i) {
                bottom[i] = i;
                top[i] = n + i;
            }
            AddFace(b, bottom, n, p.color, inside, false);
            if (p.shape == PrimitiveShape::Cylinder) AddFace(b, top, n, p.color, inside, false);
            break;
        }
        case PrimitiveShape::Sphere: {
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < n; ++s) {
                    const int q[4] = {SpherePoint(r, s, n), SpherePoint(r + 1, s, n),
                                      SpherePoint(r + 1, s + 1, n), SpherePoint(r, s + 1, n)};
                    AddFace(b, q, 4, p.color, inside, false);
                }
            break;
        }
    }
}

}  // namespace engine
