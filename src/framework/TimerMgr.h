#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ScriptBehaviour.h"

// Named timers on the engine's game clock (seconds, following the time scale), stepped once per
// frame by this scene component rather than by the game tick.
class TimerMgr : public engine::ScriptBehaviour {
  public:
    enum class TIMER_MODE { NORMAL = 0, REPEAT = 1 };
    using TimerManagerHandler = std::function<void()>;
    using TimerManagerHandlerArgs = std::function<void(const std::vector<std::any>&)>;

    class Timer {
      public:
        // The per-frame check: fires when due and not held.
        void Run();
        // Seconds until due, never below 0.
        float TimeLeft() const;
        void Break();
        void Resume();

        std::string m_Name;
        TIMER_MODE m_Mode = TIMER_MODE::NORMAL;
        float m_StartTime = 0.0f;
        float m_duration = 0.0f;
        bool m_Break = false;
        float m_BreakStart = 0.0f;
        float m_BreakDuration = 0.0f;
        TimerManagerHandler m_TimerEvent;
        TimerManagerHandlerArgs m_TimerArgsEvent;
        TimerMgr* m_Manger = nullptr;
        std::vector<std::any> m_Args;
        // Periods a repeating timer runs; below 1 without end.
        int m_Times = 0;
        int m_CurrentTimes = 0;
    };

    // The TimerMgr of the loaded scenes, or null when they carry none; never creates one.
    static TimerMgr* Instance();

    // A one-shot timer that joins at the next frame step. Refused (false) for an empty name or
    // a negative duration. A same-named timer still waiting to join is reset instead.
    bool AddTimer(const std::string& name, float seconds, TimerManagerHandler callback);
    // Schedules the first active timer of that name for removal; false when there is none.
    bool Destroy(const std::string& name);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    std::vector<std::shared_ptr<Timer>> m_TimerList;
    std::vector<std::shared_ptr<Timer>> m_AddTimerList;
    std::vector<std::shared_ptr<Timer>> m_DestroyTimerList;

  private:
    // Schedules this very timer for removal (once), whatever its name.
    void ScheduleRemoval(const Timer* timer);
    static float Now();

    static inline engine::Ref<TimerMgr> _Instance;
};
