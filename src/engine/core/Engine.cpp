/*
 * Owns the world of live components and drives it frame by frame. Components enter through
 * OnAttached, which wakes and registers them and queues their Start; RefreshPasses then keeps the
 * flags that decide who is called in a pass. Callbacks may add, destroy or switch off components
 * while a list is being walked, so the lists are indexed, removed entries become null, and
 * CompactLive closes the gaps later. Destruction and scene changes are queued too, and Step
 * carries them out after the frame's callbacks.
 */
#include "engine/core/Engine.h"

#include <cxxabi.h>
#include <fmt/format.h>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/ScriptBehaviour.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/InterfaceChanges.h"

namespace engine {

namespace {
// The live engine, and during Reset the one being torn down (so code run by its OnDestroy calls
// reaches it rather than building a new world inside the old one's destructor).
Engine* g_engine = nullptr;

std::string Demangle(const char* name) {
    int status = 0;
    char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A name that cannot be demangled is returned as it came.
    std::string s = status == 0 && out ? out : name;
    std::free(out);
    return s;
}

std::string Where(const Component* c, const char* call) {
    return fmt::format("{}.{} (object '{}')", ComponentRegistry::TypeName(*c), call,
                       c->gameObject() ? c->gameObject()->name() : std::string("?"));
}

// Runs a component's callback like Engine::Guard; the context is made only for an exception.
template <class F>
bool GuardCall(const Component* c, const char* call, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Engine::ReportException(Where(c, call), typeid(e).name(), e.what());
    } catch (...) {
        Engine::ReportException(Where(c, call), "unknown", "non-standard exception");
    }
    return false;
}

// An object is visited before its children. The child count is read again on each turn, so fn may
// add children during the walk.
template <class Fn>
void ForEachInTree(GameObject* go, Fn&& fn) {
    fn(go);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i)
        ForEachInTree(t->GetChild(i)->gameObject(), fn);
}
}  // namespace

// One started routine together with the nested routines it waits on. The entry owns the coroutine
// frames in stack, and a finished entry stays in routines_ until StepRoutines erases it.
struct Engine::RoutineEntry {
    int id;
    Ref<ScriptBehaviour> host;
    // Only compared by address, never followed; host is the one to test and to use.
    const ScriptBehaviour* hostRaw;
    std::vector<Routine::Handle> stack;  // nested routines; the back one runs
    bool finished = false;

    ~RoutineEntry() {
        // Destroying a suspended coroutine runs the destructors of its locals, so a routine
        // stopped midway still releases what it holds.
        for (auto h : stack)
            if (h) h.destroy();
    }
};

Engine& Engine::Get() {
    if (!g_engine) {
        g_engine = new Engine();
        // g_engine is set by now, so a system that calls Get while registering reaches this engine
        // instead of building another.
        RegisterBuiltinSystems(*g_engine);
    }
    return *g_engine;
}

Engine::Engine() {
    hooks_.resize(static_cast<size_t>(FramePhase::EndOfFrame) + 1);
    scene_ = std::make_unique<Scene>("Untitled");
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad");
    active_ = scene_.get();
}

Engine::~Engine() {
    // Routines go first, while the objects their locals may refer to still exist.
    routines_.clear();
    // Tear-down: OnDestroy for everything awake, then free.
    for (Scene* s : {scene_.get(), persistent_.get()}) {
        if (!s) continue;
        for (GameObject* root : s->GetRootGameObjects()) {
            // Two walks over each root: its whole tree gets OnDisable before anything in it gets
            // OnDestroy.
            ForEachInTree(root, [](GameObject* g) {
                for (auto& c : g->components_)
                    if (c->awakeCalled_ && c->enableCalled_) {
                        c->enableCalled_ = false;
                        GuardCall(c.get(), "OnDisable", [&] { c->OnDisable(); });
                    }
            });
            ForEachInTree(root, [](GameObject* g) {
                for (auto& c : g->components_)
                    if (c->awakeCalled_) GuardCall(c.get(), "OnDestroy", [&] { c->OnDestroy(); });
            });
        }
    }
    // Whatever outlives this world is no longer in its passes.
    for (Component* c : live_)
        if (c) {
            c->updateSlot_ = -1;
            for (int& slot : c->passSlots_)
                slot = -1;
        }
    live_.clear();
    for (auto& pass : passes_) {
        pass.items.clear();
        pass.runs.clear();
        pass.running.clear();
    }
    pendingStart_.clear();
    // The scenes free their objects only now, after the lists of raw component pointers have been
    // emptied.
    scene_.reset();
    persistent_.reset();
}

