#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/input/DragRecognizer.h"
#include "engine/input/Gesture.h"
#include "engine/input/Touch.h"
#include "engine/ui/PointerEventData.h"

// The zoo's drag recogniser: no drag starts over an interface element or while one of the three
// upgrade pages is open. It also takes the taps (its object is the tap recogniser's target) and
// hands those away from the interface to the building tap router, through the presentation.
class DragRecognizer : public engine::DragRecognizer, public engine::ITapGestureHandler {
  public:
    // The pointer position last tested, and the interface hits of that test (one list, reused).
    static inline engine::Vector2 mousePosition;
    static inline std::vector<engine::RaycastResult> results;

    bool CanBegin(const engine::DragGesture& drag, const std::vector<engine::Touch>& touches) override;
    static bool IsPointerOverUIObject();
    void OnTap(engine::TapGesture& tap) override;
};
