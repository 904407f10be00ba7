#pragma once
// A fresh engine world per test whose content is a private copy of the module tests' fixtures
// (templates can be added per test), and a helper that builds the few zoo-scene nodes a test needs.
#include <filesystem>
#include <fstream>
#include <string>

#include "TempDir.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "framework/ResourceManager.h"

class ModuleSceneWorld {
  public:
    ModuleSceneWorld() : previousContent_(engine::Application::contentPath()) {
        namespace fs = std::filesystem;
        fs::copy(fs::path(ZOO_SOURCE_DIR) / "tests/game/fixtures/modules", content_,
                 fs::copy_options::recursive);
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(content_.string());
        engine::Resources::Rescan();
    }
    ~ModuleSceneWorld() {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(previousContent_);
        engine::Resources::Rescan();
    }

    // A template at the resource path; by default an empty node named after the path's last part.
    void AddTemplate(const std::string& path, std::string json = {}) {
        const std::filesystem::path file = content_ / (path + ".prefab.json");
        std::filesystem::create_directories(file.parent_path());
        if (json.empty())
            json = "{ \"name\": \"" + file.filename().string().substr(0, file.filename().string().find('.')) +
                   "\" }";
        std::ofstream(file) << json;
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
    const testsupport::TempDir folder_{"zoo-module-content"};
    const std::filesystem::path& content_ = folder_.path;
};
