/*
 * Sets up and takes down the world for a UI test and builds objects in it. Canvases come from
 * MakeCanvas; MakeRect places children under any transform, and MakeImage builds on it for centred
 * graphics. Pointer handlers copy the event and append a line to the event list shared by the test
 * program, so the order across several objects can be checked in one place. Screen size is static
 * state, so it is put back to its defaults on both sides of a test.
 */
#pragma once
// Shared fixture for the UI toolkit tests: a fresh world with a screen of known size, helpers that
// build canvases and widgets, and a component that records the pointer events it gets.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// Records "<object>.<event>" into the shared event list.
class PointerLog : public engine::ScriptBehaviour,
                   public engine::IPointerDownHandler,
                   public engine::IPointerUpHandler,
                   public engine::IPointerClickHandler,
                   public engine::IPointerEnterHandler,
                   public engine::IPointerExitHandler {
  public:
    // The event is logged before the throw, so a test still finds the "Down" entry of a handler
    // that failed.
    bool throwOnDown = false;
    void OnPointerDown(engine::PointerEventData& e) override {
        Log("Down", e);
        if (throwOnDown) throw std::runtime_error("down failed");
    }
    void OnPointerUp(engine::PointerEventData& e) override { Log("Up", e); }
    void OnPointerClick(engine::PointerEventData& e) override { Log("Click", e); }
    void OnPointerEnter(engine::PointerEventData& e) override { Log("Enter", e); }
    void OnPointerExit(engine::PointerEventData& e) override { Log("Exit", e); }
    // A copy of the newest event, overwritten by each handler, so it can be read after the
    // dispatch has ended.
    engine::PointerEventData last;

  private:
    void Log(const char* what, engine::PointerEventData& e) {
        last = e;
        enginetest::Events().push_back(gameObject()->name() + "." + what);
    }
};

// Compares each field with an absolute tolerance of 0.001, as layout arithmetic in floats seldom
// gives exact results.
inline void ExpectRect(const engine::Rect& actual, const engine::Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

class UITest : public enginetest::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::ResetToDefaults();
    }
    // The world goes first and the screen is reset after it, so a size set by this test does not
    // carry over to the next.
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::ResetToDefaults();
    }

  public:
    // A root canvas covering the screen, scaled from 720 × 1280 (expand), with a ray caster.
    engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0,
                               engine::RenderMode mode = engine::RenderMode::ScreenSpaceOverlay,
                               engine::Camera* camera = nullptr, engine::Transform* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->AddComponent<engine::RectTransform>();
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        (void)scaler;
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->set_renderMode(mode);
        canvas->set_worldCamera(camera);
        canvas->set_sortingOrder(sortingOrder);
        go->AddComponent<engine::GraphicRaycaster>();
        // Works out the rect at once, after mode and camera are set, so children can be placed and
        // measured without running a frame.
        canvas->UpdateCanvasRect();
        return canvas;
    }

    // An object with a rect transform under `parent` (anchors, pivot, anchored position, size).
    engine::GameObject* MakeRect(const std::string& name, engine::Transform* parent,
                                 engine::Vector2 anchorMin, engine::Vector2 anchorMax, engine::Vector2 pivot,
                                 engine::Vector2 position, engine::Vector2 size) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->set_anchorMin(anchorMin);
        rt->set_anchorMax(anchorMax);
        rt->set_pivot(pivot);
        // The size is relative to the span of the anchors: with equal anchors it is the size
        // itself, while anchors {0,0} to {1,1} with size {0,0} fill the parent.
        rt->set_sizeDelta(size);
        rt->set_anchoredPosition(position);
        return go;
    }

    // A centred image of the given size and offset.
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                             engine::Vector2 size) {
        // All anchors sit at the parent's middle, so `position` is the offset between the two
        // centres.
        engine::GameObject* go =
            MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
        return go->AddComponent<engine::Image>();
    }

    engine::EventSystem* MakeEventSystem() {
        return engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }
};

}  // namespace uitest
