#pragma once
#include "framework/IObjectPoolable.h"
#include "framework/MessageHandler.h"
#include "framework/ObjectPool.h"

// One handler registered for one message id.
class ActionMessage : public IObjectPoolable {
  public:
    // False once dropped: dispatch skips the record and removes it afterwards.
    bool isVaild = false;
    MessageHandler executor;

    void OnDeathToPool() override;
    void OnRecovery() override {}

    static ObjectPool<ActionMessage>& GetPool();
};
