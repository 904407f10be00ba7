/*
 * Lists the graphics under a canvas by walking the object tree depth first: an object's own
 * graphics come before its children's, and siblings follow child order. Later entries therefore
 * belong on top.
 */
#include "engine/GraphicRegistry.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/Transform.h"

namespace engine {

namespace {
void Collect(const GameObject* go, const Canvas* root, std::vector<Graphic*>& out) {
    // An inactive object hides its whole subtree.
    if (!go->activeSelf()) return;
    // The root is exempt, since its own override flag would otherwise end the walk at once.
    if (go != root->gameObject()) {
        // A nested canvas that sorts by itself draws in its own batch.
        for (Canvas* c : go->GetComponents<Canvas>())
            if (c->enabled() && c->overrideSorting()) return;
    }
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back(g);
    const Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        Collect(t->GetChild(i)->gameObject(), root, out);
}
}  // namespace

std::vector<Graphic*> GraphicRegistry::GetDrawOrder(const Canvas* sortingCanvas) {
    std::vector<Graphic*> out;
    if (!sortingCanvas || !sortingCanvas->isActiveAndEnabled()) return out;
    Collect(sortingCanvas->gameObject(), sortingCanvas, out);
    return out;
}

std::vector<Graphic*> GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    std::vector<Graphic*> out;
    if (!canvas) return out;
    // Filters the sorting canvas's list, so graphics of a nested canvas keep their place in the
    // shared order.
    for (Graphic* g : GetDrawOrder(canvas->sortingCanvas()))
        if (g->canvas() == canvas) out.push_back(g);
    return out;
}

}  // namespace engine
