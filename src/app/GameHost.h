#pragma once
#include <string>

#include "app/CommandLine.h"
#include "app/RunReport.h"

// Sets the engine up for a run (data directory, log, preferences, content), runs frames and ends
// through the quit path: OnApplicationQuit everywhere, preferences saved, report written.
class GameHost {
  public:
    explicit GameHost(CommandLine cl) : cl_(std::move(cl)) {}
    // Returns the process exit code.
    int Run();

  private:
    bool Prepare();
    int RunHeadless();
    void Shutdown();

    CommandLine cl_;
    RunReport report_;
};
