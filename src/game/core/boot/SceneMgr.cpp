/*
 * Runs scene loads as coroutines on a single component that is created on first use.
 * LoadSceneAsync starts the routine, which polls the engine's operation once a frame, passes its
 * progress on and calls the finished callback at the end.
 */
#include "game/core/boot/SceneMgr.h"

#include <utility>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/core/boot/LoadingMgr.h"

SceneMgr* SceneMgr::Inst() {
    if (_inst == nullptr) {
        // On the entry component's persistent object; without one (tools, tests) on an object of
        // its own that is kept as well.
        engine::GameObject* go = LoadingMgr::Inst() != nullptr ? LoadingMgr::Inst()->RootObject() : nullptr;
        if (go == nullptr) {
            go = engine::GameObject::Create("SceneMgr");
            engine::Object::DontDestroyOnLoad(go);
        }
        _inst = go->AddComponent<SceneMgr>();
    }
    return _inst;
}

void SceneMgr::Awake() {
    _inst = this;
}

void SceneMgr::OnDestroy() {
    // A newer instance may already have replaced the pointer, and it must stay registered.
    if (_inst == this) _inst = nullptr;
}

void SceneMgr::LoadSceneAsync(const std::string& sceneName, FinishedCallback callback,
                              ProgressCallback progress) {
    StartCoroutine(LoadSceneRoutine(sceneName, std::move(callback), std::move(progress)));
}

engine::Routine SceneMgr::LoadSceneRoutine(std::string sceneName, FinishedCallback callback,
                                           ProgressCallback progress) {
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(sceneName);
    while (true) {
        // A null operation counts as finished, so the caller still gets its callback and does not
        // wait forever. Progress is not reported on this last pass; the finished callback has to
        // account for the rest.
        if (op == nullptr || op->isDone()) {
            if (callback) callback();
            co_return;
        }
        if (progress) progress(op->progress());
        co_await engine::NextFrame{};
    }
}

std::string SceneMgr::CurAcitveSceneName() {
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    return scene != nullptr ? scene->name() : std::string();
}

void SceneMgr::RemoveScene(const std::string& sceneNmae) {
    engine::SceneManager::UnloadSceneAsync(sceneNmae);
}
