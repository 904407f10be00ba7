#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"

// The ray caster of the canvas root's layers: of the graphics of its canvas under the pointer it
// reports only the top-most one (greatest depth; the first found among equals).
class QZGraphicRaycaster : public engine::GraphicRaycaster {
  public:
    QZGraphicRaycaster() = default;
    QZGraphicRaycaster(const QZGraphicRaycaster& other) : engine::GraphicRaycaster(other) {}

    engine::Ref<engine::Camera> TargetCamera;
    engine::Ref<engine::Canvas> m_Canvas;

    void Awake() override;
    void Raycast(engine::PointerEventData& eventData,
                 std::vector<engine::RaycastResult>& resultAppendList) override;

  private:
    std::vector<engine::Graphic*> m_RaycastResults;
    // Kept between frames: the pointer is cast every frame.
    std::vector<engine::Graphic*> castGraphics_;
    std::vector<engine::Graphic*> castOrder_;
};
