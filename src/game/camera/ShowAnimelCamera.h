#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/scene/Animation.h"

// The new-animal page's show camera: looks at its child "Plane", where the page puts the animal's
// model, and while showing plays the model's idle clip and turns it a little every frame.
class ShowAnimelCamera : public engine::ScriptBehaviour {
  public:
    ShowAnimelCamera() = default;
    ShowAnimelCamera(const ShowAnimelCamera& other) = default;

    engine::Ref<engine::Animation> animation;
    std::string animationName;
    bool ShowBool = false;
    // Degrees per frame.
    float speed = 0.0f;

    // Looks at the Plane; a show the page started before the camera's first frame goes on.
    void Start() override;
    void Update() override;
};
