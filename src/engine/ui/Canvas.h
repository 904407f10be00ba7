#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

class Camera;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The root of a piece of UI. A root canvas in a screen space mode covers the screen: its rect
// transform is sized to the screen divided by the scale factor (which a CanvasScaler on the same
// object decides) and placed either straight in screen pixels (overlay) or `planeDistance` in front
// of `worldCamera`, filling that camera's view. A canvas inside another canvas draws with its parent
// unless it overrides the sorting.
//
// Canvases lay themselves out when they wake, at the start of every frame and on
// ForceUpdateCanvases; layout between those follows the screen size of that moment.
class Canvas : public Behaviour {
  public:
    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;
    unsigned framePasses() const override { return 0; }

    // Render mode of the root canvas (a nested canvas has its root's).
    RenderMode renderMode() const;
    void set_renderMode(RenderMode m) {
        InterfaceChanges::Note();
        renderMode_ = m;
    }
    Camera* worldCamera() const { return worldCamera_.get(); }
    void set_worldCamera(Camera* c);
    float planeDistance() const { return planeDistance_; }
    void set_planeDistance(float d) {
        InterfaceChanges::Note();
        planeDistance_ = d;
    }
    bool pixelPerfect() const { return pixelPerfect_; }
    void set_pixelPerfect(bool on) { pixelPerfect_ = on; }
    // The order this canvas draws in: its own for a root or overriding canvas, else its parent's.
    int sortingOrder() const;
    void set_sortingOrder(int order) {
        if (order != sortingOrder_) InterfaceChanges::Note();
        sortingOrder_ = order;
    }
    bool overrideSorting() const { return overrideSorting_; }
    void set_overrideSorting(bool on) {
        if (on != overrideSorting_) InterfaceChanges::Note();
        overrideSorting_ = on;
    }
    int sortingLayerID() const;
    void set_sortingLayerID(int id) {
        if (id != sortingLayerID_) InterfaceChanges::Note();
        sortingLayerID_ = id;
    }
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void set_sortingLayerName(std::string n) { sortingLayerName_ = std::move(n); }
    // Canvas units per screen pixel; set by a CanvasScaler, or by hand without one.
    float scaleFactor() const { return scaleFactor_; }
    void set_scaleFactor(float f);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void set_referencePixelsPerUnit(float v) { referencePixelsPerUnit_ = v; }

    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose draw order this one's graphics take part in: the nearest root or overriding one.
    Canvas* sortingCanvas() const;
    // The camera graphics are seen through for pointer input: none for overlay (or camera mode
    // without a camera), the world camera (or the main camera) otherwise.
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Lays out every enabled root canvas for the current screen.
    static void ForceUpdateCanvases();
    // Enabled canvases on active objects, in creation order.
    static std::vector<Canvas*> allCanvases();
    // The same into `out` (cleared first), keeping its storage.
    static void GetAllCanvases(std::vector<Canvas*>& out);

    void Awake() override;
    void OnEnable() override;
    void LoadFields(const nlohmann::json& fields) override;

    // Lays out this canvas for the current screen (root canvases in a screen space mode only).
    void UpdateCanvasRect();

  private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera_;
    std::string worldCameraPath_;  // from content, found when the canvas wakes
    float planeDistance_ = 100.0f;
    bool pixelPerfect_ = false;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    int sortingLayerID_ = 0;
    std::string sortingLayerName_ = "Default";
    float scaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
};

}  // namespace engine
