#pragma once
#include <climits>
#include <vector>

#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Camera;

// Finds what a pointer is over for the event system. Active, enabled casters are asked in the order
// they were enabled; the event system then sorts all their results (see EventSystem::RaycastAll).
class BaseRaycaster : public ScriptBehaviour {
  public:
    ~BaseRaycaster() override;

    // Appends what lies under `eventData.position`.
    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    // The camera the pointer is seen through; null for screen overlay.
    virtual Camera* eventCamera() const = 0;
    // Results of casters with a higher priority come first (overlay canvases use their sorting order).
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }
    // The top-most caster among this object's parents (this one when there is none above).
    BaseRaycaster* rootRaycaster() const;

    // Active, enabled casters in the order they were enabled.
    static std::vector<BaseRaycaster*> all();
    // The same into `out`, emptied first; its storage is reused.
    static void all(std::vector<BaseRaycaster*>& out);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster& other) : ScriptBehaviour(other) {}
};

}  // namespace engine
