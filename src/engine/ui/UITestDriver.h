#pragma once
#include <optional>
#include <string>

#include "engine/core/Vector2.h"

namespace engine {

class GameObject;

// Acts as a player on the UI for tests and input scripts: everything goes through Input as real
// pointer and key events, so it takes effect over the next frames like a player's input (a click
// is down in the next frame and up in the one after). Widgets are named by a path of child names
// from a root object (or, without a root, as GameObject::Find takes it); the pointer goes to the
// centre of the widget's rectangle on screen, so whatever is drawn on top there gets the input.
class UITestDriver {
  public:
    // The widget at `path` under `root` (the root itself for an empty path); null when missing.
    static GameObject* Find(const GameObject* root, const std::string& path);
    // The centre of the widget's rectangle in screen pixels; nullopt when it is not on an active canvas.
    static std::optional<Vector2> ScreenCenter(const GameObject* widget);

    // Mouse: move to the widget and click it (left button down, then up). False when the widget is
    // missing or not on screen; nothing is queued then.
    static bool Click(const GameObject* root, const std::string& path);
    static bool Click(const GameObject* widget);
    // Mouse: move to the widget and press the left button, keeping it down until Release.
    static bool Press(const GameObject* root, const std::string& path);
    static bool Press(const GameObject* widget);
    static void Release();
    static void MoveTo(Vector2 screenPoint);
    static void ClickAt(Vector2 screenPoint);
    // A finger put down at the point and lifted again.
    static void TapAt(Vector2 screenPoint, int fingerId = 0);
    // The back key.
    static void PressEscape();

    // The object a pointer at the point would reach (the first UI ray cast hit), or null.
    static GameObject* WhatIsAt(Vector2 screenPoint);
};

}  // namespace engine
