#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/JsonFields.h"
#include "engine/core/Mathf.h"
#include "engine/core/RelativePath.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Never freed: canvases of the last world may still unregister while the process exits.
std::vector<Canvas*>& Registry() {
    static auto* all = new std::vector<Canvas*>();
    return *all;
}

RenderMode ParseRenderMode(const nlohmann::json& f, RenderMode def) {
    const nlohmann::json* v = fields::Get(f, "renderMode");
    if (!v) return def;
    if (v->is_number_integer()) {
        int n = v->get<int>();
        return n >= 0 && n <= 2 ? static_cast<RenderMode>(n) : def;
    }
    std::string s = v->is_string() ? v->get<std::string>() : "";
    if (s == "ScreenSpaceOverlay") return RenderMode::ScreenSpaceOverlay;
    if (s == "ScreenSpaceCamera") return RenderMode::ScreenSpaceCamera;
    if (s == "WorldSpace") return RenderMode::WorldSpace;
    return def;
}

bool Near(float a, float b) {
    return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a));
}
bool Near(Vector3 a, Vector3 b) {
    return Near(a.x, b.x) && Near(a.y, b.y) && Near(a.z, b.z);
}
}  // namespace

Canvas::Canvas() {
    Registry().push_back(this);
}

Canvas::Canvas(const Canvas& other)
    : Behaviour(other),
      renderMode_(other.renderMode_),
      worldCamera_(other.worldCamera_),
      worldCameraPath_(other.worldCameraPath_),
      planeDistance_(other.planeDistance_),
      pixelPerfect_(other.pixelPerfect_),
      sortingOrder_(other.sortingOrder_),
      overrideSorting_(other.overrideSorting_),
      sortingLayerID_(other.sortingLayerID_),
      sortingLayerName_(other.sortingLayerName_),
      scaleFactor_(other.scaleFactor_),
      referencePixelsPerUnit_(other.referencePixelsPerUnit_) {
    Registry().push_back(this);
}

Canvas::~Canvas() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out;
    GetAllCanvases(out);
    return out;
}

void Canvas::GetAllCanvases(std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) out.push_back(c);
}

bool Canvas::isRootCanvas() const {
    GameObject* go = gameObject();
    if (!go) return true;
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (t->gameObject()->AnyComponent<Canvas>([](const Canvas* c) { return c->enabled(); })) return false;
    return true;
}

Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    if (GameObject* go = gameObject()) {
        for (Transform* t = go->transform()->parent(); t; t = t->parent())
            t->gameObject()->AnyComponent<Canvas>([&root](const Canvas* c) {
                if (c->enabled()) root = c;
                return false;
            });
    }
    return const_cast<Canvas*>(root);
}

Canvas* Canvas::sortingCanvas() const {
    if (overrideSorting_ || !gameObject()) return const_cast<Canvas*>(this);
    for (Transform* t = gameObject()->transform()->parent(); t; t = t->parent()) {
        Canvas* found = nullptr;
        t->gameObject()->AnyComponent<Canvas>([&found](Canvas* c) {
            if (!c->enabled() || !(c->overrideSorting_ || c->isRootCanvas())) return false;
            found = c;
            return true;
        });
        if (found != nullptr) return found;
    }
    return const_cast<Canvas*>(this);
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root == this ? renderMode_ : root->renderMode_;
}

int Canvas::sortingOrder() const {
    const Canvas* s = sortingCanvas();
    return s == this ? sortingOrder_ : s->sortingOrder_;
}

int Canvas::sortingLayerID() const {
    const Canvas* s = sortingCanvas();
    return s == this ? sortingLayerID_ : s->sortingLayerID_;
}

void Canvas::set_worldCamera(Camera* c) {
    InterfaceChanges::Note();
    worldCamera_ = Ref<Camera>(c);
}

void Canvas::set_scaleFactor(float f) {
    if (f > 0.0f && f != scaleFactor_) InterfaceChanges::Note();
    scaleFactor_ = f > 0.0f ? f : scaleFactor_;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    switch (root->renderMode_) {
        case RenderMode::ScreenSpaceOverlay:
            return nullptr;
        case RenderMode::ScreenSpaceCamera:
            return root->worldCamera_.get();
        case RenderMode::WorldSpace:
            return root->worldCamera_ ? root->worldCamera_.get() : Camera::main();
    }
    return nullptr;
}

RectTransform* Canvas::rectTransform() const {
    return gameObject() ? dynamic_cast<RectTransform*>(gameObject()->transform()) : nullptr;
}

void Canvas::Awake() {
    // A canvas is laid out as a rectangle.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    if (!worldCamera_ && !worldCameraPath_.empty())
        worldCamera_ = Ref<Camera>(FindRelativeComponent<Camera>(gameObject(), worldCameraPath_));
}

