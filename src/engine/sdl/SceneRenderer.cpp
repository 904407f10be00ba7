#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>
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

// Round shapes on a unit radius, worked out once: every cylinder and sphere scales these.
struct UnitShapes {
    float cosine[kSegments];
    float sine[kSegments];
    // x: cos(phi) cos(theta), y: sin(phi), z: cos(phi) sin(theta); rings from the bottom pole.
    Vector3 sphere[kRings + 1][kSegments + 1];
};

const UnitShapes& Unit() {
    static const UnitShapes shapes = [] {
        UnitShapes u{};
        for (int i = 0; i < kSegments; ++i) {
            float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSegments;
            u.cosine[i] = std::cos(a);
            u.sine[i] = std::sin(a);
        }
        for (int ring = 0; ring <= kRings; ++ring)
            for (int seg = 0; seg <= kSegments; ++seg) {
                float phi = Mathf::PI * static_cast<float>(ring) / kRings - Mathf::PI / 2;
                float th = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
                u.sphere[ring][seg] = {std::cos(phi) * std::cos(th), std::sin(phi),
                                       std::cos(phi) * std::sin(th)};
            }
        return u;
    }();
    return shapes;
}

// Index of a sphere point in the primitive's point list.
constexpr int SpherePoint(int ring, int seg) {
    return ring * (kSegments + 1) + seg;
}
}  // namespace

Vector3 SceneRenderer::View::ToScreen(Vector3 world) const {
    Vector3 local = inverseRotation * (world - position);
    // Points on the camera plane have no projection; they land at infinity like the camera's own.
    float halfH = orthographic ? orthographicSize : tanHalfFov * local.z;
    float halfW = halfH * aspect;
    return {(0.5f + 0.5f * local.x / halfW) * pixelWidth, (0.5f + 0.5f * local.y / halfH) * pixelHeight,
            local.z};
}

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
    if (!cameras_.empty()) {
        // The loaded scenes: the active one, then the persistent one.
        const Engine& engine = Engine::Get();
        for (const Scene* s : {engine.activeScene(), engine.persistentScene()})
            if (s) {
                s->GetRootGameObjects(roots_);
                for (GameObject* root : roots_)
                    Collect(root, Matrix4x4::identity(), false);
            }
    }
    // Off-screen pictures first, so the interface drawn after the zoo shows this frame's.
    for (Camera* c : cameras_) {
        const RenderTexture* target = c->targetTexture();
        if (!target) continue;
        SDL_Texture* sdl = TargetFor(*target);
        if (!sdl || SDL_SetRenderTarget(renderer_, sdl) != 0) continue;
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
    SDL_RenderClear(renderer_);
    for (Camera* c : cameras_) {
        if (c->targetTexture()) continue;
        const Rect r = c->pixelRect();
        if (r.width < 1.0f || r.height < 1.0f) continue;
        const bool whole = r.x == 0.0f && r.y == 0.0f && static_cast<int>(r.width) == width &&
                           static_cast<int>(r.height) == height;
        if (whole) {
            DrawCamera(*c, width, height, text);
            continue;
        }
        // Its part of the screen; SDL counts rows from the top.
        SDL_Rect viewport{static_cast<int>(r.x), height - static_cast<int>(r.y + r.height),
                          static_cast<int>(r.width), static_cast<int>(r.height)};
        SDL_RenderSetViewport(renderer_, &viewport);
        DrawCamera(*c, viewport.w, viewport.h, text);
        SDL_RenderSetViewport(renderer_, nullptr);
    }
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
            if (p->enabled() && !hidden) placed_.push_back({p, go->layer(), toWorld});
        } else if (auto* l = dynamic_cast<const TextLabel*>(c.get())) {
            if (l->enabled() && !l->text.empty() && l->color.a > 0.0f)
                placedLabels_.push_back({l, go->layer()});
        }
    }
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), toWorld, hidden);
}

