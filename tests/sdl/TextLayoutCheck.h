#pragma once
// Checks of a laid-out interface tree as the renderer will draw it: every text set with the fonts
// the renderer uses (best fit included) must stay inside its box and its parent, clear of every
// other text and of every picture it is not drawn on, and readable against what is drawn behind it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/sdl/TextRasterizer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePicture.h"
#include "engine/ui/Text.h"

namespace layoutcheck {

// A rectangle in the units of the tree's root, y up.
struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    // Whether `o` lies inside, `slack` units allowed on each side.
    bool Contains(const Box& o, float slack) const {
        return o.x0 >= x0 - slack && o.y0 >= y0 - slack && o.x1 <= x1 + slack && o.y1 <= y1 + slack;
    }
    // Whether the two share more than a sliver (`slack` units either way).
    bool Overlaps(const Box& o, float slack) const {
        return std::min(x1, o.x1) - std::max(x0, o.x0) > slack &&
               std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
    }
    std::string ToString() const {
        auto i = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
        return "(" + i(x0) + "," + i(y0) + ")-(" + i(x1) + "," + i(y1) + ")";
    }
};

// One drawn graphic of the tree, in draw order.
struct Drawn {
    const engine::Graphic* graphic = nullptr;
    const engine::Text* text = nullptr;  // set for texts
    std::string path;
    Box box;
    Box ink;               // texts: where the glyphs go; others: the box
    bool picture = false;  // an image showing a flat-shape picture (an icon)
    engine::Color color;   // tinted, with the alpha it is drawn with
};

inline bool IsAncestor(const engine::Transform* maybe, const engine::Transform* t) {
    for (const engine::Transform* p = t->parent(); p != nullptr; p = p->parent())
        if (p == maybe) return true;
    return false;
}

// The graphics under `root` as the renderer draws them (active objects, enabled and visible
// graphics, hierarchy order), with their texts set as the renderer sets them.
class Layout {
  public:
    Layout(engine::TextRasterizer& fonts, engine::Transform* root) : fonts_(fonts), root_(root) {
        auto* rt = dynamic_cast<engine::RectTransform*>(root);
        const Box world = WorldBox(rt);
        const engine::Rect r = rt->rect();
        scale_ = world.width() > 0 ? r.width / world.width() : 1.0f;
        originX_ = world.x0;
        originY_ = world.y0;
        screen_ = {0, 0, r.width, r.height};
        Walk(root, root->name());
    }
    const std::vector<Drawn>& drawn() const { return drawn_; }
    const Box& screen() const { return screen_; }

    // A box in root units.
    Box BoxOf(const engine::RectTransform* rt) const {
        Box w = WorldBox(rt);
        return {(w.x0 - originX_) * scale_, (w.y0 - originY_) * scale_, (w.x1 - originX_) * scale_,
                (w.y1 - originY_) * scale_};
    }

  private:
    static Box WorldBox(const engine::RectTransform* rt) {
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (const engine::Vector3& c : rt->GetWorldCorners()) {
            b.x0 = std::min(b.x0, c.x);
            b.y0 = std::min(b.y0, c.y);
            b.x1 = std::max(b.x1, c.x);
            b.y1 = std::max(b.y1, c.y);
        }
        return b;
    }

    void Walk(engine::Transform* t, const std::string& path) {
        engine::GameObject* go = t->gameObject();
        if (!go->activeSelf()) return;
        auto* rt = dynamic_cast<engine::RectTransform*>(t);
        for (const auto& c : go->components()) {
            auto* g = dynamic_cast<const engine::Graphic*>(c.get());
            if (g == nullptr || rt == nullptr || c->destroyRequested() || !g->enabled()) continue;
            const engine::Color tint = g->tint();
            const float alpha = g->drawAlpha() * tint.a;
            if (alpha <= 0.001f) continue;
            Drawn d;
            d.graphic = g;
            d.path = path;
            d.box = BoxOf(rt);
            d.ink = d.box;
            d.color = {g->color().r * tint.r, g->color().g * tint.g, g->color().b * tint.b, alpha};
            if (auto* img = dynamic_cast<const engine::Image*>(g)) {
                const engine::Sprite* s = img->overrideSprite();
                d.picture =
                    s != nullptr && !s->hasFile() && engine::SpritePictures::Find(s->path()) != nullptr;
            }
            if (auto* text = dynamic_cast<const engine::Text*>(g)) {
                if (text->text().empty()) continue;
                d.text = text;
                const float rectH = rt->rect().height;
                const float pxScale = rectH > 0 ? d.box.height() / rectH : 1.0f;
                const engine::TextRasterizer::Fitted f = fonts_.Fit(
                    *text, d.box.width(), d.box.height(), pxScale, static_cast<int>(screen_.height()));
                d.ink = Place(text->alignment(), d.box, static_cast<float>(f.width),
                              static_cast<float>(f.height));
            }
            drawn_.push_back(d);
        }
        for (int i = 0; i < t->childCount(); ++i) {
            engine::Transform* child = t->GetChild(i);
            Walk(child, path + "/" + child->name());
        }
    }

    // Where the renderer puts a text of w × h in its box.
    static Box Place(engine::TextAnchor a, const Box& box, float w, float h) {
        using A = engine::TextAnchor;
        const int col = (a == A::UpperCenter || a == A::MiddleCenter || a == A::LowerCenter) ? 1
                        : (a == A::UpperRight || a == A::MiddleRight || a == A::LowerRight)  ? 2
                                                                                             : 0;
        const int row = (a == A::MiddleLeft || a == A::MiddleCenter || a == A::MiddleRight) ? 1
                        : (a == A::LowerLeft || a == A::LowerCenter || a == A::LowerRight)  ? 2
                                                                                            : 0;
        const float x = col == 0 ? box.x0 : col == 1 ? (box.x0 + box.x1 - w) / 2 : box.x1 - w;
        const float top = row == 0 ? box.y1 : row == 1 ? (box.y0 + box.y1 + h) / 2 : box.y0 + h;
        return {x, top - h, x + w, top};
    }

