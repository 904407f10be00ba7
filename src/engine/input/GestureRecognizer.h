#pragma once
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Vector2.h"
#include "engine/input/Touch.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Base of the gesture recognisers: components that watch the fingers (Input's touches, the mouse's
// left button included) in their Update and report gestures as messages to a target object.
// A message reaches every component of the target that handles it, switched off or not (a
// component that must ignore messages while disabled checks that itself), while the target is
// active; each call is guarded.
class GestureRecognizer : public ScriptBehaviour {
  public:
    // How many fingers the gesture takes.
    int requiredFingerCount = 1;

    // Where messages go: the recogniser's own object unless set.
    GameObject* target() const;
    void set_target(GameObject* go) { target_ = Ref<GameObject>(go); }

    // Pixels on screen to centimetres by the screen's density.
    static float PixelsToCentimetres(float pixels);

    void Start() override;
    // Fields: requiredFingerCount, "target" (the path of the target object, looked up at Start).
    void LoadFields(const nlohmann::json& fields) override;

  protected:
    GestureRecognizer() = default;
    GestureRecognizer(const GestureRecognizer& other) = default;

    // The fingers of this frame, the ones lifted this frame included.
    static std::vector<Touch> AllTouches();
    static bool IsDown(const Touch& t) {
        return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
    }
    static int DownCount(const std::vector<Touch>& touches);
    // Ids of the fingers that are down, in the order they went down.
    static std::vector<int> DownIds(const std::vector<Touch>& touches);
    // Average position of the fingers with these ids (lifted or not); false when one is missing.
    static bool Average(const std::vector<Touch>& touches, const std::vector<int>& ids, Vector2& out);

    template <class H, class F>
    void Deliver(const char* message, F&& call) {
        GameObject* to = target();
        if (!to || !to->activeInHierarchy()) return;
        std::vector<Ref<Component>> takers;
        for (const auto& c : to->components())
            if (dynamic_cast<H*>(c.get())) takers.emplace_back(c.get());
        for (Ref<Component>& r : takers) {
            Component* c = r.get();
            if (!c) continue;  // destroyed by an earlier handler
            Engine::Guard(
                fmt::format("{}.{} (object '{}')", ComponentRegistry::TypeName(*c), message, to->name()),
                [&] { call(*dynamic_cast<H*>(c)); });
        }
    }

  private:
    Ref<GameObject> target_;
    std::string targetPath_;
};

}  // namespace engine
