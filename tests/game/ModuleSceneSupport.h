#pragma once
// A fresh engine world per test with the module tests' templates as content, and a helper that
// builds the few zoo-scene nodes a test needs.
#include <string>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "framework/ResourceManager.h"

class ModuleSceneWorld {
  public:
    ModuleSceneWorld() : previousContent_(engine::Application::contentPath()) {
        engine::Engine::Reset();
        ResourceManager::DestroyInstance();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/tests/game/fixtures/modules");
        engine::Resources::Rescan();
    }
    ~ModuleSceneWorld() {
        engine::Engine::Reset();
        ResourceManager::DestroyInstance();
        engine::Application::set_contentPath(previousContent_);
        engine::Resources::Rescan();
    }
    ModuleSceneWorld(const ModuleSceneWorld&) = delete;
    ModuleSceneWorld& operator=(const ModuleSceneWorld&) = delete;

    // The node at "a/b/c" under `parent` (the scene root when null), made where missing.
    static engine::GameObject* Node(const std::string& path, engine::Transform* parent = nullptr) {
        engine::GameObject* at = nullptr;
        size_t start = 0;
        while (start <= path.size()) {
            const size_t slash = path.find('/', start);
            const std::string name =
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            engine::Transform* found = nullptr;
            if (parent != nullptr) {
                found = parent->Find(name);
            } else if (engine::GameObject* root = engine::GameObject::Find(name);
                       root != nullptr && root->transform()->parent() == nullptr) {
                found = root->transform();
            }
            at = found != nullptr ? found->gameObject() : engine::GameObject::Create(name, parent);
            parent = at->transform();
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        return at;
    }

    static void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(dt);
    }

  private:
    std::string previousContent_;
};