void Engine::Reset() {
    if (g_engine) {
        // The reset hooks run while the world is still whole. After them tearingDown_ makes
        // QueueDestroy ignore requests, and the shared services are cleared last because OnDestroy
        // code may still use them.
        for (auto& h : g_engine->resetHooks_)
            Guard("Engine.Reset", h);
        g_engine->tearingDown_ = true;
        delete g_engine;
        g_engine = nullptr;
    }
    Time::Reset();
    MainThreadDispatcher::Clear();
    Resources::Clear();
    Application::ResetState();
}

void Engine::ReportException(std::string_view context, std::string_view type, std::string_view what) {
    // type is a view and need not end in a zero, which the demangler requires; the temporary
    // string supplies it.
    Debug::LogException(fmt::format("{}: {}", Demangle(std::string(type).c_str()), what), context);
}

void Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

void Engine::AddResetHook(std::function<void()> hook) {
    resetHooks_.push_back(std::move(hook));
}

void Engine::RunHooks(FramePhase phase) {
    auto& list = hooks_[static_cast<size_t>(phase)];
    for (size_t i = 0; i < list.size(); ++i)
        Guard("engine system", list[i]);
}

std::vector<Scene*> Engine::loadedScenes() const {
    std::vector<Scene*> out;
    if (active_) out.push_back(active_);
    out.push_back(persistent_.get());
    return out;
}

size_t Engine::liveComponentCount() const {
    return static_cast<size_t>(
        std::count_if(live_.begin(), live_.end(), [](auto* c) { return c != nullptr; }));
}

// ---------------------------------------------------------------------------------------------
// Frame

void Engine::Step(double realDelta) {
    inFrame_ = true;
    // A negative delta adds nothing, so realtime_ does not run backwards.
    realtime_ += realDelta < 0 ? 0 : realDelta;
    Time::BeginFrame(realDelta, realtime_);

    RunHooks(FramePhase::Input);
    MainThreadDispatcher::Drain();
    RunHooks(FramePhase::Dispatch);
    Resources::StepAsync();

    // Game time is paid out in whole fixed steps and the rest is kept. With a step of 0.02 and a
    // frame of 0.05, two steps run (if the cap allows) and about 0.01 is carried over to the next
    // frame.
    fixedAccumulator_ += Time::deltaTime();
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime() && steps < kMaxFixedStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        ++steps;
        Time::BeginFixedStep();
        RunUpdate(2);
        RunHooks(FramePhase::FixedStep);
        Time::EndFixedStep();
    }
    if (steps == kMaxFixedStepsPerFrame) fixedAccumulator_ = 0.0;  // don't spiral after a stall

    // Starts come after the fixed steps and before Update. A component started here can get its
    // first Update in this frame, but its first FixedUpdate in the next one at the earliest.
    RunStarts();
    RunUpdate(0);
    RunHooks(FramePhase::Update);
    // Ordinary waits resume between Update and LateUpdate; the later call with true resumes only
    // the waits for the end of the frame.
    StepRoutines(false);
    RunHooks(FramePhase::AfterRoutines);
    RunUpdate(1);
    RunHooks(FramePhase::Render);
    StepRoutines(true);
    RunHooks(FramePhase::EndOfFrame);

    // Within a frame, queued objects are freed only here, so a component destroyed by a callback
    // stays in memory until the passes are over. CompactLive follows both steps because each can
    // leave empty slots.
    ProcessDestroys();
    ProcessScenes();
    CompactLive();
    inFrame_ = false;
}

void Engine::RunStarts() {
    // Starts queued by other Starts run in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c) continue;
        if (!c->isActiveAndEnabled()) continue;  // waits until it is enabled
        // The bookkeeping comes before the call: RefreshPasses admits a component only once
        // startCalled_ is set, and a Start that throws is not repeated.
        pendingStart_[i] = nullptr;
        c->startQueued_ = false;
        c->startCalled_ = true;
        RefreshPasses(c);
        GuardCall(c, "Start", [&] { c->Start(); });
    }
    std::erase(pendingStart_, nullptr);
}

