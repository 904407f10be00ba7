#pragma once
#include <string>

#include "engine/Animation.h"
#include "engine/MonoBehaviour.h"
#include "engine/Object.h"

// The new-animal page's show camera: looks at its child "Plane", where the page puts the animal's
// model, and while showing plays the model's idle clip and turns it a little every frame.
class ShowAnimelCamera : public engine::MonoBehaviour {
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
