/*
 * Turns widget paths into screen points and queues mouse, touch and key events on Input. The path
 * overloads resolve the widget with Find, ScreenCenter supplies the point, and the events follow
 * in the order a real device would send them. WhatIsAt queues nothing: it asks the current
 * EventSystem at once.
 */
#include "engine/ui/UITestDriver.h"

#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

GameObject* UITestDriver::Find(const GameObject* root, const std::string& path) {
    if (!root) return path.empty() ? nullptr : GameObject::Find(path);
    // The const is cast away so that the root comes back as the same mutable pointer type as a
    // found child.
    if (path.empty()) return const_cast<GameObject*>(root);
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

std::optional<Vector2> UITestDriver::ScreenCenter(const GameObject* widget) {
    // A failed Find arrives here as null, so the path overloads of Click and Press need no check
    // of their own.
    if (!widget || !widget->activeInHierarchy()) return std::nullopt;
    auto* rt = dynamic_cast<const RectTransform*>(widget->transform());
    if (!rt) return std::nullopt;
    // Brings layout up to date first; a widget created or moved this frame could otherwise give an
    // old rectangle.
    Canvas::ForceUpdateCanvases();
    std::optional<Rect> r = RectTransformUtility::GetScreenRect(rt);
    if (!r) return std::nullopt;
    return r->center();
}

bool UITestDriver::Click(const GameObject* root, const std::string& path) {
    return Click(Find(root, path));
}

bool UITestDriver::Click(const GameObject* widget) {
    std::optional<Vector2> at = ScreenCenter(widget);
    if (!at) return false;
    ClickAt(*at);
    return true;
}

bool UITestDriver::Press(const GameObject* root, const std::string& path) {
    return Press(Find(root, path));
}

bool UITestDriver::Press(const GameObject* widget) {
    std::optional<Vector2> at = ScreenCenter(widget);
    if (!at) return false;
    // Queued before the button, so the press lands on the widget and not where the pointer was.
    MoveTo(*at);
    Input::QueueMouseButton(0, true);
    return true;
}

void UITestDriver::Release() {
    Input::QueueMouseButton(0, false);
}

void UITestDriver::MoveTo(Vector2 p) {
    Input::QueueMouseMove(p);
}

void UITestDriver::ClickAt(Vector2 p) {
    MoveTo(p);
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
}

void UITestDriver::TapAt(Vector2 p, int fingerId) {
    Input::QueueTouch(fingerId, TouchPhase::Began, p);
    Input::QueueTouch(fingerId, TouchPhase::Ended, p);
}

void UITestDriver::PressEscape() {
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
}

GameObject* UITestDriver::WhatIsAt(Vector2 p) {
    EventSystem* es = EventSystem::current();
    if (!es) return nullptr;
    Canvas::ForceUpdateCanvases();
    PointerEventData data(es);
    data.position = p;
    std::vector<RaycastResult> hits;
    es->RaycastAll(data, hits);
    // A hit whose object handle is null is passed over in favour of the next one.
    for (const RaycastResult& h : hits)
        if (GameObject* g = h.gameObject.get()) return g;
    return nullptr;
}

}  // namespace engine