// Keeps running, the sorted list of slots whose flag is set, in step with runs. With {1, 4, 7},
// switching slot 5 on inserts it before 7, and switching 4 off erases that entry; the early return
// guarantees that the slot to erase is there. changes tells a pass under way that its position may
// have shifted.
void Engine::FramePassList::SetRuns(size_t slot, bool on) {
    if ((runs[slot] != 0) == on) return;
    runs[slot] = on ? 1 : 0;
    const auto at = std::lower_bound(running.begin(), running.end(), static_cast<unsigned>(slot));
    if (on)
        running.insert(at, static_cast<unsigned>(slot));
    else
        running.erase(at);
    ++changes;
}

// which is 0 for Update, 1 for LateUpdate and 2 for FixedUpdate, the same order as in passes_ and
// passSlots_.
void Engine::RunUpdate(int which) {
    // The lists may grow (and move) during the pass: indexed afresh on every step.
    const FramePassList& pass = passes_[which == 0 ? 0 : which == 1 ? 1 : 2];
    const size_t n = pass.items.size();  // components woken during this pass wait for the next frame
    constexpr size_t kAhead = 4;
    if (which == 0) {
        updatePassFrame_ = Time::frameCount();
        updatePassRunning_ = true;
    }
    // The next running slot after the last one called, as a walk over the flags would find it.
    size_t at = 0;
    unsigned changes = pass.changes;
    for (;;) {
        if (at >= pass.running.size()) break;
        const size_t slot = pass.running[at];
        // running is sorted, so the first slot at or past n ends the pass.
        if (slot >= n) break;
        // The components of a big scene are scattered: the next ones are fetched while this runs.
        if (at + kAhead < pass.running.size()) __builtin_prefetch(pass.items[pass.running[at + kAhead]]);
        // Not null: UnregisterLive takes a slot out of running before it empties the item.
        Component* c = pass.items[slot];
        switch (which) {
            case 0:
                updatePassAt_ = slot;
                GuardCall(c, "Update", [&] { c->Update(); });
                break;
            case 1:
                GuardCall(c, "LateUpdate", [&] { c->LateUpdate(); });
                break;
            default:
                GuardCall(c, "FixedUpdate", [&] { c->FixedUpdate(); });
                break;
        }
        if (pass.changes == changes) {
            ++at;
            continue;
        }
        // The callback switched slots on or off, so the position is looked up again as the first
        // running slot after this one. If slot 4 of {1, 4, 7} switched on 2 and 6, the list is now
        // {1, 2, 4, 6, 7}: the walk goes on at 6, and 2 waits for the next pass.
        changes = pass.changes;
        at = static_cast<size_t>(
            std::upper_bound(pass.running.begin(), pass.running.end(), static_cast<unsigned>(slot)) -
            pass.running.begin());
    }
    if (which == 0) updatePassRunning_ = false;
}

// Tells whether c's turn in this frame's Update pass has gone by. Before the pass the answer is
// false, because updatePassFrame_ still holds an earlier frame; afterwards it is true for any
// component. While slot 5 is being called, slots 0 to 4 give true, and slot 5 itself gives false,
// as does a component without an Update slot.
bool Engine::UpdatePassReached(const Component* c) const {
    if (updatePassFrame_ != Time::frameCount()) return false;
    if (!updatePassRunning_) return true;
    const int slot = c->passSlots_[0];
    return slot >= 0 && static_cast<size_t>(slot) < updatePassAt_;
}

