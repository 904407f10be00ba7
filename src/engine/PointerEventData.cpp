/*
 * Answers event queries through the event system and the raycasters behind the stored hits. The
 * enter and press cameras can differ, as each comes from its own raycast; without a module they
 * are null.
 */
#include "engine/PointerEventData.h"

#include "engine/BaseRaycaster.h"
#include "engine/EventSystem.h"

namespace engine {

GameObject* BaseEventData::selectedObject() const {
    return eventSystem_ ? eventSystem_->currentSelectedGameObject() : nullptr;
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
