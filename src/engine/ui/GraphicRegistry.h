#pragma once
#include <vector>

namespace engine {

class Canvas;
class Graphic;

// Which graphics belong to which canvas, in draw order. Worked out from the hierarchy when asked,
// so it always matches what is active and enabled at that moment.
class GraphicRegistry {
  public:
    // Active, enabled graphics whose canvas is `canvas`, in draw order (later ones on top).
    static std::vector<Graphic*> GetGraphicsForCanvas(const Canvas* canvas);
    // Every active, enabled graphic drawn with the sorting canvas `sortingCanvas` (itself and the
    // nested canvases that do not override sorting), in draw order: hierarchy order, parents before
    // their children.
    static std::vector<Graphic*> GetDrawOrder(const Canvas* sortingCanvas);
    // The same two into `out` (cleared first), keeping its storage: raycasters ask every frame.
    static void GetGraphicsForCanvas(const Canvas* canvas, std::vector<Graphic*>& out);
    static void GetDrawOrder(const Canvas* sortingCanvas, std::vector<Graphic*>& out);
};

}  // namespace engine