// Closes the gaps left by removed components and renumbers the slots. It must not run during a
// pass, which relies on slot numbers; its callers reach it at the end of Step or outside a frame.
void Engine::CompactLive() {
    if (!liveDirty_) return;
    std::erase(live_, nullptr);
    for (size_t i = 0; i < live_.size(); ++i)
        live_[i]->updateSlot_ = static_cast<int>(i);
    for (int k = 0; k < 3; ++k) {
        FramePassList& pass = passes_[k];
        // kept trails i, so entries only move towards the front and keep their order: in {first,
        // null, third}, the third moves from slot 2 to slot 1.
        size_t kept = 0;
        for (size_t i = 0; i < pass.items.size(); ++i) {
            Component* c = pass.items[i];
            if (!c) continue;
            pass.items[kept] = c;
            pass.runs[kept] = pass.runs[i];
            c->passSlots_[k] = static_cast<int>(kept);
            ++kept;
        }
        pass.items.resize(kept);
        pass.runs.resize(kept);
        // running holds slot numbers, which have just changed, so it is rebuilt from the flags.
        // Going up through the slots keeps it sorted for the binary searches.
        pass.running.clear();
        for (size_t i = 0; i < kept; ++i)
            if (pass.runs[i]) pass.running.push_back(static_cast<unsigned>(i));
        ++pass.changes;
    }
    liveDirty_ = false;
}

// A component is called in its passes when it has started, is not idle, and is active and enabled.
// This must be called after a change to any of these, since the passes look only at the stored
// flags.
void Engine::RefreshPasses(Component* c) {
    const bool runs = c->startCalled_ && !c->frameIdle_ && c->isActiveAndEnabled();
    for (int k = 0; k < 3; ++k) {
        const int slot = c->passSlots_[k];
        FramePassList& pass = passes_[k];
        if (slot >= 0 && static_cast<size_t>(slot) < pass.items.size() && pass.items[slot] == c)
            pass.SetRuns(static_cast<size_t>(slot), runs);
    }
    // An idle component that would no longer run even if it were busy is told so.
    if (c->frameIdle_ && !(c->startCalled_ && c->isActiveAndEnabled())) c->OnFramesLeft();
}

void Engine::RegisterLive(Component* c) {
    // Transforms stay out of live_, so they get no frame calls or broadcasts. Their updateSlot_
    // stays at -1, which also keeps them out of the Start queue.
    if (c->updateSlot_ >= 0 || dynamic_cast<Transform*>(c)) return;
    c->updateSlot_ = static_cast<int>(live_.size());
    live_.push_back(c);
    const unsigned taken = c->framePasses();
    constexpr unsigned kPassBits[3] = {Component::kUpdatePass, Component::kLateUpdatePass,
                                       Component::kFixedUpdatePass};
    for (int k = 0; k < 3; ++k) {
        if ((taken & kPassBits[k]) == 0) continue;
        c->passSlots_[k] = static_cast<int>(passes_[k].items.size());
        passes_[k].items.push_back(c);
        // The flag begins at 0 to match the slot's absence from running. A new component has not
        // started yet, so it is RunStarts that first switches it on.
        passes_[k].runs.push_back(0);
    }
    RefreshPasses(c);
}

