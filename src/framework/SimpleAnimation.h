#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/scene/Animation.h"
#include "engine/scene/GameObject.h"

// Drives the animation component of a scene object (or of its first descendant that has one). On
// an object without one every operation does nothing and the queries answer false or 0.
class SimpleAnimation {
  public:
    engine::Ref<engine::Animation> animation;
    // The clip most recently started by name or by auto-play.
    std::string lastAnimName;

    void Init(engine::GameObject* sceneObject);
    void Play(const std::string& animName);
    // Stops every clip, then rewinds the last one started.
    void Stop();
    bool IsRunning() const;
    // Seconds; 0 for an empty name or one without a clip.
    float GetClipLength(const std::string& animName) const;
    bool GetAutoPlay() const;
    // On: remembers and plays the default clip. Off: stops every clip.
    void SetAutoPlay(bool on);
    // Stops, then forgets the component and the clip name.
    void Release();
};
