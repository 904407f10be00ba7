#include "engine/sdl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/MeshPrimitive.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/TextLabel.h"
#include "engine/Transform.h"
#include "engine/sdl/TextRasterizer.h"

namespace engine {

namespace {
constexpr int kSegments = 16;
constexpr float kAmbient = 0.5f;

SDL_Color ToSdl(Color c, float shade) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r * shade), ch(c.g * shade), ch(c.b * shade), ch(c.a)};
}

template <class Fn>
void ForEachActive(GameObject* go, Fn&& fn) {
    if (!go->activeSelf()) return;
    fn(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        ForEachActive(t->GetChild(i)->gameObject(), fn);
}
}  // namespace

void SceneRenderer::Render(int width, int height, TextRasterizer* text) {
    std::vector<Camera*> cams = Camera::allCameras();
    std::sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    Color bg = cams.empty() ? Color{0.15f, 0.35f, 0.2f, 1} : cams.front()->backgroundColor();
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(renderer_);
    lastTriangles_ = 0;
    for (Camera* c : cams)
        DrawCamera(*c, width, height, text);
}

namespace {
// Shapes under a particle system are its particles: shown only while it plays.
bool HiddenParticle(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (const ParticleSystem* ps = t->gameObject()->GetComponent<ParticleSystem>())
            return !ps->isPlaying();
    return false;
}
}  // namespace

void SceneRenderer::DrawCamera(const Camera& cam, int width, int height, TextRasterizer* text) {
    (void)width;
    tris_.clear();
    items_.clear();
    std::vector<const TextLabel*> labels;
    Vector3 camPos = cam.transform()->position();
    Vector3 camFwd = cam.transform()->forward();
    for (Scene* s : Engine::Get().loadedScenes()) {
        for (GameObject* root : s->GetRootGameObjects()) {
            ForEachActive(root, [&](GameObject* go) {
                if (((cam.cullingMask() >> go->layer()) & 1) == 0) return;
                bool checkedParticles = false, hidden = false;
                for (MeshPrimitive* p : go->GetComponents<MeshPrimitive>()) {
                    if (!p->enabled()) continue;
                    if (!checkedParticles) {
                        hidden = HiddenParticle(go);
                        checkedParticles = true;
                    }
                    if (hidden) break;
                    size_t first = tris_.size();
                    AddPrimitive(cam, *p, height);
                    if (tris_.size() == first) continue;
                    Vector3 c = p->transform()->TransformPoint(p->center);
                    items_.push_back({first, tris_.size() - first, p->shape == PrimitiveShape::Quad, c.y,
                                      Vector3::Dot(c - camPos, camFwd)});
                }
                if (text)
                    for (TextLabel* l : go->GetComponents<TextLabel>())
                        if (l->enabled() && !l->text.empty()) labels.push_back(l);
            });
        }
    }
    // Ground layers first (lowest first), then everything else farthest first.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.ground != b.ground) return a.ground;
        if (a.ground) return a.height < b.height;
        return a.depth > b.depth;
    });
    vertices_.clear();
    for (const Item& it : items_)
        for (size_t i = it.first; i < it.first + it.count; ++i)
            vertices_.insert(vertices_.end(), tris_[i].v, tris_[i].v + 3);
    if (!vertices_.empty())
        SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()), nullptr,
                           0);
    lastTriangles_ += tris_.size();
    for (const TextLabel* l : labels)
        DrawLabel(cam, *l, height, *text);
}