// Empties the slots of c instead of erasing them, so the numbers held by other components and by a
// pass under way stay right; liveDirty_ asks CompactLive to close the gaps.
void Engine::UnregisterLive(Component* c) {
    if (c->updateSlot_ >= 0 && static_cast<size_t>(c->updateSlot_) < live_.size() &&
        live_[c->updateSlot_] == c) {
        live_[c->updateSlot_] = nullptr;
        liveDirty_ = true;
    }
    c->updateSlot_ = -1;
    for (int k = 0; k < 3; ++k) {
        const int slot = c->passSlots_[k];
        FramePassList& pass = passes_[k];
        if (slot >= 0 && static_cast<size_t>(slot) < pass.items.size() && pass.items[slot] == c) {
            pass.SetRuns(static_cast<size_t>(slot), false);
            pass.items[slot] = nullptr;
            liveDirty_ = true;
        }
        c->passSlots_[k] = -1;
    }
    if (c->startQueued_) {
        // pendingStart_ holds raw pointers, so the entry must go before c is freed. Null in its
        // place keeps the index in RunStarts right.
        std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
        c->startQueued_ = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

Engine::CallScope::~CallScope() {
    // Outside a frame, destroys requested during lifecycle calls wait for the outermost scope to
    // end, so an object is not freed while its own callback or a walk over its tree is still on
    // the stack. Inside a frame they are left to the end of Step.
    if (--e.callDepth_ == 0 && !e.inFrame_ && !e.destroyQueue_.empty()) {
        e.ProcessDestroys();
        e.CompactLive();
    }
}

// Brings a component to life: Awake once, OnEnable if it is switched on, then a place in the Start
// queue. Each step checks its own flag, so calling this again for a component already awake, as
// when its object is reactivated, does only what is still due.
void Engine::OnAttached(Component* c) {
    CallScope scope(*this);
    GameObject* go = c->gameObject();
    if (!go->isLive() || !go->activeInHierarchy()) return;  // woken when its object goes live
    if (!c->awakeCalled_) {
        c->awakeCalled_ = true;
        // Registered before Awake, so a SetFrameIdle or set_enabled inside it already finds the
        // pass slots.
        RegisterLive(c);
        GuardCall(c, "Awake", [&] { c->Awake(); });
    }
    // Awake may have destroyed the component or deactivated its object, so both are checked again
    // before OnEnable.
    if (c->destroyRequested_) return;
    if (c->isEnabledSelf() && !c->enableCalled_ && go->activeInHierarchy()) {
        c->enableCalled_ = true;
        GuardCall(c, "OnEnable", [&] { c->OnEnable(); });
    }
    // Queued even when switched off; RunStarts leaves it waiting until it is enabled.
    if (!c->startCalled_ && !c->startQueued_ && c->updateSlot_ >= 0) {
        c->startQueued_ = true;
        pendingStart_.push_back(c);
    }
}

void Engine::CallAwakeEnable(GameObject* go) {
    if (!go->activeSelf_ || go->destroyRequested_) return;
    // Components can be added by Awake; index loop picks them up once (Attach wakes them itself).
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        if (c->destroyRequested_) continue;
        OnAttached(c);
        if (!go->activeSelf_ || !go->activeInHierarchy()) return;  // deactivated by its own Awake
    }
    Transform* t = go->transform_;
    // Children wake after their parent's components. An inactive child returns at the top of its
    // own call, so its whole subtree stays asleep.
    for (size_t i = 0; i < t->children_.size(); ++i)
        CallAwakeEnable(t->children_[i].get());
}

void Engine::ActivateTree(GameObject* go) {
    CallScope scope(*this);
    if (!go->isLive() || !go->activeInHierarchy()) return;
    CallAwakeEnable(go);
}

void Engine::CallDisable(GameObject* go) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
        Component* c = go->components_[i].get();
        // Only a component with an unmatched OnEnable gets OnDisable. The flag is cleared first,
        // so a callback that deactivates the object again cannot cause a second call.
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            GuardCall(c, "OnDisable", [&] { c->OnDisable(); });
        }
        // Deactivating the object stops its routines; switching off only the behaviour, through
        // OnBehaviourEnabled, lets them go on.
        if (auto* mb = dynamic_cast<ScriptBehaviour*>(c)) StopRoutines(mb);
    }
    Transform* t = go->transform_;
    for (size_t i = 0; i < t->children_.size(); ++i)
        CallDisable(t->children_[i].get());
}

void Engine::DeactivateTree(GameObject* go) {
    CallScope scope(*this);
    CallDisable(go);
}

void Engine::OnBehaviourEnabled(Component* c, bool enabled) {
    CallScope scope(*this);
    GameObject* go = c->gameObject();
    // A switch flipped before Awake or on an inactive object does nothing here; OnAttached reads
    // the stored setting when the object becomes active.
    if (!go || !go->isLive() || !go->activeInHierarchy() || !c->awakeCalled_ || c->destroyRequested_) return;
    if (enabled && !c->enableCalled_) {
        c->enableCalled_ = true;
        GuardCall(c, "OnEnable", [&] { c->OnEnable(); });
        if (!c->startCalled_ && !c->startQueued_ && c->updateSlot_ >= 0) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    } else if (!enabled && c->enableCalled_) {
        c->enableCalled_ = false;
        GuardCall(c, "OnDisable", [&] { c->OnDisable(); });
    }
}

void Engine::BroadcastPause(bool paused) {
    // The scope holds back destruction and compaction, so the index stays right. Components that a
    // callback adds are appended and get the call as well. The focus and quit broadcasts work the
    // same way.
    CallScope scope(*this);
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->isActiveAndEnabled())
            GuardCall(c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
}

