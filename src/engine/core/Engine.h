#pragma once
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Component;
class GameObject;
class Transform;
class Scene;
class ScriptBehaviour;
class AsyncOperation;

// Points in the frame at which engine systems (input, physics, tweens, renderer...) run.
enum class FramePhase { Input, Dispatch, FixedStep, Update, AfterRoutines, Render, EndOfFrame };

// The game world and its frame loop. One instance; Reset() gives tests a fresh world.
//
// One frame: platform events -> input -> main-thread dispatcher -> fixed steps (with triggers) ->
// Start/Update -> routines -> tweens and timers -> LateUpdate -> render -> end-of-frame routines ->
// deferred destroys and scene swaps.
class Engine {
  public:
    static constexpr int kMaxFixedStepsPerFrame = 8;

    static Engine& Get();
    // Tears the whole world down (OnDestroy for everything awake) and starts a fresh one.
    static void Reset();

    // Runs game code; an exception is logged as Exception with `context` and the caller goes on.
    template <class F>
    static bool Guard(std::string_view context, F&& f) {
        try {
            f();
            return true;
        } catch (const std::exception& e) {
            ReportException(context, typeid(e).name(), e.what());
        } catch (...) {
            ReportException(context, "unknown", "non-standard exception");
        }
        return false;
    }
    static void ReportException(std::string_view context, std::string_view type, std::string_view what);

    // One frame of `realDelta` seconds.
    void Step(double realDelta);
    // Engine systems hook into the frame here; hooks run in the order added.
    void AddFrameHook(FramePhase phase, std::function<void()> hook);
    // Called by Reset() before the world is torn down, so systems can drop their state.
    void AddResetHook(std::function<void()> hook);

    Scene* activeScene() const { return active_; }
    Scene* persistentScene() const { return persistent_.get(); }
    std::vector<Scene*> loadedScenes() const;
    bool isInFrame() const { return inFrame_; }

    // Objects and lifetime.
    void QueueDestroy(Object* obj, float delaySeconds);
    void MakePersistent(Object* obj);
    GameObject* Instantiate(const GameObject* original, Transform* parent, bool worldPositionStays);
    // Builds a node tree from content without waking it (templates stay like this).
    std::unique_ptr<GameObject> BuildDetached(const nlohmann::json& node, const std::string& where);
    // Puts a detached tree under `parent` (or at the root of the active scene) and wakes it.
    GameObject* Place(std::unique_ptr<GameObject> go, Transform* parent);
    size_t liveComponentCount() const;

    // Routines.
    RoutineHandle StartRoutine(ScriptBehaviour* host, Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopRoutines(const ScriptBehaviour* host);
    size_t runningRoutineCount() const;

    // Scenes (used by SceneManager).
    void RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op, int delayFrames);
    void RequestSceneUnload(const std::string& name, std::shared_ptr<AsyncOperation> op);

    // Application events to every awake behaviour.
    void BroadcastPause(bool paused);
    void BroadcastFocus(bool focused);
    void BroadcastQuit();

    // Lifecycle plumbing for GameObject and Behaviour.
    void OnAttached(Component* c);
    void ActivateTree(GameObject* go);
    void DeactivateTree(GameObject* go);
    void OnBehaviourEnabled(Component* c, bool enabled);
    // Works out again whether `c` runs in its frame passes; called whenever a flag that decides it
    // changes (started, enabled, idle, destroyed, its object's activeInHierarchy or scene).
    void RefreshPasses(Component* c);
    // Whether this frame's Update pass has already got past `c` (or is over): what `c` would have
    // done in it is done. False before the pass of this frame starts.
    bool UpdatePassReached(const Component* c) const;

    ~Engine();

  private:
    Engine();
    struct RoutineEntry;
    struct PendingDestroy {
        Ref<Object> obj;  // null once the object went some other way meanwhile
        double at;
    };
    struct PendingScene {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft;
        bool unload;
    };

    void CallAwakeEnable(GameObject* go);
    void CallDisable(GameObject* go);
    void RegisterLive(Component* c);
    void UnregisterLive(Component* c);
    void RunStarts();
    void RunUpdate(int which);
    void StepRoutines(bool endOfFrame);
    bool ResumeRoutine(RoutineEntry& e);
    void ProcessDestroys();
    void DestroyNow(Object* obj);
    void DestroyTree(GameObject* go);
    void ProcessScenes();
    void SwapScene(const std::string& name);
    void DestroySceneContents(Scene* s);
    void RunHooks(FramePhase phase);
    void CompactLive();

    std::unique_ptr<Scene> scene_;       // the active (non-persistent) scene
    std::unique_ptr<Scene> persistent_;  // DontDestroyOnLoad
    Scene* active_ = nullptr;
    std::vector<Component*> live_;  // awake components of live objects, in wake order
    // The ones of live_ in the Update, LateUpdate and FixedUpdate passes, in wake order, each with
    // whether it runs now. The flags are kept up to date as components and objects change, so a
    // pass reads only them and calls nobody else: most components of a big scene are idle or off.
    struct FramePassList {
        std::vector<Component*> items;
        std::vector<unsigned char> runs;
        // The slots whose flag is on, in order, so a pass skips the idle ones without looking at
        // them; `changes` counts edits, so a pass under way finds its place again after one.
        std::vector<unsigned> running;
        unsigned changes = 0;
        void SetRuns(size_t slot, bool on);
    };
    FramePassList passes_[3];
    // Where the Update pass is: the frame it last ran in, and the entry it is at while it runs.
    int updatePassFrame_ = -1;
    size_t updatePassAt_ = 0;
    bool updatePassRunning_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<PendingDestroy> destroyQueue_;
    std::vector<PendingScene> sceneQueue_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<std::vector<std::function<void()>>> hooks_;
    std::vector<std::function<void()>> resetHooks_;
    double fixedAccumulator_ = 0.0;
    double realtime_ = 0.0;
    int nextRoutineId_ = 1;
    bool inFrame_ = false;
    bool liveDirty_ = false;
    int callDepth_ = 0;  // lifecycle dispatch in progress outside a frame
    bool processingDestroys_ = false;
    bool tearingDown_ = false;

    // Destroys requested outside a frame happen when the outermost engine call returns, never
    // while a component's own callback is still on the stack.
    struct CallScope {
        Engine& e;
        explicit CallScope(Engine& en) : e(en) { ++e.callDepth_; }
        ~CallScope();
    };

    friend void RegisterBuiltinSystems(Engine&);
};

// Installs the engine's own systems (input, physics, tweens, ...) into a fresh engine.
void RegisterBuiltinSystems(Engine& engine);

}  // namespace engine
