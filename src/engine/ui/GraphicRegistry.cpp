#include "engine/ui/GraphicRegistry.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
// Walks the batch in draw order, knowing the nearest canvas on the way down (no allocation per
// object: this runs for every pointer every frame).
void Collect(const GameObject* go, const Canvas* root, const Canvas* nearest, const Canvas* only,
             std::vector<Graphic*>& out) {
    if (!go->activeSelf()) return;
    for (const auto& c : go->components()) {
        auto* canvas = dynamic_cast<const Canvas*>(c.get());
        if (!canvas || canvas->destroyRequested() || !canvas->enabled()) continue;
        // A nested canvas that sorts by itself draws in its own batch.
        if (go != root->gameObject() && canvas->overrideSorting()) return;
        nearest = canvas;
        break;
    }
    for (const auto& c : go->components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && (!only || nearest == only) && g->isActiveAndEnabled()) out.push_back(g);
    }
    const Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), root, nearest, only, out);
}
}  // namespace

std::vector<Graphic*> GraphicRegistry::GetDrawOrder(const Canvas* sortingCanvas) {
    std::vector<Graphic*> out;
    GetDrawOrder(sortingCanvas, out);
    return out;
}

void GraphicRegistry::GetDrawOrder(const Canvas* sortingCanvas, std::vector<Graphic*>& out) {
    out.clear();
    if (!sortingCanvas || !sortingCanvas->isActiveAndEnabled()) return;
    Collect(sortingCanvas->gameObject(), sortingCanvas, sortingCanvas, nullptr, out);
}

std::vector<Graphic*> GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    std::vector<Graphic*> out;
    GetGraphicsForCanvas(canvas, out);
    return out;
}

void GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas, std::vector<Graphic*>& out) {
    out.clear();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    const Canvas* root = canvas->sortingCanvas();
    Collect(root->gameObject(), root, root, canvas, out);
}

}  // namespace engine