void Engine::BroadcastFocus(bool focused) {
    CallScope scope(*this);
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->isActiveAndEnabled())
            GuardCall(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
}

void Engine::BroadcastQuit() {
    CallScope scope(*this);
    for (size_t i = 0; i < live_.size(); ++i)
        if (Component* c = live_[i]; c && c->isActiveAndEnabled())
            GuardCall(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
}

// ---------------------------------------------------------------------------------------------
// Destruction

void Engine::QueueDestroy(Object* obj, float delaySeconds) {
    if (tearingDown_) return;  // everything goes anyway
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->destroyRequested_) return;
        // A delayed destroy leaves the object unmarked, so it stays in use until its time and an
        // immediate destroy can still overtake it. The later entry is dropped once its object is
        // gone.
        if (delaySeconds <= 0.0f) go->destroyRequested_ = true;
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        if (c->destroyRequested_ || dynamic_cast<Transform*>(c)) return;  // a transform goes with its object
        if (delaySeconds <= 0.0f) {
            c->destroyRequested_ = true;
            // Takes the component out of its passes at once, although it is freed later.
            RefreshPasses(c);
            GameObject::ComponentsChanged(c);
        }
    }
    destroyQueue_.push_back({obj, Time::timeAsDouble() + static_cast<double>(delaySeconds)});
    if (!inFrame_ && callDepth_ == 0 && delaySeconds <= 0.0f) {
        // Outside a frame (set-up code, tests) the end of "this frame" is now.
        ProcessDestroys();
        CompactLive();
    }
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; those go in the same pass (not in a nested one, which could
    // free an object whose destruction is still under way).
    if (processingDestroys_) return;
    processingDestroys_ = true;
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        PendingDestroy& d = destroyQueue_[i];
        Object* obj = d.obj.get();
        if (obj == nullptr || d.at > Time::timeAsDouble()) continue;
        // The entry is emptied before the call because OnDestroy may queue more and make the
        // vector grow, after which d would no longer be valid.
        d.obj.reset();
        DestroyNow(obj);
    }
    // Entries not yet due keep their reference and stay in the queue.
    std::erase_if(destroyQueue_, [](const PendingDestroy& d) { return d.obj == nullptr; });
    processingDestroys_ = false;
}

// Goes over the tree in rounds: OnDisable throughout, then a check for interface parts while the
// tree is still whole, then OnDestroy. Nothing is freed here; the callers drop the ownership
// afterwards.
void Engine::DestroyTree(GameObject* go) {
    ForEachInTree(go, [this](GameObject* g) {
        g->destroyRequested_ = true;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            if (c->enableCalled_) {
                c->enableCalled_ = false;
                GuardCall(c, "OnDisable", [&] { c->OnDisable(); });
            }
        }
    });
    bool interface = false;
    ForEachInTree(go, [&interface](GameObject* g) {
        interface = interface || g->transform_->isInterface();
        for (const auto& c : g->components_)
            interface = interface || dynamic_cast<const BaseRaycaster*>(c.get()) ||
                        dynamic_cast<const ICanvasRaycastFilter*>(c.get());
    });
    GameObject::ComponentsChanged(nullptr);
    if (interface) InterfaceChanges::Note();
    ForEachInTree(go, [this](GameObject* g) {
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component* c = g->components_[i].get();
            c->destroyRequested_ = true;
            if (auto* mb = dynamic_cast<ScriptBehaviour*>(c)) StopRoutines(mb);
            // Unregistered here so that no frame list or Start queue still points to c when its
            // memory goes.
            UnregisterLive(c);
            if (c->awakeCalled_) GuardCall(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    });
}

void Engine::DestroyNow(Object* obj) {
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        DestroyTree(go);
        // The parent owns a child and the scene owns a root. Ownership is taken out first, so the
        // tree is already detached when its destructors run.
        std::unique_ptr<GameObject> owned;
        if (Transform* p = go->transform_->parent_) {
            owned = p->ReleaseChild(go);
        } else if (go->scene_) {
            owned = go->scene_->ReleaseRoot(go);
        }
        // A template held by the resources is not ours to free here.
        owned.reset();
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        GameObject* go = c->gameObject();
        // A delayed destroy arrives here unmarked, so the mark and the refresh are made again.
        c->destroyRequested_ = true;
        RefreshPasses(c);
        GameObject::ComponentsChanged(c);
        if (c->enableCalled_) {
            c->enableCalled_ = false;
            GuardCall(c, "OnDisable", [&] { c->OnDisable(); });
        }
        if (auto* mb = dynamic_cast<ScriptBehaviour*>(c)) StopRoutines(mb);
        UnregisterLive(c);
        if (c->awakeCalled_) GuardCall(c, "OnDestroy", [&] { c->OnDestroy(); });
        // Detach hands over ownership and reset frees the component; c must not be used after
        // this.
        if (go) go->Detach(c).reset();
    }
}

