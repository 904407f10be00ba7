/*
 * Looks up the selected object and the event cameras on request, keeping no copy, and gives null
 * when there is no event system or ray caster to ask.
 */
#include "engine/ui/PointerEventData.h"

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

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
