/*
 * Turns a screen size into a canvas scale factor, either a fixed one or one derived from the
 * ratios of the screen to the reference resolution. Switching the scaler on or off makes the
 * canvas on the same object lay itself out again.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/scene/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

float CanvasScaler::ComputeScaleFactor() const {
    return ComputeScaleFactor(Screen::width(), Screen::height());
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize) return scaleFactor_;
    // Guards the divisions below against a zero or negative reference size.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    // With a 720x1280 reference, a 1080x2400 screen gives 1.5 and 1.875: Expand takes 1.5, Shrink
    // 1.875.
    float wr = static_cast<float>(screenWidth) / referenceResolution_.x;
    float hr = static_cast<float>(screenHeight) / referenceResolution_.y;
    switch (screenMatchMode_) {
        case ScreenMatchMode::Expand:
            return std::min(wr, hr);
        case ScreenMatchMode::Shrink:
            return std::max(wr, hr);
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In logarithms, doubling and halving cancel out: ratios 2 and 0.5 at match 0.5 give
            // 1, where a plain average would give 1.25.
            float lw = std::log2(wr);
            float lh = std::log2(hr);
            return std::exp2(lw + (lh - lw) * match_);
        }
    }
    return 1.0f;
}

void CanvasScaler::Relayout() {
    if (auto* c = GetComponent<Canvas>()) c->UpdateCanvasRect();
}

void CanvasScaler::OnEnable() {
    Relayout();
}

void CanvasScaler::OnDisable() {
    // Without a scaler the canvas is back to one unit per pixel.
    if (auto* c = GetComponent<Canvas>()) {
        // The factor must be set first, as the layout divides the screen by it.
        c->set_scaleFactor(1.0f);
        c->UpdateCanvasRect();
    }
}

void CanvasScaler::LoadFields(const nlohmann::json& f) {
    std::string mode = fields::Read<std::string>(f, "uiScaleMode", "");
    // A missing or unknown name leaves the mode as it was.
    if (mode == "ConstantPixelSize") uiScaleMode_ = ScaleMode::ConstantPixelSize;
    if (mode == "ScaleWithScreenSize") uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    // The setter keeps the old factor when the new one is not positive.
    set_scaleFactor(fields::Read<float>(f, "scaleFactor", scaleFactor_));
    referenceResolution_ = fields::ReadVector2(f, "referenceResolution", referenceResolution_);
    std::string match = fields::Read<std::string>(f, "screenMatchMode", "");
    if (match == "MatchWidthOrHeight") screenMatchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    if (match == "Expand") screenMatchMode_ = ScreenMatchMode::Expand;
    if (match == "Shrink") screenMatchMode_ = ScreenMatchMode::Shrink;
    set_matchWidthOrHeight(fields::Read<float>(f, "matchWidthOrHeight", match_));
    referencePixelsPerUnit_ = fields::Read<float>(f, "referencePixelsPerUnit", referencePixelsPerUnit_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