void SceneRenderer::DrawCamera(const Camera& cam, int width, int height, TextRasterizer* text) {
    const Transform* ct = cam.transform();
    Quaternion rotation = ct->rotation();
    view_.position = ct->position();
    view_.forward = rotation * Vector3::forward();
    view_.inverseRotation = Quaternion::Inverse(rotation);
    view_.orthographic = cam.orthographic();
    view_.orthographicSize = cam.orthographicSize();
    view_.tanHalfFov = std::tan(cam.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    view_.aspect = cam.aspect();
    view_.pixelWidth = static_cast<float>(cam.pixelWidth());
    view_.pixelHeight = static_cast<float>(cam.pixelHeight());
    view_.nearClip = cam.nearClipPlane();
    view_.farClip = cam.farClipPlane();
    view_.cullingMask = cam.cullingMask();
    view_.width = static_cast<float>(width);
    view_.height = static_cast<float>(height);

    tris_.clear();
    items_.clear();
    for (const Placed& placed : placed_) {
        if (((view_.cullingMask >> placed.layer) & 1) == 0) continue;
        const MeshPrimitive& p = *placed.primitive;
        if (OffScreen(p, placed.toWorld)) {
            ++lastCulled_;
            continue;
        }
        size_t first = tris_.size();
        AddPrimitive(p, placed.toWorld);
        if (tris_.size() == first) continue;
        Vector3 c = placed.toWorld.MultiplyPoint3x4(p.center);
        float depth = Vector3::Dot(c - view_.position, view_.forward);
        float up = c.y;
        // A broken placement must not break the ordering the sort relies on.
        if (std::isnan(depth)) depth = 0.0f;
        if (std::isnan(up)) up = 0.0f;
        items_.push_back({first, tris_.size() - first, p.shape == PrimitiveShape::Quad, up, depth});
    }
    // Ground layers first (lowest first), then everything else farthest first; ties keep the
    // hierarchy order (`first` grows with it), as a stable sort would, without its buffer.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.ground != b.ground) return a.ground;
        if (a.ground) {
            if (a.height != b.height) return a.height < b.height;
        } else if (a.depth != b.depth) {
            return a.depth > b.depth;
        }
        return a.first < b.first;
    });
    Submit();
    lastTriangles_ += tris_.size();
    if (!text) return;
    for (const PlacedLabel& l : placedLabels_)
        if (((view_.cullingMask >> l.layer) & 1) != 0) DrawLabel(cam, *l.label, height, *text);
}

