#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/scene/GameObject.h"

namespace engine {

class BaseRaycaster;
class Camera;
class EventSystem;

// One hit of a UI ray cast.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<BaseRaycaster> module;  // the ray caster that found it
    float distance = 0.0f;      // along the pointer ray; 0 for overlay canvases
    int index = 0;              // position in the caster's result list when it was added
    int depth = 0;              // draw order within its canvas (later drawn is greater)
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector3 worldPosition;
    Vector3 worldNormal;
    Vector2 screenPosition;
    int displayIndex = 0;

    bool isValid() const { return module && gameObject; }
    void Clear() { *this = RaycastResult{}; }
};

// What every UI event carries.
class BaseEventData {
  public:
    explicit BaseEventData(EventSystem* system = nullptr) : eventSystem_(system) {}
    virtual ~BaseEventData() = default;

    bool used() const { return used_; }
    // Marks the event as dealt with.
    void Use() { used_ = true; }
    void Reset() { used_ = false; }
    EventSystem* eventSystem() const { return eventSystem_; }
    GameObject* selectedObject() const;

  private:
    EventSystem* eventSystem_;
    bool used_ = false;
};

// The state of one pointer (the mouse buttons or a finger) as the event system tracks it.
// Positions are screen pixels with the origin at the bottom left.
class PointerEventData : public BaseEventData {
  public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };

    explicit PointerEventData(EventSystem* system = nullptr) : BaseEventData(system) {}

    Ref<GameObject> pointerEnter;     // the object the pointer is over (the one entered last)
    Ref<GameObject> pointerPress;     // the object that took the press (its down or click handler)
    Ref<GameObject> lastPress;        // the previous pointerPress
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press, handler or not
    Ref<GameObject> pointerClick;     // the click handler found at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object the pointer has entered, deepest first
    bool eligibleForClick = false;
    int pointerId = -1;  // -1, -2, -3 for the left, right and middle mouse button; finger ids for touches
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0.0f;  // unscaled time of the last click
    int clickCount = 0;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

    // The cameras the current object and the pressed object were hit through (null for overlay).
    Camera* enterEventCamera() const;
    Camera* pressEventCamera() const;
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
