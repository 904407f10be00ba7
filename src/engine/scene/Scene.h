#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its root objects.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    std::vector<GameObject*> GetRootGameObjects() const;
    // The same into `out` (cleared first), keeping its storage.
    void GetRootGameObjects(std::vector<GameObject*>& out) const;

  private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    void AdoptRoot(std::unique_ptr<GameObject> go);
    std::unique_ptr<GameObject> ReleaseRoot(GameObject* go);

    std::string name_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
