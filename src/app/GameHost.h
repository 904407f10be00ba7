#pragma once
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "app/RunStats.h"
#include "app/ScriptPlayer.h"

namespace engine {
class SdlPlatform;
}

// Sets the engine up for a run (data directory, log, preferences, content), runs frames and ends
// through the quit path: OnApplicationQuit everywhere, preferences saved, report written.
class GameHost {
  public:
    explicit GameHost(CommandLine cl);
    ~GameHost();
    // Returns the process exit code: non-zero also when a save of the run failed.
    int Run();
    // The quit path and the final save without the rest of the shutdown, for a process that is
    // ending anyway (exit() from a library); once per run.
    void QuitWithoutShutdown();

  private:
    bool Prepare();
    // Takes the data directory's lock; false (said on stderr) when another game holds it.
    bool LockDataDir();
    int RunHeadless();
    int RunWindowed();
    bool StopConditionReached(int64_t frames) const;
    // False, with the faults on stderr and in the log, when the content cannot be played.
    bool ContentIsSound();
    // False when the report asked for could not be written.
    bool Shutdown();

    CommandLine cl_;
    RunReport report_;
    std::unique_ptr<engine::SdlPlatform> platform_;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<RunStats> stats_;
    bool badArguments_ = false;
    bool shutDown_ = false;
    int lockFd_ = -1;
    static inline bool atExitHooked_ = false;
};
