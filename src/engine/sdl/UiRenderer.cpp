#include "engine/sdl/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/SceneRenderer.h"
#include "engine/sdl/SpanFill.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePicture.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {
SDL_Color ToSdl(Color c, float alpha) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

int AlignRow(TextAnchor a) {
    switch (a) {
        case TextAnchor::MiddleLeft:
        case TextAnchor::MiddleCenter:
        case TextAnchor::MiddleRight:
            return 1;
        case TextAnchor::LowerLeft:
        case TextAnchor::LowerCenter:
        case TextAnchor::LowerRight:
            return 2;
        default:
            return 0;
    }
}
}  // namespace

UiRenderer::UiRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    // Room for a full zoo's canvases (a world canvas on every seat) and the largest shapes, so
    // drawing does not allocate as the zoo fills up.
    all_.reserve(2048);
    canvases_.reserve(2048);
    verts_.reserve(1024);
    pie_.reserve(256);
    SetLocale("en");
}

void UiRenderer::SetLocale(const std::string& code) {
    if (text_ && code == locale_) return;
    locale_ = code;
    text_ = std::make_unique<TextRasterizer>(renderer_, FontChain::ForLocale(code));
}

void UiRenderer::Render(int width, int height) {
    width_ = width;
    height_ = height;
    lastGraphics_ = 0;
    // Canvases made since the frame began (a page shown this frame) are laid out before they are
    // drawn, not a frame later.
    Canvas::ForceUpdateCanvases();
    Canvas::GetAllCanvases(all_);
    canvases_.clear();
    for (Canvas* c : all_) {
        int groups = 0;
        const Canvas* above = Above(*c, groups);
        if (above == nullptr || c->overrideSorting())
            canvases_.push_back({c->sortingOrder(), c, above ? above : c, groups});
    }
    // Stable by sorting order: equal orders keep their creation order. An insertion sort needs
    // no buffer, and most canvases share an order.
    for (size_t i = 1; i < canvases_.size(); ++i) {
        const ToDraw c = canvases_[i];
        size_t j = i;
        for (; j > 0 && canvases_[j - 1].order > c.order; --j)
            canvases_[j] = canvases_[j - 1];
        canvases_[j] = c;
    }
    const Camera* projected = nullptr;
    for (const ToDraw& d : canvases_) {
        const Canvas* root = d.root;
        drawCamera_ =
            root && root->renderMode() != RenderMode::ScreenSpaceOverlay ? root->eventCamera() : nullptr;
        // Seat countdowns are a canvas each, all seen through the same camera.
        if (drawCamera_ && drawCamera_ != projected) {
            projection_.From(*drawCamera_);
            projected = drawCamera_;
        }
        groupsOnPath_ = d.groups;
        DrawTree(d.canvas->transform(), true);
    }
}

const Canvas* UiRenderer::Above(const Canvas& c, int& groups) {
    // As Canvas::rootCanvas: the last enabled canvas of the topmost object that has one.
    const Canvas* root = nullptr;
    groups = 0;
    const GameObject* go = c.gameObject();
    if (!go) return nullptr;
    for (const Transform* up = go->transform()->parent(); up; up = up->parent())
        for (const auto& component : up->gameObject()->components()) {
            const uint8_t kind = KindOf(*component);
            if ((kind & kGroup) != 0) ++groups;
            if ((kind & kCanvas) != 0 && !component->destroyRequested()) {
                const auto* canvas = static_cast<const Canvas*>(component.get());
                if (canvas->enabled()) root = canvas;
            }
        }
    return root;
}

