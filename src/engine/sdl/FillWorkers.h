#pragma once
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// A few threads kept for filling one picture in parts at once: Run hands every part the same job
// and returns when all are done, the calling thread doing part 0 itself. Nothing is allocated per
// run; the threads start on the first run that needs them and end with this object.
class FillWorkers {
  public:
    using Job = void (*)(void* context, int part, int parts);

    FillWorkers() = default;
    ~FillWorkers();
    FillWorkers(const FillWorkers&) = delete;
    FillWorkers& operator=(const FillWorkers&) = delete;

    // How many parts a run has (1: the caller alone, no threads). Threads beyond the new count
    // end here.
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
    int running_ = 0;
    bool stopping_ = false;
};

}  // namespace engine
