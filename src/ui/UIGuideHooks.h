#pragma once

namespace engine {
class Transform;
}

// What the building pages and the tap router ask of the tutorial page while the tutorial runs. The
// tutorial page implements it and registers as "UIGuidePage"; while no such page is registered,
// Find answers none and the callers leave the tutorial's part out.
class UIGuideHooks {
  public:
    static constexpr const char* kPageName = "UIGuidePage";

    virtual ~UIGuideHooks() = default;
    // The tutorial's current step.
    virtual int procedure() const = 0;
    // Removes the pointer effect the tutorial placed.
    virtual void DestroyEffectChild() = 0;
    // Points the camera at the tapped building.
    virtual void SetCameraOnClickScene(engine::Transform* building) = 0;
    // Shows the tutorial page again (a building page hands back to it).
    virtual void ShowGuide() = 0;

    // The registered tutorial page, or none.
    static UIGuideHooks* Find();
};