void Engine::MakePersistent(Object* obj) {
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        if (auto* c = dynamic_cast<Component*>(obj)) go = c->gameObject();
    }
    if (!go) return;
    // A scene owns only its roots, so naming a child or a component moves the whole tree it
    // belongs to. Once out of scene_, the tree is not among the roots that a scene change
    // destroys.
    go = go->transform()->root()->gameObject();
    if (!go->scene_ || go->scene_ == persistent_.get()) return;
    std::unique_ptr<GameObject> owned = go->scene_->ReleaseRoot(go);
    persistent_->AdoptRoot(std::move(owned));
}

// ---------------------------------------------------------------------------------------------
// Routines

void Routine::await_suspend(Handle parent) noexcept {
    // Only records the child and gives up its frame. Once the parent is suspended, ResumeRoutine
    // finds the Child wait and pushes the frame on the entry's stack, which owns it from then on.
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = release();
}

RoutineHandle Engine::StartRoutine(ScriptBehaviour* host, Routine routine) {
    if (!host || !routine) return {};
    if (!host->gameObject() || !host->gameObject()->activeInHierarchy()) {
        Debug::LogError(fmt::format("Routine '{}' couldn't be started because the object is inactive",
                                    host->gameObject() ? host->gameObject()->name() : std::string("?")));
        return {};
    }
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->host = Ref<ScriptBehaviour>(host);
    e->hostRaw = host;
    e->stack.push_back(routine.release());
    // Refers to the entry itself, not its place in routines_: the routine may start others while
    // it runs, and growth of the vector moves only the pointers.
    RoutineEntry& ref = *e;
    routines_.push_back(std::move(e));
    int id = ref.id;
    // Like the original engine, the routine runs up to its first wait right away.
    ResumeRoutine(ref);
    return RoutineHandle{id};
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // Only marks the entry, since the routine may be stopping itself and its frame must not be
    // destroyed while it runs. StepRoutines erases it later.
    for (auto& e : routines_)
        if (e->id == handle.id) e->finished = true;
}

void Engine::StopRoutines(const ScriptBehaviour* host) {
    for (auto& e : routines_)
        if (e->hostRaw == host) e->finished = true;
}

size_t Engine::runningRoutineCount() const {
    return static_cast<size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->finished; }));
}

// Runs the top routine until it waits or the whole stack finishes. Returns false once finished.
bool Engine::ResumeRoutine(RoutineEntry& e) {
    while (!e.stack.empty() && !e.finished) {
        Routine::Handle h = e.stack.back();
        auto& p = h.promise();
        // The last wait is cleared first, so what is found after the resume was set by this run.
        p.wait = Routine::WaitKind::None;
        p.until = nullptr;
        p.operation.reset();
        h.resume();
        if (p.error) {
            std::exception_ptr err = p.error;
            p.error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                ReportException(fmt::format("routine on '{}'", e.host ? e.host->gameObject()->name() : "?"),
                                typeid(ex).name(), ex.what());
            } catch (...) {
                ReportException("routine", "unknown", "non-standard exception");
            }
            // An exception ends the whole entry; it is not passed on to a parent waiting for the
            // nested routine.
            e.finished = true;
            break;
        }
        if (h.done()) {
            // p lies inside the frame freed here, so it must not be used afterwards.
            h.destroy();
            e.stack.pop_back();
            continue;  // the parent goes on in the same step
        }
        if (p.wait == Routine::WaitKind::Child) {
            Routine::Handle child = p.child;
            p.child = {};
            // The stack grows from {parent} to {parent, child} and the loop runs the child next.
            // When the child is done it is popped and the parent goes on. An empty child is
            // skipped, and the parent resumes at once.
            if (child) e.stack.push_back(child);
            continue;  // a nested routine starts right away
        }
        // StepRoutines resumes an ordinary wait only in a later frame than this one. Without that,
        // a routine started in Update would go on again in the same frame.
        p.waitFrame = Time::frameCount();
        return true;
    }
    if (e.stack.empty()) e.finished = true;
    return !e.finished;
}

