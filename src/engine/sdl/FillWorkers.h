#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for filling one picture in parts at once. Run calls the job on the calling
// thread and on every thread that is free to join before the caller's own call returns, and
// returns when all of those are done. A thread that wakes late is not waited for: the job shares
// its work out itself (pieces taken in turn), so the caller's call goes on until none is left.
// Nothing is allocated per run; the threads start on the first run that needs them and end with
// this object.
class FillWorkers {
  public:
    using Job = void (*)(void* context, int part, int parts);

    FillWorkers() = default;
    ~FillWorkers();
    FillWorkers(const FillWorkers&) = delete;
    FillWorkers& operator=(const FillWorkers&) = delete;

    // How many threads a run may use, the caller's included (1: the caller alone, no threads).
    // Threads beyond the new count end here.
    void set_parts(int parts);
    int parts() const { return parts_; }
    // A number of parts for this machine: a core or two are left to the game and the system.
    static int DefaultParts();

    void Run(Job job, void* context);

  private:
    void Stop();
    // `seen`: the last run started before this thread was.
    void Loop(int part, unsigned long long seen);

    int parts_ = 1;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable start_;
    std::condition_variable done_;
    Job job_ = nullptr;
    void* context_ = nullptr;
    unsigned long long generation_ = 0;
    bool open_ = false;  // threads may still join the current run
    int inside_ = 0;     // threads in the current run's job
    bool stopping_ = false;
};

}  // namespace engine
