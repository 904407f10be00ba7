#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Scene;

// Scenes by name from content/scenes/<name>.scene.json. Loading replaces the active scene
// (objects made persistent survive); the swap happens at the end of a frame.
class SceneManager {
  public:
    // The swap happens at the end of the current frame. False when no such scene exists.
    static bool LoadScene(const std::string& name);
    // Completes on a later frame; null when no such scene exists.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Unloads the active scene if it has that name (at the end of the frame).
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static bool Exists(const std::string& name);
    static std::vector<std::string> SceneNames();
    // The file a scene loads from, empty when there is none.
    static std::string SceneFile(const std::string& name);

    static int AddSceneLoadedListener(std::function<void(Scene&)> cb);
    static void RemoveSceneLoadedListener(int id);
};

}  // namespace engine
