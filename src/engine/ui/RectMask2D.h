#pragma once
#include "engine/core/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

// Clips the UI below it to its own rectangle: what lies outside is not drawn and takes no pointer
// (a scrolled list shows only the part inside its view).
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
  public:
    RectMask2D() = default;
    RectMask2D(const RectMask2D&) = default;

    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) const override;
    // Fields from content: enabled.
    void LoadFields(const nlohmann::json& fields) override;
};

}  // namespace engine
