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
    // Returns the process exit code.
    int Run();

  private:
    bool Prepare();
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
};
