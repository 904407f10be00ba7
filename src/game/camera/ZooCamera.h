#pragma once
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "framework/Subscriptions.h"
#include "game/camera/FingerCamera.h"

class Message;

// The zoo scene's camera: a finger camera kept inside a four-cornered area of the ground that grows
// as the zoo is extended. The area's upper corners (the far end, where extensions are added) are
// laid out for the whole zoo; at load they move in by the ground of the groups not loaded yet, and
// each extension moves them out by its group's ground.
class ZooCamera : public FingerCamera {
  public:
    engine::Vector3 gameCamLeftUpPos;
    engine::Vector3 gameCamRightUpPos;
    // Lower-left, upper-left, upper-right, lower-right, as (x, z).
    std::vector<engine::Vector2> cameraArea;
    float offset = 0.0f;

    void Update() override;
    void OnDestroy() override;
    void Init() override;
    void OnPinch(engine::PinchGesture& pinch) override;
    // Inside the area; or, for a camera that is outside it (centring and following ignore the
    // area), any step that brings it closer, so it never stays stuck out there.
    bool CouldMoveTo(engine::Vector2 target) override;
    // The border rule: Normal drags put the camera on the border, NormalPlus drags turn the glide
    // along it.
    void WhenCannotMoveTo(engine::Vector2 target) override;
    void SetRange() override;
    bool IsPointOnUI() override;

    void OnLoadZooSceneFinished(Message* msg);
    void OnBroadcastOpenNewLittleZoo(Message* msg);
    void WhenExtendScene(int groupID);
    // The number of enclosure groups whose scene parts are present.
    int GetLoadGroup();
    // The ground the groups up to InitMaxGroupNum that are not loaded would add, along x.
    float GetUnloadedGroundSize();

  private:
    void RebuildArea();
    bool InGameMode() const;
    Subscriptions subscriptions_;
};
