#pragma once
#include <vector>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

class Canvas;
class Graphic;

// The ray caster of a canvas (put it on the canvas's object). A hit is an active, enabled graphic of
// this canvas with `raycastTarget` set whose rectangle contains the pointer and that no canvas group
// above refuses; all hits are reported, the one drawn last (greatest depth) first. Graphics turned
// away from the camera are skipped while `ignoreReversedGraphics` is set. With ThreeD or All
// blocking, a scene collider in front of a graphic (seen through the canvas's camera) hides it;
// TwoD blocking has no 2D physics to consult and blocks nothing.
class GraphicRaycaster : public BaseRaycaster {
  public:
    enum class BlockingObjects { None, TwoD, ThreeD, All };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster& other);

    bool ignoreReversedGraphics() const { return ignoreReversedGraphics_; }
    void set_ignoreReversedGraphics(bool on) {
        if (on != ignoreReversedGraphics_) InterfaceChanges::Note();
        ignoreReversedGraphics_ = on;
    }
    BlockingObjects blockingObjects() const { return blockingObjects_; }
    void set_blockingObjects(BlockingObjects b) { blockingObjects_ = b; }
    int blockingMask() const { return blockingMask_; }
    void set_blockingMask(int m) { blockingMask_ = m; }

    // The canvas on this object.
    Canvas* canvas() const;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;

    void LoadFields(const nlohmann::json& fields) override;

  private:
    bool ignoreReversedGraphics_ = true;
    BlockingObjects blockingObjects_ = BlockingObjects::None;
    int blockingMask_ = ~0;
    // Kept between frames: the pointer is cast every frame.
    std::vector<Graphic*> graphics_;
};

}  // namespace engine
