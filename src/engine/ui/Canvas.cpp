#include "engine/ui/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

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
// Grows what ForceUpdateCanvases keeps between frames with the registry, so a pool adding canvases
// makes its frames allocate nothing.
void KeepRoomForAll();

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
    KeepRoomForAll();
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
    KeepRoomForAll();
}

Canvas::~Canvas() {
    // The layout kept for the screen may name this canvas.
    InterfaceChanges::Note();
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

namespace {

// What a screen canvas's layout reads from outside the interface: its camera's placement and view,
// and its parent's placement in the world.
struct Placement {
    const Canvas* canvas = nullptr;
    // The parent's position, rotation and scale (10), then the camera's position, rotation and view
    // (16).
    std::array<float, 26> values{};
};

void Put(std::array<float, 26>& v, size_t& i, Vector3 p) {
    v[i++] = p.x;
    v[i++] = p.y;
    v[i++] = p.z;
}

Placement PlacementOf(const Canvas* c, const Transform* parent, const Camera* cam) {
    Placement p;
    p.canvas = c;
    size_t i = 0;
    if (parent) {
        Put(p.values, i, parent->position());
        Quaternion r = parent->rotation();
        Put(p.values, i, {r.x, r.y, r.z});
        p.values[i++] = r.w;
        Put(p.values, i, parent->lossyScale());
    }
    i = 10;
    if (cam) {
        const Transform* ct = cam->transform();
        Put(p.values, i, ct->position());
        Quaternion r = ct->rotation();
        Put(p.values, i, {r.x, r.y, r.z});
        p.values[i++] = r.w;
        p.values[i++] = cam->orthographic() ? 1.0f : 0.0f;
        p.values[i++] = cam->orthographicSize();
        p.values[i++] = cam->fieldOfView();
        p.values[i++] = cam->nearClipPlane();
        p.values[i++] = cam->farClipPlane();
        p.values[i++] = cam->rect().x;
        p.values[i++] = cam->rect().y;
        p.values[i++] = cam->rect().width;
        p.values[i++] = cam->rect().height;
    }
    // i is 26 now: every value has its slot.
    (void)i;
    return p;
}

// Asked of root screen canvases only, whose own render mode is the one that counts.
Placement Outside(const Canvas* c) {
    const Transform* t = c->transform();
    const Transform* parent = t ? t->parent() : nullptr;
    const Camera* cam = c->renderMode() == RenderMode::ScreenSpaceCamera ? c->worldCamera() : nullptr;
    return PlacementOf(c, parent, cam);
}

// The layout of the last pass, and the list of canvases a pass makes (a nested call makes its own).
std::vector<Placement>& Placed() {
    static auto* placed = new std::vector<Placement>();
    return *placed;
}
std::vector<Canvas*>& SpareList() {
    static auto* spare = new std::vector<Canvas*>();
    return *spare;
}

void KeepRoomForAll() {
    const size_t n = Registry().capacity();
    if (Placed().capacity() < n) Placed().reserve(n);
    if (SpareList().capacity() < n) SpareList().reserve(n);
}

bool SamePlacement(const Placement& a, const Placement& b) {
    // Bit for bit: the layout of the last pass holds only for exactly the same inputs.
    return a.canvas == b.canvas && std::memcmp(a.values.data(), b.values.data(), sizeof(a.values)) == 0;
}

}  // namespace

void Canvas::ForceUpdateCanvases() {
    // Runs every frame. Screen canvases follow the screen, their parent's placement and, in camera
    // mode, their camera: while none of these nor anything of the interface changed, the layout of
    // the last pass still holds. A change of camera or parent counts as a change of the interface,
    // so the event system casts again.
    static std::uint64_t laidOutAt = 0;
    static int laidOutWidth = -1;
    static int laidOutHeight = -1;
    std::vector<Placement>* placed = &Placed();
    if (laidOutAt == InterfaceChanges::count() && laidOutWidth == Screen::width() &&
        laidOutHeight == Screen::height()) {
        bool holds = true;
        for (const Placement& p : *placed)
            if (!SamePlacement(p, Outside(p.canvas))) {
                holds = false;
                break;
            }
        if (holds) return;
    }
    // The list's storage is kept for the next pass.
    std::vector<Canvas*>* spare = &SpareList();
    std::vector<Canvas*> canvases;
    canvases.swap(*spare);
    canvases.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    bool moved = placed->empty();
    size_t n = 0;
    for (Canvas* c : canvases) {
        c->UpdateCanvasRect();
        // World canvases and nested ones are laid out by their own rects, not here.
        if (c->renderMode_ == RenderMode::WorldSpace || !c->isRootCanvas()) continue;
        Placement now = Outside(c);
        if (n < placed->size()) {
            moved = moved || !SamePlacement((*placed)[n], now);
            (*placed)[n] = now;
        } else {
            moved = true;
            placed->push_back(now);
        }
        ++n;
    }
    if (n != placed->size()) moved = true;
    placed->resize(n);
    if (spare->capacity() < canvases.capacity()) spare->swap(canvases);
    if (moved) InterfaceChanges::Note();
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
