#pragma once
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/ui/Text.h"

// Holds the main screen's income text ("1.23K/m") for the double-revenue boost's payments.
class UIMainMy : public engine::ScriptBehaviour {
  public:
    // Null until one wakes.
    static UIMainMy* Instance;

    engine::Ref<engine::Text> revenuePerSec;

    void Awake() override;
    void OnDestroy() override;
    unsigned framePasses() const override { return 0; }
};
