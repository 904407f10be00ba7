#pragma once
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/GraphicRaycaster.h"
#include "engine/Object.h"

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