uint8_t UiRenderer::KindOf(const Component& c) {
    const std::type_info* type = &typeid(c);
    const size_t mask = kinds_.size() - 1;
    size_t s = (reinterpret_cast<uintptr_t>(type) >> 4) & mask;
    for (; kinds_[s].type != nullptr; s = (s + 1) & mask)
        if (kinds_[s].type == type) return kinds_[s].kind;
    uint8_t kind = 0;
    if (dynamic_cast<const Graphic*>(&c)) kind |= kGraphic;
    if (dynamic_cast<const Canvas*>(&c)) kind |= kCanvas;
    if (dynamic_cast<const RectMask2D*>(&c)) kind |= kMask;
    if (dynamic_cast<const Text*>(&c)) kind |= kText;
    if (dynamic_cast<const Image*>(&c)) kind |= kImage;
    if (dynamic_cast<const RawImage*>(&c)) kind |= kRawImage;
    if (dynamic_cast<const CanvasGroup*>(&c)) kind |= kGroup;
    // Kept while the table has room to spare; past that each is asked again.
    if (kindCount_ < kinds_.size() / 2) {
        kinds_[s] = {type, kind};
        ++kindCount_;
    }
    return kind;
}

void UiRenderer::DrawTree(Transform* t, bool isRoot) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) return;
    uint8_t present = 0;
    for (const auto& c : go->components())
        present |= KindOf(*c);
    if (!isRoot && (present & kCanvas) != 0) {
        // A nested canvas that sorts itself is drawn in its own turn.
        if (auto* nested = go->GetComponent<Canvas>(); nested && nested->overrideSorting()) return;
    }
    if ((present & kGraphic) != 0) {
        for (const auto& c : go->components()) {
            const uint8_t kind = KindOf(*c);
            if ((kind & kGraphic) == 0 || c->destroyRequested()) continue;
            const auto* g = static_cast<const Graphic*>(c.get());
            if (g->enabled()) DrawGraphic(*g, kind);
        }
    }
    int groups = 0;
    if ((present & kGroup) != 0)
        for (const auto& c : go->components())
            if ((KindOf(*c) & kGroup) != 0) ++groups;
    // A mask clips what lies below it to its rectangle, within the clip already set.
    const auto* mask = (present & kMask) != 0 ? go->GetComponent<RectMask2D>() : nullptr;
    const bool clips = mask != nullptr && mask->enabled() && dynamic_cast<RectTransform*>(t) != nullptr;
    SDL_Rect outer{};
    const bool hadClip = clips && SDL_RenderIsClipEnabled(renderer_);
    if (clips) {
        if (hadClip) SDL_RenderGetClipRect(renderer_, &outer);
        SDL_Rect own = ScreenRect(*static_cast<RectTransform*>(t));
        SDL_Rect clip = own;
        if (hadClip && !SDL_IntersectRect(&outer, &own, &clip)) clip = SDL_Rect{0, 0, 0, 0};
        // An empty clip rectangle would switch clipping off: nothing is drawn below instead.
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &clip);
    }
    groupsOnPath_ += groups;
    for (int i = 0; i < t->childCount(); ++i)
        DrawTree(t->GetChild(i), false);
    groupsOnPath_ -= groups;
    if (clips) SDL_RenderSetClipRect(renderer_, hadClip ? &outer : nullptr);
}

SDL_Rect UiRenderer::ScreenRect(const RectTransform& rt) const {
    auto corners = rt.GetWorldCorners();
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const Vector3& c : corners) {
        const Vector3 p = ToScreen(c);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const int left = static_cast<int>(std::floor(minX));
    const int top = static_cast<int>(std::floor(static_cast<float>(height_) - maxY));
    return SDL_Rect{left, top, static_cast<int>(std::ceil(maxX)) - left,
                    static_cast<int>(std::ceil(static_cast<float>(height_) - minY)) - top};
}

void UiRenderer::FillPolygon(const Vector2* pts, size_t count, SDL_Color c) {
    if (count < 3 || c.a == 0) return;
    verts_.clear();
    for (size_t i = 1; i + 1 < count; ++i) {
        for (const Vector2& p : {pts[0], pts[i], pts[i + 1]})
            verts_.push_back({{p.x, static_cast<float>(height_) - p.y}, c, {0, 0}});
    }
    if (SDL_Surface* screen = SpanFill::ScreenOf(renderer_, surface_, window_)) {
        // Filled here, within the clip SDL would keep to.
        SDL_Rect clip{0, 0, screen->w, screen->h};
        if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
        SpanFill::Fill(screen, clip, 0, 0, verts_.data(), verts_.size());
        return;
    }
    // Opaque fills go straight into the target: blending gives the same pixels, through a scratch
    // surface the size of each triangle's bounds.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()), nullptr, 0);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void UiRenderer::DrawTextured(const Vector2* quad, SDL_Texture* texture, float u0, float v0, float u1,
                              float v1, SDL_Color c) {
    // Texture rows run from the top; the quad's corners are in screen space with y up.
    const SDL_FPoint uv[4] = {{u0, 1.0f - v0}, {u0, 1.0f - v1}, {u1, 1.0f - v1}, {u1, 1.0f - v0}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i)
        v[i] = {{quad[i].x, static_cast<float>(height_) - quad[i].y}, c, uv[i]};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, texture, v, 4, indices, 6);
}