    engine::TextRasterizer& fonts_;
    engine::Transform* root_;
    float scale_ = 1, originX_ = 0, originY_ = 0;
    Box screen_;
    std::vector<Drawn> drawn_;
};

// A unit of slack: glyph bounds are whole pixels.
constexpr float kSlack = 1.0f;

// What is wrong with the texts' placement, one line per fault, each starting with `label`.
inline std::vector<std::string> CheckTexts(const Layout& layout, const std::string& label) {
    std::vector<std::string> faults;
    const auto& all = layout.drawn();
    for (size_t i = 0; i < all.size(); ++i) {
        const Drawn& d = all[i];
        if (d.text == nullptr) continue;
        const std::string what = label + " " + d.path + " \"" + d.text->text() + "\" " + d.ink.ToString();
        if (d.ink.width() > d.box.width() + kSlack || d.ink.height() > d.box.height() + kSlack)
            faults.push_back(what + " overflows its box " + d.box.ToString());
        // The nearest ancestor with an area; the screen for the root's children.
        Box parent = layout.screen();
        for (const engine::Transform* p = d.graphic->transform()->parent(); p != nullptr; p = p->parent()) {
            auto* prt = dynamic_cast<const engine::RectTransform*>(p);
            if (prt == nullptr) break;
            const Box b = layout.BoxOf(prt);
            if (b.width() > kSlack && b.height() > kSlack) {
                parent = b;
                break;
            }
        }
        if (!parent.Contains(d.ink, kSlack))
            faults.push_back(what + " runs out of its parent " + parent.ToString());
        else if (!layout.screen().Contains(d.ink, kSlack))
            faults.push_back(what + " runs off the screen");
        for (size_t j = 0; j < all.size(); ++j) {
            const Drawn& o = all[j];
            if (j == i || o.graphic->gameObject() == d.graphic->gameObject()) continue;
            if (o.text != nullptr) {
                // Each pair once.
                if (j > i && d.ink.Overlaps(o.ink, kSlack))
                    faults.push_back(what + " overlaps the text " + o.path + " \"" + o.text->text() + "\" " +
                                     o.ink.ToString());
                continue;
            }
            // A label on its button, a text on its panel: drawn on what holds it or lies under it whole.
            if (IsAncestor(o.graphic->transform(), d.graphic->transform())) continue;
            if (!o.picture && o.box.Contains(d.ink, kSlack)) continue;
            if (!d.ink.Overlaps(o.box, kSlack)) continue;
            // A name tag over a picture: a backing drawn over the picture and under the text holds
            // the text whole, and hides the picture there.
            bool backed = false;
            for (size_t k = j + 1; k < i && !backed; ++k)
                backed = all[k].text == nullptr && !all[k].picture && all[k].color.a >= 0.85f &&
                         all[k].box.Contains(d.ink, kSlack);
            if (!backed) faults.push_back(what + " overlaps " + o.path + " " + o.box.ToString());
        }
    }
    return faults;
}

// Contrast ratio of two opaque colours by their relative luminance (sRGB), 1 to 21.
inline double ContrastRatio(engine::Color a, engine::Color b) {
    auto lin = [](float c) {
        const double v = c;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    auto lum = [&](engine::Color c) { return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b); };
    const double la = lum(a), lb = lum(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline engine::Color Over(engine::Color top, engine::Color under) {
    const float a = top.a;
    return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a), top.b * a + under.b * (1 - a),
            1.0f};
}

// Texts whose colour is not `minimum` times as light or dark as what is drawn behind them: the
// graphics drawn before each text that cover its glyphs' middle, over each of `grounds` (what the
// page is drawn over).
inline std::vector<std::string> CheckContrast(const Layout& layout, const std::string& label,
                                              const std::vector<engine::Color>& grounds, double minimum) {
    std::vector<std::string> faults;
    const auto& all = layout.drawn();
    for (size_t i = 0; i < all.size(); ++i) {
        const Drawn& d = all[i];
        if (d.text == nullptr) continue;
        const Box mid{(d.ink.x0 + d.ink.x1) / 2, (d.ink.y0 + d.ink.y1) / 2, (d.ink.x0 + d.ink.x1) / 2,
                      (d.ink.y0 + d.ink.y1) / 2};
        for (const engine::Color& ground : grounds) {
            engine::Color behind = ground;
            for (size_t j = 0; j < i; ++j) {
                const Drawn& o = all[j];
                if (o.text != nullptr || o.picture || !o.box.Contains(mid, 0)) continue;
                behind = Over(o.color, behind);
            }
            const engine::Color fore = Over(d.color, behind);
            const double ratio = ContrastRatio(fore, behind);
            if (ratio < minimum) {
                auto hex = [](engine::Color c) {
                    auto ch = [](float v) {
                        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
                    };
                    char b[8];
                    std::snprintf(b, sizeof b, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
                    return std::string(b);
                };
                char buf[32];
                std::snprintf(buf, sizeof buf, "%.2f", ratio);
                faults.push_back(label + " " + d.path + " \"" + d.text->text() + "\" contrast " + buf +
                                 ":1 (" + hex(fore) + " on " + hex(behind) + ")");
                break;
            }
        }
    }
    return faults;
}

}  // namespace layoutcheck
