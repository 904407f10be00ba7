/*
 * Works out how a graphic relates to what surrounds it: the canvas it belongs to, its place in the
 * draw order, whether a pointer may hit it, and the tint and alpha it is drawn with. The answers
 * are computed at each call by walking up the parents or asking the registry, so they follow
 * hierarchy changes without any cache to refresh.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/JsonFields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/GraphicRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

// tintSource_ is not copied, because the selectable it names targets the original; a selectable
// that takes the copy as its target has to set it anew.
Graphic::Graphic(const Graphic& other)
    : ScriptBehaviour(other),
      color_(other.color_),
      raycastTarget_(other.raycastTarget_),
      canvasAlpha_(other.canvasAlpha_) {}

Graphic::~Graphic() = default;

Color Graphic::tint() const {
    // The link is checked at every call, so a selectable that was disabled, changed its transition
    // or moved to another target stops tinting without having to clear it.
    const Selectable* s = tintSource_.get();
    if (s == nullptr || !s->enabled() || s->transition() != Selectable::Transition::ColorTint ||
        s->targetGraphic() != this)
        return Color::white();
    return s->currentTint();
}

void Graphic::set_tintSource(Selectable* s) {
    tintSource_ = Ref<Selectable>(s);
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

Canvas* Graphic::canvas() const {
    if (!gameObject()) return nullptr;
    for (Transform* t = gameObject()->transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) return c;
    return nullptr;
}

int Graphic::depth() const {
    if (!isActiveAndEnabled()) return -1;
    Canvas* c = canvas();
    if (!c) return -1;
    std::vector<Graphic*> order = GraphicRegistry::GetDrawOrder(c->sortingCanvas());
    auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

bool Graphic::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (const Transform* t = transform(); t;) {
        bool goOn = true;
        for (const auto& owned : t->gameObject()->components()) {
            const Component* c = owned.get();
            if (c->destroyRequested()) continue;
            // Stops the climb only after this object: its remaining components are still asked,
            // its parents are not.
            if (auto* canvas = dynamic_cast<const Canvas*>(c); canvas && canvas->overrideSorting())
                goOn = false;
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
                // The group that sets the flag is itself still asked; only groups met after it are
                // passed over. Filters of other kinds higher up keep their say.
                if (!group->enabled() || ignoreParentGroups) continue;
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
            } else if (auto* b = dynamic_cast<const Behaviour*>(c); b && !b->isActiveAndEnabled()) {
                continue;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        t = goOn ? t->parent() : nullptr;
    }
    return true;
}

float Graphic::drawAlpha() const {
    // A colour alpha of 0.5, a canvas alpha of 0.5 and groups giving 0.8 yield 0.2. The tint is
    // not included.
    return color_.a * canvasAlpha_ * CanvasGroup::GetGroupAlpha(transform());
}

void Graphic::LoadFields(const nlohmann::json& f) {
    // Each read passes the present value as the fallback, so absent fields change nothing.
    color_ = fields::ReadColor(f, "color", color_);
    raycastTarget_ = fields::Read<bool>(f, "raycastTarget", raycastTarget_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