void UiRenderer::DrawGraphic(const Graphic& g, uint8_t kind) {
    RectTransform* rt = g.rectTransform();
    if (!rt) return;
    // Its alpha first: faded graphics (pooled countdowns wait so) need no corners. Without a
    // canvas group on its way up the group alpha is 1.
    float alpha = groupsOnPath_ > 0 ? g.drawAlpha() : g.color().a * g.canvasAlpha();
    if (alpha <= 0.001f) return;
    auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
    Vector2 s[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 p = ToScreen(corners[i]);
        s[i] = {p.x, p.y};
    }
    ++lastGraphics_;
    // A selectable's colour transition tints its target (grey while it is disabled).
    const Color tint = g.tint();
    alpha *= tint.a;
    if (alpha <= 0.001f) return;
    const Color base{g.color().r * tint.r, g.color().g * tint.g, g.color().b * tint.b, 1.0f};
    SDL_Color col = ToSdl(base, alpha);

    auto* text = (kind & kText) != 0 ? static_cast<const Text*>(&g) : nullptr;
    if (!text) {
        // Shapes stay near their rectangle (a radial fill within its half sizes, a picture on
        // it): one whose rectangle, widened by its own size, lies wholly off the screen draws
        // nothing. World canvases (seat countdowns) out of view are most of the interface.
        const float minX = std::min({s[0].x, s[1].x, s[2].x, s[3].x});
        const float maxX = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
        const float minY = std::min({s[0].y, s[1].y, s[2].y, s[3].y});
        const float maxY = std::max({s[0].y, s[1].y, s[2].y, s[3].y});
        const float reach = std::max(maxX - minX, maxY - minY) + 1.0f;
        if (maxX + reach < 0.0f || minX - reach > static_cast<float>(width_) || maxY + reach < 0.0f ||
            minY - reach > static_cast<float>(height_))
            return;
    }
    if (text) {
        if (text->text().empty()) return;
        float rectH = rt->rect().height;
        float pxScale = rectH > 0.0f ? Vector2::Distance(s[0], s[1]) / rectH : 1.0f;
        const TextRasterizer::Fitted fitted =
            text_->Fit(*text, Vector2::Distance(s[1], s[2]), Vector2::Distance(s[0], s[1]), pxScale, height_);
        const TextRasterizer::Request& req = fitted.request;
        TextRasterizer::Result r = text_->Render(req);
        if (!r.texture) return;
        float left = std::min({s[0].x, s[1].x, s[2].x, s[3].x});
        float right = std::max({s[0].x, s[1].x, s[2].x, s[3].x});
        float top = static_cast<float>(height_) - std::max({s[0].y, s[1].y, s[2].y, s[3].y});
        float bottom = static_cast<float>(height_) - std::min({s[0].y, s[1].y, s[2].y, s[3].y});
        int col3 = TextRasterizer::AlignColumn(text->alignment()), row = AlignRow(text->alignment());
        float x = col3 == 0   ? left
                  : col3 == 1 ? (left + right - static_cast<float>(r.width)) / 2
                              : right - r.width;
        float y = row == 0   ? top
                  : row == 1 ? (top + bottom - static_cast<float>(r.height)) / 2
                             : bottom - r.height;
        SDL_FRect dst{x, y, static_cast<float>(r.width), static_cast<float>(r.height)};
        // Wholly off the screen, a pixel to spare for rounding (world canvases out of view): the
        // copy would change nothing, and SDL sets up a blit for each tint. Its picture was asked
        // for above, so it stays in the cache.
        if (dst.x + dst.w < -1.0f || dst.x > static_cast<float>(width_) + 1.0f || dst.y + dst.h < -1.0f ||
            dst.y > static_cast<float>(height_) + 1.0f)
            return;
        SDL_SetTextureColorMod(r.texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(r.texture, col.a);
        SDL_RenderCopyF(renderer_, r.texture, nullptr, &dst);
        return;
    }

    Vector2 quad[4] = {s[0], s[1], s[2], s[3]};
    if (auto* raw = (kind & kRawImage) != 0 ? static_cast<const RawImage*>(&g) : nullptr;
        raw && renderTextures_) {
        if (auto* target = dynamic_cast<const RenderTexture*>(raw->texture())) {
            if (SDL_Texture* picture = renderTextures_->TextureOf(target)) {
                const Rect uv = raw->uvRect();
                DrawTextured(quad, picture, uv.x, uv.y, uv.x + uv.width, uv.y + uv.height, col);
                return;
            }
        }
    }
    auto set = [&quad](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        quad[0] = a;
        quad[1] = b;
        quad[2] = c;
        quad[3] = d;
    };
    const auto* img = (kind & kImage) != 0 ? static_cast<const Image*>(&g) : nullptr;
    if (img && img->type() != Image::Type::Filled) {
        const Sprite* sprite = img->overrideSprite();
        if (const SpritePicture* picture =
                sprite && !sprite->hasFile() ? SpritePictures::Find(sprite->path()) : nullptr) {
            DrawPicture(*picture, s, base, alpha);
            return;
        }
    }
    if (img && img->type() == Image::Type::Filled) {
        float f = img->fillAmount();
        if (f <= 0.0f) return;
        auto lerp = [](Vector2 a, Vector2 b, float t) { return a + (b - a) * t; };
        switch (img->fillMethod()) {
            case Image::FillMethod::Horizontal:
                if (img->fillOrigin() == 0)
                    set(s[0], s[1], lerp(s[1], s[2], f), lerp(s[0], s[3], f));
                else
                    set(lerp(s[3], s[0], f), lerp(s[2], s[1], f), s[2], s[3]);
                break;
            case Image::FillMethod::Vertical:
                if (img->fillOrigin() == 0)
                    set(s[0], lerp(s[0], s[1], f), lerp(s[3], s[2], f), s[3]);
                else
                    set(lerp(s[1], s[0], f), s[1], s[2], lerp(s[2], s[3], f));
                break;
            default: {
                // Radial fills as a pie from the top, clockwise.
                Vector2 c = (s[0] + s[2]) * 0.5f;
                float rx = Vector2::Distance(s[1], s[2]) * 0.5f, ry = Vector2::Distance(s[0], s[1]) * 0.5f;
                pie_.assign(1, c);
                int steps = std::max(2, static_cast<int>(48 * f));
                for (int i = 0; i <= steps; ++i) {
                    float a = 3.14159265f / 2 -
                              2 * 3.14159265f * f * static_cast<float>(i) / static_cast<float>(steps);
                    pie_.push_back({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
                }
                FillPolygon(pie_.data(), pie_.size(), col);
                return;
            }
        }
    }
    FillPolygon(quad, 4, col);
}

void UiRenderer::DrawPicture(const SpritePicture& picture, const Vector2* quad, Color tint, float alpha) {
    // Unit square to the quad (bottom-left, top-left, top-right, bottom-right), bilinearly.
    auto at = [quad](Vector2 u) {
        const Vector2 bottom = quad[0] + (quad[3] - quad[0]) * u.x;
        const Vector2 top = quad[1] + (quad[2] - quad[1]) * u.x;
        return bottom + (top - bottom) * u.y;
    };
    for (const SpritePicture::Part& part : picture.parts) {
        pie_.clear();
        for (const Vector2& p : part.points)
            pie_.push_back(at(p));
        const Color c{part.color.r * tint.r, part.color.g * tint.g, part.color.b * tint.b, 1.0f};
        FillPolygon(pie_.data(), pie_.size(), ToSdl(c, part.color.a * alpha));
    }
}

}  // namespace engine