void SceneRenderer::DrawLabel(const Camera& cam, const TextLabel& label, int height, TextRasterizer& text) {
    Vector3 w = label.transform()->TransformPoint(label.offset);
    Vector3 a = cam.WorldToScreenPoint(w);
    if (a.z < cam.nearClipPlane() || a.z > cam.farClipPlane()) return;
    Vector3 b = cam.WorldToScreenPoint(w + cam.transform()->up() * label.height);
    TextRasterizer::Request req;
    req.text = label.text;
    req.pixelSize = std::clamp(static_cast<int>(std::lround(std::fabs(b.y - a.y))), 6, 200);
    req.align = 1;
    TextRasterizer::Result r = text.Render(req);
    if (!r.texture) return;
    SDL_Color c = ToSdl(label.color, 1.0f);
    SDL_SetTextureColorMod(r.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(r.texture, c.a);
    SDL_FRect dst{a.x - static_cast<float>(r.width) / 2,
                  static_cast<float>(height) - a.y - static_cast<float>(r.height) / 2,
                  static_cast<float>(r.width), static_cast<float>(r.height)};
    SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
}

void SceneRenderer::AddFace(const Camera& cam, const Vector3* world, int count, Color color, Vector3 inside,
                            bool doubleSided, int height) {
    // Newell's normal: robust when two corners coincide (sphere poles, cone tips).
    Vector3 n{};
    for (int i = 0; i < count; ++i) {
        Vector3 a = world[i], b = world[(i + 1) % count];
        n += Vector3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    n = n.normalized();
    if (n.sqrMagnitude() == 0.0f) return;
    Vector3 faceCenter{};
    for (int i = 0; i < count; ++i)
        faceCenter += world[i];
    faceCenter = faceCenter / static_cast<float>(count);
    // Shapes are convex: the outward normal points away from a point inside them.
    if (Vector3::Dot(n, faceCenter - inside) < 0.0f) n = -n;
    Vector3 camPos = cam.transform()->position();
    Vector3 camFwd = cam.transform()->forward();
    Vector3 viewDir = cam.orthographic() ? camFwd : (faceCenter - camPos).normalized();
    if (Vector3::Dot(n, viewDir) > 0.0f) {
        if (!doubleSided) return;  // faces away from the camera
        n = -n;
    }
    Vector3 outward = n;
    float light = std::max(0.0f, Vector3::Dot(outward, -kLightDirection.normalized()));
    float shade = kAmbient + (1.0f - kAmbient) * light;
    SDL_Color col = ToSdl(color, shade);
    SDL_Vertex v[kSegments];
    if (count > kSegments) return;
    for (int i = 0; i < count; ++i) {
        Vector3 sp = cam.WorldToScreenPoint(world[i]);
        if (sp.z < cam.nearClipPlane() || sp.z > cam.farClipPlane()) return;
        v[i].position = {sp.x, static_cast<float>(height) - sp.y};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    for (int i = 1; i + 1 < count; ++i)
        tris_.push_back({{v[0], v[i], v[i + 1]}});
}

void SceneRenderer::AddPrimitive(const Camera& cam, const MeshPrimitive& p, int height) {
    const Transform* t = p.transform();
    Vector3 h = p.size * 0.5f;
    auto W = [&](float x, float y, float z) { return t->TransformPoint(p.center + Vector3{x, y, z}); };
    Vector3 inside = W(0, 0, 0);
    switch (p.shape) {
        case PrimitiveShape::Box: {
            Vector3 c[8] = {W(-h.x, -h.y, -h.z), W(h.x, -h.y, -h.z), W(h.x, h.y, -h.z), W(-h.x, h.y, -h.z),
                            W(-h.x, -h.y, h.z),  W(h.x, -h.y, h.z),  W(h.x, h.y, h.z),  W(-h.x, h.y, h.z)};
            static constexpr int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 4, 7, 3},
                                                {1, 2, 6, 5}, {3, 7, 6, 2}, {0, 1, 5, 4}};
            for (auto& f : faces) {
                Vector3 q[4] = {c[f[0]], c[f[1]], c[f[2]], c[f[3]]};
                AddFace(cam, q, 4, p.color, inside, false, height);
            }
            break;
        }
        case PrimitiveShape::Quad: {
            Vector3 q[4] = {W(-h.x, 0, -h.z), W(-h.x, 0, h.z), W(h.x, 0, h.z), W(h.x, 0, -h.z)};
            AddFace(cam, q, 4, p.color, W(0, -1, 0), true, height);
            break;
        }
        case PrimitiveShape::Cylinder:
        case PrimitiveShape::Cone: {
            float topScale = p.shape == PrimitiveShape::Cone ? 0.0f : 1.0f;
            Vector3 bottom[kSegments], top[kSegments];
            for (int i = 0; i < kSegments; ++i) {
                float a = static_cast<float>(i) * 2.0f * Mathf::PI / kSegments;
                float x = std::cos(a) * h.x, z = std::sin(a) * h.z;
                bottom[i] = W(x, -h.y, z);
                top[i] = W(x * topScale, h.y, z * topScale);
            }
            for (int i = 0; i < kSegments; ++i) {
                int j = (i + 1) % kSegments;
                if (p.shape == PrimitiveShape::Cone) {
                    Vector3 q[3] = {bottom[i], top[i], bottom[j]};
                    AddFace(cam, q, 3, p.color, inside, false, height);
                } else {
                    Vector3 q[4] = {bottom[i], top[i], top[j], bottom[j]};
                    AddFace(cam, q, 4, p.color, inside, false, height);
                }
            }
            scratch_.assign(bottom, bottom + kSegments);
            AddFace(cam, scratch_.data(), kSegments, p.color, inside, false, height);
            if (p.shape == PrimitiveShape::Cylinder)
                AddFace(cam, top, kSegments, p.color, inside, false, height);
            break;
        }
        case PrimitiveShape::Sphere: {
            constexpr int rings = 8;
            auto S = [&](int ring, int seg) {
                float phi = Mathf::PI * static_cast<float>(ring) / rings - Mathf::PI / 2;
                float th = 2.0f * Mathf::PI * static_cast<float>(seg) / kSegments;
                return W(std::cos(phi) * std::cos(th) * h.x, std::sin(phi) * h.y,
                         std::cos(phi) * std::sin(th) * h.z);
            };
            for (int r = 0; r < rings; ++r)
                for (int s = 0; s < kSegments; ++s) {
                    Vector3 q[4] = {S(r, s), S(r + 1, s), S(r + 1, s + 1), S(r, s + 1)};
                    AddFace(cam, q, 4, p.color, inside, false, height);
                }
            break;
        }
    }
}

}  // namespace engine
