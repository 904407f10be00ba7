/*
 * Gives the start-up states one shared component, held in a static pointer that Inst() fills on
 * demand and OnDestroy clears.
 */
#pragma once
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/ScriptBehaviour.h"

// Loads scenes by name asynchronously and reports progress and completion; it also hosts the
// start-up routines.
class SceneMgr : public engine::ScriptBehaviour {
  public:
    using FinishedCallback = std::function<void()>;
    using ProgressCallback = std::function<void(float)>;

    static SceneMgr* Inst();

    void Awake() override;
    void OnDestroy() override;

    // Either callback may be empty and is then skipped.
    void LoadSceneAsync(const std::string& sceneName, FinishedCallback callback,
                        ProgressCallback progress = {});
    static std::string CurAcitveSceneName();
    static void RemoveScene(const std::string& sceneNmae);

  private:
    // Takes its arguments by value, because references could dangle once the coroutine is
    // suspended.
    engine::Routine LoadSceneRoutine(std::string sceneName, FinishedCallback callback,
                                     ProgressCallback progress);

    static inline SceneMgr* _inst = nullptr;
};
