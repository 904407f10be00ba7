#pragma once
// A fresh world per test with the framework's fixture content, fresh resource and pool managers,
// and the log lines the test produced.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "framework/PoolManager.h"
#include "framework/ResourceManager.h"

namespace fwtest {

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Engine::Get();  // installs the engine's loaders (sounds, pictures) before anything loads
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) +
                                             "/tests/framework/fixtures/content");
        engine::Resources::Rescan();
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& text, const std::string&, engine::LogType t) {
                if (t == engine::LogType::Error || t == engine::LogType::Exception) errors.push_back(text);
            });
        engine::Debug::SetStderrFilter([](engine::LogType t) { return t == engine::LogType::Exception; });
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(1.0 / 60.0);
    }
    // Root objects of that name in the active scene.
    static int CountRoots(const std::string& name) {
        int n = 0;
        for (engine::GameObject* go : engine::Engine::Get().activeScene()->GetRootGameObjects())
            n += go->name() == name;
        return n;
    }

    std::vector<std::string> errors;

  private:
    int hook_ = 0;
};

}  // namespace fwtest
