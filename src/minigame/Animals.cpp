#include "minigame/Animals.h"

#include "minigame/EventManager.h"
#include "minigame/ToolEventName.h"

void Animals::Start() {
    EventManager::Add(ToolEventName::NeedCheckSpace, this, &Animals::CheckSelfPos);
    registered_ = true;
}

void Animals::OnDestroy() {
    // The bus must not keep an entry for a destroyed animal.
    if (registered_) EventManager::Remove(ToolEventName::NeedCheckSpace, this, &Animals::CheckSelfPos);
    registered_ = false;
}
