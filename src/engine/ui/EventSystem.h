#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Engine;

// Turns the pointer input of each frame into UI events. The first enabled event system is
// `current()`; only it works.
//
// Each frame, in the input phase right after the input is latched (so the game's Update sees the
// UI events of the same frame), the canvases are laid out and every pointer is ray cast against the
// UI: the fingers when any is down (the mouse's own finger aside), otherwise the mouse (left, right and
// middle button, with ids -1, -2, -3). The pointer then gets:
//  - enter/exit: when the top-most object under it changes, exit goes to the objects it left and
//    enter to those it came into (each object of the parent chain up to the first one they share);
//  - down: to the nearest down handler up from the object under it (that object, or failing one
//    the nearest click handler, is the pressed object); up: to the pressed object at the release,
//    wherever the pointer is then;
//  - click: at the release, when the nearest click handler under the pointer is the one found at
//    the press and the pointer did not start dragging something else;
//  - drag: begin, drag and end to the nearest drag handler found at the press, once the pointer
//    moves 10 pixels (`pixelDragThreshold`) from where it went down;
//  - scroll (mouse wheel) to the nearest scroll handler.
// A finger that lifts also leaves everything it was over (exit). A press on something that cannot
// be selected clears the selection.
class EventSystem : public ScriptBehaviour {
  public:
    EventSystem();
    EventSystem(const EventSystem& other);
    ~EventSystem() override;

    static EventSystem* current();
    static void set_current(EventSystem* system);

    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    bool alreadySelecting() const { return selecting_; }
    // Deselects the old object (IDeselectHandler) and selects the new one (ISelectHandler).
    void SetSelectedGameObject(GameObject* go);
    int pixelDragThreshold() const { return dragThreshold_; }
    void set_pixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

    // Whether the pointer (the mouse by default, or a finger by id) is over a UI object this frame.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Every UI hit under `eventData.position`, best first: overlay canvases before camera ones (by
    // their sorting order), then by camera depth, sorting layer, sorting order, depth (draw order
    // within the same root canvas, later drawn first), distance, and the order the casters found them.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // What the event system knows of a pointer; null when it does not track it (a lifted finger).
    const PointerEventData* GetLastPointerEventData(int pointerId) const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

    // Hooks the event processing into the frame.
    static void Install(Engine& engine);

  private:
    // One frame of pointer input (run by the engine's input phase for the current system).
    void Process();
    PointerEventData& Pointer(int id, bool& created);
    RaycastResult FirstHit(PointerEventData& e);
    // The pointer's hit of the last frame still holds when it has not moved, no button changed and
    // nothing of the interface changed since it was cast; world canvases (and camera canvases that
    // let the scene block them) see a moving world, so a frame with one among the casters always
    // casts again.
    bool CastStillHolds(int pointerId, Vector2 position, bool buttonChanged) const;
    void Cast(PointerEventData& e);
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& e, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& e);
    void ProcessDrag(PointerEventData& e);
    void HandlePointerExitAndEnter(PointerEventData& e, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* currentOver);

    std::map<int, std::unique_ptr<PointerEventData>> pointers_;
    struct LastCast {
        Vector2 position;
        std::uint64_t interfaceChanges = 0;
        int screenWidth = 0;
        int screenHeight = 0;
        bool reusable = false;
    };
    std::map<int, LastCast> lastCasts_;
    bool lastCastOnScreenOnly_ = false;
    Ref<GameObject> selected_;
    bool selecting_ = false;
    int dragThreshold_ = 10;
};

}  // namespace engine
