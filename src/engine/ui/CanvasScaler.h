#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

// Decides the scale factor of the root canvas on the same object. With ScaleWithScreenSize the
// layout is made for `referenceResolution` and scaled to the screen: Expand scales by the smaller of
// the two ratios (all of the reference area stays visible), Shrink by the larger, MatchWidthOrHeight
// blends the two ratios logarithmically by `matchWidthOrHeight` (0 width, 1 height).
class CanvasScaler : public Behaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return uiScaleMode_; }
    void set_uiScaleMode(ScaleMode m) {
        InterfaceChanges::Note();
        uiScaleMode_ = m;
    }
    // ConstantPixelSize: the factor used as it is.
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f) {
        InterfaceChanges::Note();
        scaleFactor_ = f > 0.0f ? f : scaleFactor_;
    }
    Vector2 referenceResolution() const { return referenceResolution_; }
    void set_referenceResolution(Vector2 r) {
        InterfaceChanges::Note();
        referenceResolution_ = r;
    }
    ScreenMatchMode screenMatchMode() const { return screenMatchMode_; }
    void set_screenMatchMode(ScreenMatchMode m) {
        InterfaceChanges::Note();
        screenMatchMode_ = m;
    }
    float matchWidthOrHeight() const { return match_; }
    void set_matchWidthOrHeight(float m) {
        InterfaceChanges::Note();
        match_ = m < 0.0f ? 0.0f : (m > 1.0f ? 1.0f : m);
    }
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v) {
        InterfaceChanges::Note();
        referencePixelsPerUnit_ = v;
    }

    // The factor for a screen of this size (the current screen without arguments).
    float ComputeScaleFactor() const;
    float ComputeScaleFactor(int screenWidth, int screenHeight) const;

    void OnEnable() override;
    void OnDisable() override;
    void LoadFields(const nlohmann::json& fields) override;

  private:
    void Relayout();

    ScaleMode uiScaleMode_ = ScaleMode::ScaleWithScreenSize;
    float scaleFactor_ = 1.0f;
    Vector2 referenceResolution_{720.0f, 1280.0f};
    ScreenMatchMode screenMatchMode_ = ScreenMatchMode::Expand;
    float match_ = 0.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
