/*
 * Recorder components write each lifecycle call as a string into one list shared by the whole
 * process, and a test steps the engine with Frames() and drains that list with Take(). Log
 * messages travel separately: a hook installed in SetUp copies them into the fixture's own logs,
 * where CountLogs counts them by type. A fixture that overrides SetUp has to call this one before
 * it creates objects, because it tears down the old world and empties the list.
 */
#pragma once
// Shared fixture for engine tests: a fresh world per test, content from the test fixtures and a
// component that records its lifecycle calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/SingletonRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"

namespace enginetest {

inline std::vector<std::string>& Events() {
    // A static inside an inline function is one object for the whole program, so every test source
    // that includes this header shares the list.
    static std::vector<std::string> e;
    return e;
}

// Records "<object>.<call>" for every lifecycle call.
class Recorder : public engine::ScriptBehaviour {
  public:
    std::string label;  // set from content
    int value = 0;
    engine::Ref<engine::GameObject> target;  // remapped on copy when it points into the copied tree
    std::function<void(Recorder&)> onUpdate;

    void LoadFields(const nlohmann::json& f) override {
        label = engine::fields::Read<std::string>(f, "label", label);
        value = engine::fields::Read<int>(f, "value", value);
    }
    void RemapReferences(const engine::CloneMap& map) override { map.Remap(target); }

    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override {
        Log("Update");
        // The callback runs after "Update" is logged, so whatever it triggers is recorded behind
        // that entry. Calling an empty std::function would throw, hence the check.
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }

  private:
    // Two recorders on one object write identical entries, since only the object's name tells them
    // apart.
    void Log(const char* what) { Events().push_back(gameObject()->name() + "." + what); }
};

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::SingletonRegistry::DestroyAll();
        engine::Application::set_contentPath(std::string(ZOO_SOURCE_DIR) + "/tests/engine/fixtures/content");
        engine::Resources::Rescan();
        engine::ComponentRegistry::Register<Recorder>("Recorder");
        // Cleared after DestroyAll, so calls recorded while the old world goes down do not reach
        // the new test.
        Events().clear();
        hook_ =
            engine::Debug::AddLogHook([this](const std::string& c, const std::string&, engine::LogType t) {
                logs.push_back({c, t});
            });
        engine::Debug::SetStderrFilter([](engine::LogType t) { return t == engine::LogType::Exception; });
    }
    void TearDown() override {
        engine::SingletonRegistry::DestroyAll();
        // The hook captures this fixture, so it must not outlive it.
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetStderrFilter(nullptr);
    }
    void Frames(int n, double dt = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i)
            engine::Engine::Get().Step(dt);
    }
    // Events recorded since the last call.
    std::vector<std::string> Take() {
        auto out = Events();
        Events().clear();
        return out;
    }
    int CountLogs(engine::LogType t) const {
        int n = 0;
        for (auto& l : logs)
            n += l.type == t;
        return n;
    }

    struct LogLine {
        std::string text;
        engine::LogType type;
    };
    std::vector<LogLine> logs;

  private:
    int hook_ = 0;
};

}  // namespace enginetest
