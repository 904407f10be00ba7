/*
 * Steps named timers through three lists. AddTimer fills the waiting list, Update moves those
 * timers to the active list and runs them, and ScheduleRemoval marks active ones to be dropped at
 * the start of the next Update. Callbacks can therefore add or remove timers without disturbing
 * the active list while it is walked. One manager serves as the instance, found by searching the
 * loaded scenes or set in Awake.
 */
#include "framework/TimerMgr.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

float TimerMgr::Now() {
    return engine::Time::time();
}

TimerMgr* TimerMgr::Instance() {
    if (!_Instance) {
        for (engine::Scene* scene : engine::Engine::Get().loadedScenes()) {
            if (!scene) continue;
            for (engine::GameObject* root : scene->GetRootGameObjects()) {
                if (TimerMgr* found = root->GetComponentInChildren<TimerMgr>()) {
                    // Cached so that later calls skip the scene search for as long as the
                    // reference holds.
                    _Instance = engine::Ref<TimerMgr>(found);
                    return found;
                }
            }
        }
    }
    return _Instance.get();
}

void TimerMgr::Awake() {
    TimerMgr* current = Instance();
    // The search may return this very component, so only a different one makes this a duplicate.
    if (current && current != this) {
        engine::Object::Destroy(this);
        return;
    }
    _Instance = engine::Ref<TimerMgr>(this);
}

void TimerMgr::OnDestroy() {
    if (_Instance.get() == this) _Instance.reset();
}

bool TimerMgr::AddTimer(const std::string& name, float seconds, TimerManagerHandler callback) {
    if (name.empty() || seconds < 0.0f) return false;
    // Only waiting timers are matched by name; an active timer of the same name stays, and the new
    // one runs beside it.
    for (auto& t : m_AddTimerList) {
        if (t->m_Name == name) {
            t->m_Mode = TIMER_MODE::NORMAL;
            t->m_StartTime = Now();
            t->m_duration = seconds;
            t->m_TimerEvent = std::move(callback);
            t->m_Manger = this;
            return true;
        }
    }
    auto t = std::make_shared<Timer>();
    t->m_Name = name;
    t->m_Mode = TIMER_MODE::NORMAL;
    t->m_StartTime = Now();
    t->m_duration = seconds;
    t->m_TimerEvent = std::move(callback);
    t->m_Manger = this;
    m_AddTimerList.push_back(std::move(t));
    return true;
}

bool TimerMgr::Destroy(const std::string& name) {
    for (auto& t : m_TimerList) {
        if (t->m_Name == name) {
            ScheduleRemoval(t.get());
            return true;
        }
    }
    return false;
}

void TimerMgr::ScheduleRemoval(const Timer* timer) {
    for (auto& d : m_DestroyTimerList)
        if (d.get() == timer) return;
    for (auto& t : m_TimerList) {
        if (t.get() == timer) {
            m_DestroyTimerList.push_back(t);
            return;
        }
    }
}

void TimerMgr::Update() {
    // Removals come before the run loop, so a timer that finished last frame cannot fire again in
    // this one.
    for (auto& d : m_DestroyTimerList)
        std::erase(m_TimerList, d);
    m_DestroyTimerList.clear();

    std::vector<std::shared_ptr<Timer>> joining = std::move(m_AddTimerList);
    m_AddTimerList.clear();
    for (auto& t : joining) {
        // Erasing first keeps a timer from being listed, and run, twice.
        std::erase(m_TimerList, t);
        m_TimerList.push_back(std::move(t));
    }

    // By index: callbacks may add timers or schedule removals, neither of which touches this list.
    for (size_t i = 0; i < m_TimerList.size(); ++i) {
        std::shared_ptr<Timer> t = m_TimerList[i];
        t->Run();
    }
}

float TimerMgr::Timer::TimeLeft() const {
    // For example, a 5 s timer started at 10 and held for 2 s has 5 - (13 - 10) + 2 = 4 s left at
    // time 13.
    float left = m_duration - (Now() - m_StartTime) + m_BreakDuration;
    return left > 0.0f ? left : 0.0f;
}

void TimerMgr::Timer::Break() {
    if (m_Break) return;
    m_Break = true;
    m_BreakStart = Now();
}

void TimerMgr::Timer::Resume() {
    if (!m_Break) return;
    m_Break = false;
    // Adds to earlier breaks, so each one moves the due time back by its own length.
    m_BreakDuration += Now() - m_BreakStart;
}

void TimerMgr::Timer::Run() {
    if (m_Break) return;
    if (TimeLeft() > 0.0f) return;
    // A one-shot is scheduled for removal before its callback runs, so a callback that throws
    // does not make it fire again on every later frame.
    if (m_Mode == TIMER_MODE::NORMAL && m_Manger) m_Manger->ScheduleRemoval(this);
    if (m_Mode == TIMER_MODE::REPEAT) {
        // The next period counts from this frame, not from the exact due time, so a late frame
        // shifts the later firings too.
        m_StartTime = Now();
        m_BreakDuration = 0.0f;
        // With m_Times at 3 the count reaches 3 on the third firing, which schedules removal but
        // still calls the callbacks below. At 0 nothing is counted and the timer keeps repeating.
        if (m_Times >= 1 && ++m_CurrentTimes >= m_Times) {
            m_CurrentTimes = 0;
            if (m_Manger) m_Manger->ScheduleRemoval(this);
        }
    }
    // Copies: a callback may re-add or reset this timer.
    TimerManagerHandler event = m_TimerEvent;
    TimerManagerHandlerArgs argsEvent = m_TimerArgsEvent;
    std::vector<std::any> args = m_Args;
    if (event) event();
    if (argsEvent) argsEvent(args);
}