void Engine::StepRoutines(bool endOfFrame) {
    size_t n = routines_.size();  // routines started during this pass wait for the next one
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.finished) continue;
        if (!e.host) {
            e.finished = true;
            continue;
        }
        if (e.stack.empty()) {
            e.finished = true;
            continue;
        }
        auto& p = e.stack.back().promise();
        bool ready = false;
        using K = Routine::WaitKind;
        if (endOfFrame) {
            // waitFrame is not looked at here, so an end-of-frame wait begun in Update ends in the
            // same frame. One begun while resuming here lasts until the next frame, as the pass
            // visits an entry once.
            ready = p.wait == K::EndOfFrame;
        } else if (p.wait != K::EndOfFrame && Time::frameCount() > p.waitFrame) {
            switch (p.wait) {
                case K::None:
                case K::NextFrame:
                    ready = true;
                    break;
                case K::Seconds:
                    ready = Time::timeAsDouble() >= p.resumeAt;
                    break;
                case K::SecondsRealtime:
                    ready = Time::unscaledTimeAsDouble() >= p.resumeAt;
                    break;
                case K::Until: {
                    bool r = false;
                    // A condition that throws counts as not met, because r stays false, and is
                    // asked again on the next frame. An empty condition counts as met.
                    Guard("routine wait condition", [&] { r = !p.until || p.until(); });
                    ready = r;
                    break;
                }
                case K::Operation:
                    ready = !p.operation || p.operation->isDone();
                    break;
                default:
                    ready = true;
                    break;
            }
        }
        if (ready) ResumeRoutine(e);
    }
    // Stopped and finished entries are freed after the walk, together with the frames left on
    // their stacks.
    std::erase_if(routines_, [](auto& e) { return e->finished; });
}

// ---------------------------------------------------------------------------------------------
// Scenes

void Engine::RequestSceneLoad(const std::string& name, std::shared_ptr<AsyncOperation> op, int delayFrames) {
    // Only queued: ProcessScenes makes the change at the end of a frame, after the passes over the
    // objects it destroys.
    sceneQueue_.push_back({name, std::move(op), delayFrames, false});
}

void Engine::RequestSceneUnload(const std::string& name, std::shared_ptr<AsyncOperation> op) {
    sceneQueue_.push_back({name, std::move(op), 0, true});
}

void Engine::ProcessScenes() {
    if (sceneQueue_.empty()) return;
    // Moved out first, so requests made by OnDestroy or by a completion callback wait for the next
    // frame instead of growing the list being walked.
    auto queue = std::move(sceneQueue_);
    sceneQueue_.clear();
    for (auto& p : queue) {
        if (p.framesLeft > 0) {
            // With framesLeft at 2, two frames only count down and report 0.9, and the third does
            // the work.
            --p.framesLeft;
            if (p.op) p.op->SetProgress(0.9f);
            sceneQueue_.push_back(std::move(p));
            continue;
        }
        if (p.unload) {
            // A name other than the current scene's unloads nothing, yet its operation still
            // completes below.
            if (scene_ && scene_->name() == p.name) {
                DestroySceneContents(scene_.get());
                // An empty scene takes the old one's place, so active_ still points to a scene
                // that exists.
                scene_ = std::make_unique<Scene>("Untitled");
                active_ = scene_.get();
            }
        } else {
            SwapScene(p.name);
        }
        if (p.op) p.op->Complete();
    }
}

void Engine::DestroySceneContents(Scene* s) {
    for (GameObject* root : s->GetRootGameObjects())
        DestroyTree(root);
    // The objects are freed here, after the walk over the roots, so an OnDestroy in one tree can
    // still reach objects in another.
    s->roots_.clear();
    // Destroys queued for objects that no longer exist are dropped on the next pass.
}

}  // namespace engine