void SceneRenderer::Submit() {
    vertices_.clear();
    for (const Item& it : items_)
        for (size_t i = it.first; i < it.first + it.count; ++i)
            vertices_.insert(vertices_.end(), tris_[i].v, tris_[i].v + 3);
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
    TextRasterizer::Result r = text.Render(req);
    if (!r.texture) return;
    SDL_FRect dst{a.x - static_cast<float>(r.width) / 2,
                  static_cast<float>(height) - a.y - static_cast<float>(r.height) / 2,
                  static_cast<float>(r.width), static_cast<float>(r.height)};
    if (label.outline.a > 0.0f) {
        // The letters drawn four times, a little off along the diagonals, behind the text itself.
        Color o = label.outline;
        o.a *= label.color.a;
        SDL_Color oc = ToSdl(o, 1.0f);
        SDL_SetTextureColorMod(r.texture, oc.r, oc.g, oc.b);
        SDL_SetTextureAlphaMod(r.texture, oc.a);
        const float d = std::max(1.0f, static_cast<float>(req.pixelSize) / 14.0f);
        for (const auto& [dx, dy] : {std::pair{-d, -d}, {d, -d}, {-d, d}, {d, d}}) {
            SDL_FRect shifted{dst.x + dx, dst.y + dy, dst.w, dst.h};
            SDL_RenderCopyF(renderer_, r.texture, nullptr, &shifted);
        }
    }
    SDL_Color c = ToSdl(label.color, 1.0f);
    SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SceneRenderer::AddFace(const int* corners, int count, Color color, Vector3 inside, bool doubleSided) {
    // Newell's normal: robust when two corners coincide (sphere poles, cone tips).
    Vector3 n{};
    for (int i = 0; i < count; ++i) {
        Vector3 a = points_[static_cast<size_t>(corners[i])];
        Vector3 b = points_[static_cast<size_t>(corners[(i + 1) % count])];
        n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    n = n.normalized();
    if (n.sqrMagnitude() == 0.0f) return;
    Vector3 faceCenter{};
    for (int i = 0; i < count; ++i)
        faceCenter += points_[static_cast<size_t>(corners[i])];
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
        Vector3 sp = screen_[static_cast<size_t>(corners[i])];
        if (sp.z < view_.nearClip || sp.z > view_.farClip) return;
        v[i].position = {sp.x, view_.height - sp.y};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    for (int i = 1; i + 1 < count; ++i)
        tris_.push_back({{v[0], v[i], v[i + 1]}});
}

void SceneRenderer::AddPrimitive(const MeshPrimitive& p, const Matrix4x4& toWorld) {
    Vector3 h = p.size * 0.5f;
    int points = 0;
    auto W = [&](float x, float y, float z) { return toWorld.MultiplyPoint3x4(p.center + Vector3{x, y, z}); };
    auto Add = [&](Vector3 local) { points_[static_cast<size_t>(points++)] = W(local.x, local.y, local.z); };
    Vector3 inside = W(0, 0, 0);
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
            const UnitShapes& u = Unit();
            float topScale = p.shape == PrimitiveShape::Cone ? 0.0f : 1.0f;
            for (int i = 0; i < kSegments; ++i)
                Add({u.cosine[i] * h.x, -h.y, u.sine[i] * h.z});
            for (int i = 0; i < kSegments; ++i) {
                float x = u.cosine[i] * h.x, z = u.sine[i] * h.z;
                Add({x * topScale, h.y, z * topScale});
            }
            break;
        }
        case PrimitiveShape::Sphere: {
            const UnitShapes& u = Unit();
            for (int r = 0; r <= kRings; ++r)
                for (int s = 0; s <= kSegments; ++s) {
                    Vector3 d = u.sphere[r][s];
                    Add({d.x * h.x, d.y * h.y, d.z * h.z});
                }
            break;
        }
    }
    for (int i = 0; i < points; ++i)
        screen_[static_cast<size_t>(i)] = view_.ToScreen(points_[static_cast<size_t>(i)]);

    switch (p.shape) {
        case PrimitiveShape::Box: {
            static constexpr int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                                {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
            for (const auto& f : faces)
                AddFace(f, 4, p.color, inside, false);
            break;
        }
        case PrimitiveShape::Quad: {
            static constexpr int quad[4] = {0, 1, 2, 3};
            AddFace(quad, 4, p.color, inside, true);
            break;
        }
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: {
            for (int i = 0; i < kSegments; ++i) {
                int j = (i + 1) % kSegments;
                if (p.shape == PrimitiveShape::Cone) {
                    const int tri[3] = {i, kSegments + i, j};
                    AddFace(tri, 3, p.color, inside, false);
                } else {
                    const int side[4] = {i, kSegments + i, kSegments + j, j};
                    AddFace(side, 4, p.color, inside, false);
                }
            }
            int bottom[kSegments], top[kSegments];
            for (int i = 0; i < kSegments; ++i) {
                bottom[i] = i;
                top[i] = kSegments + i;
            }
            AddFace(bottom, kSegments, p.color, inside, false);
            if (p.shape == PrimitiveShape::Cylinder) AddFace(top, kSegments, p.color, inside, false);
            break;
        }
        case PrimitiveShape::Sphere: {
            for (int r = 0; r < kRings; ++r)
                for (int s = 0; s < kSegments; ++s) {
                    const int q[4] = {SpherePoint(r, s), SpherePoint(r + 1, s), SpherePoint(r + 1, s + 1),
                                      SpherePoint(r, s + 1)};
                    AddFace(q, 4, p.color, inside, false);
                }
            break;
        }
    }
}

}  // namespace engine
