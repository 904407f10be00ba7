#include "framework/ActionMessage.h"

void ActionMessage::OnDeathToPool() {
    executor = MessageHandler();
    isVaild = false;
}

ObjectPool<ActionMessage>& ActionMessage::GetPool() {
    // Never destroyed: records may come back to it from other statics at exit.
    static auto* pool = new ObjectPool<ActionMessage>();
    return *pool;
}
