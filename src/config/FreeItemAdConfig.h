#pragma once
// Settings of the free-item balloon, kept as a data asset ("configs/free_item_ad_config").
#include <string>
#include <vector>

#include "engine/core/Vector3.h"

class FreeItemAdConfig {
  public:
    // One key of an animation curve.
    struct CurveKey {
        float time = 0.0f;
        float value = 0.0f;
    };

    std::string balloonTmpl;  // resource path of the balloon template; empty: none
    engine::Vector3 balloonViewportPos{0.5f, 0.5f, 1.0f};
    float balloonShowDuration = 1.2f;
    std::vector<CurveKey> balloonShowAnimCurve;  // empty: none
    float balloonLeaveDuration = 0.6f;

    // Values the asset gives replace the defaults; unknown keys are ignored. A text that is not
    // a JSON object, or a field of the wrong shape, throws std::runtime_error.
    static FreeItemAdConfig FromJson(const std::string& text);
};