void Canvas::OnEnable() {
    UpdateCanvasRect();
}

void Canvas::UpdateCanvasRect() {
    // A world-space canvas, root or not, is laid out by its own rect; the cheap test goes first.
    if (!isActiveAndEnabled() || renderMode_ == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled()) {
        scaleFactor_ = scaler->ComputeScaleFactor();
        referencePixelsPerUnit_ = scaler->referencePixelsPerUnit();
    }
    auto w = static_cast<float>(Screen::width());
    auto h = static_cast<float>(Screen::height());
    Vector2 size{w / scaleFactor_, h / scaleFactor_};

    Vector3 position{w * 0.5f, h * 0.5f, 0.0f};
    Quaternion rotation;
    float worldScale = scaleFactor_;
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera_.get() : nullptr;
    if (cam) {
        Transform* ct = cam->transform();
        float viewHeight = cam->orthographic()
                               ? 2.0f * cam->orthographicSize()
                               : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
        worldScale = viewHeight / size.y;
        rotation = ct->rotation();
        position = ct->position() + ct->forward() * planeDistance_;
    }

    if (!(rt->anchorMin() == Vector2::zero())) rt->set_anchorMin(Vector2::zero());
    if (!(rt->anchorMax() == Vector2::zero())) rt->set_anchorMax(Vector2::zero());
    if (!(rt->pivot() == Vector2{0.5f, 0.5f})) rt->set_pivot({0.5f, 0.5f});
    Vector2 sd = rt->sizeDelta();
    if (!Near(sd.x, size.x) || !Near(sd.y, size.y)) rt->set_sizeDelta(size);
    Vector3 parentScale = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    Vector3 local{div(worldScale, parentScale.x), div(worldScale, parentScale.y),
                  div(worldScale, parentScale.z)};
    if (!Near(rt->localScale(), local)) rt->set_localScale(local);
    if (Quaternion::Angle(rt->rotation(), rotation) > 1e-3f) rt->set_rotation(rotation);
    if (!Near(rt->position(), position)) rt->set_position(position);
}

void Canvas::ForceUpdateCanvases() {
    // Runs every frame. Screen canvases follow the screen and, in camera mode, their camera: while
    // neither the screen nor anything of the interface changed and no canvas follows a camera or a
    // plain parent that may have moved, the layout of the last pass still holds.
    static std::uint64_t laidOutAt = 0;
    static int laidOutWidth = -1;
    static int laidOutHeight = -1;
    static bool steady = false;
    if (steady && laidOutAt == InterfaceChanges::count() && laidOutWidth == Screen::width() &&
        laidOutHeight == Screen::height())
        return;
    // The list's storage is kept for the next pass (a nested call makes its own).
    static auto* spare = new std::vector<Canvas*>();
    std::vector<Canvas*> canvases;
    canvases.swap(*spare);
    canvases.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    bool follows = false;
    for (Canvas* c : canvases) {
        c->UpdateCanvasRect();
        if (c->renderMode_ == RenderMode::ScreenSpaceCamera) follows = true;
        const Transform* parent = c->transform() ? c->transform()->parent() : nullptr;
        if (parent && !parent->isInterface()) follows = true;
    }
    if (spare->capacity() < canvases.capacity()) spare->swap(canvases);
    steady = !follows;
    laidOutAt = InterfaceChanges::count();
    laidOutWidth = Screen::width();
    laidOutHeight = Screen::height();
}

void Canvas::LoadFields(const nlohmann::json& f) {
    renderMode_ = ParseRenderMode(f, renderMode_);
    planeDistance_ = fields::Read<float>(f, "planeDistance", planeDistance_);
    pixelPerfect_ = fields::Read<bool>(f, "pixelPerfect", pixelPerfect_);
    sortingOrder_ = fields::Read<int>(f, "sortingOrder", sortingOrder_);
    overrideSorting_ = fields::Read<bool>(f, "overrideSorting", overrideSorting_);
    sortingLayerID_ = fields::Read<int>(f, "sortingLayerID", sortingLayerID_);
    sortingLayerName_ = fields::Read<std::string>(f, "sortingLayerName", sortingLayerName_);
    set_scaleFactor(fields::Read<float>(f, "scaleFactor", scaleFactor_));
    referencePixelsPerUnit_ = fields::Read<float>(f, "referencePixelsPerUnit", referencePixelsPerUnit_);
    worldCameraPath_ = fields::Read<std::string>(f, "worldCamera", worldCameraPath_);
    set_enabled(fields::Read<bool>(f, "enabled", enabled()));
}

}  // namespace engine
